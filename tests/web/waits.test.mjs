// What comes while the game waits: a key pressed during the death frames and during the new
// maze's jingle, each taking its real time, reaches the game once the wait is over, as the
// Windows program's message queue delivers it after a synchronous sound. The key is P: taken
// during the wait, the tick's last picture would show the pause banner.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import {test} from 'node:test';
import {fileURLToPath} from 'node:url';

import {frameDifference, openGame, runReplay, sharedBrowser, shownFrame, tick} from './harness.mjs';

const shared = sharedBrowser();
const here = path.dirname(fileURLToPath(import.meta.url));
// A golden session's bot, whose keys clear the first maze.
const BOT_SCRIPT = path.join(here, '..', 'golden', 'sessions', 'bot-four-mazes', 'script.txt');
const ARROWS = {left: 'ArrowLeft', up: 'ArrowUp', right: 'ArrowRight', down: 'ArrowDown'};
// Well inside either wait: five death frames of 250 ms, or the jingle.
const INTO_THE_WAIT_MS = 300;

// A script's keys, its New Game command and its ticks one by one.
function stepsOf(text) {
  return text.split('\n').flatMap((line) => {
    const [verb, word] = line.trim().split(/\s+/);
    if (verb === 'tick') return Array(Number(word ?? 1)).fill('tick 1');
    return verb === 'key' || verb === 'command' ? [`${verb} ${word}`] : [];
  });
}

// How many steps, up to and with the first tick after which `wanted(state)` holds.
function firstTickWhere(steps, size, wanted) {
  const {dumps} = runReplay(steps.flatMap((step) => (step === 'tick 1' ? [step, 'dump'] : [step])),
      {size});
  let ticks = 0;
  const found = steps.findIndex((step) => step === 'tick 1' && wanted(dumps[ticks++]));
  assert.ok(found >= 0, 'the script never gets there');
  return found + 1;
}

async function drive(page, steps) {
  let ticks = 0;
  for (const step of [...steps, 'end']) {
    if (step === 'tick 1') {
      ticks += 1;
      continue;
    }
    if (ticks > 0) await tick(page, ticks);
    ticks = 0;
    const [verb, word] = step.split(' ');
    if (verb === 'key') await page.keyboard.press(ARROWS[word]);
    if (verb === 'command') await page.keyboard.press('F2');
  }
}

const standing = ['command new', ...Array(200).fill('tick 1')];
const bot = stepsOf(fs.readFileSync(BOT_SCRIPT, 'latin1'));
const WAITS = [
  {name: 'the death frames', steps: standing, wanted: (state) => state.player.lives < 3},
  {name: "the new maze's jingle", steps: bot, wanted: (state) => state.levelIndex === 1},
];

// A fresh page driven up to the tick that waits, that tick started and under way; the steps
// up to and with it.
async function intoTheWait(steps, wanted) {
  const game = await openGame(shared, {realWaits: true});
  const waiting = firstTickWhere(steps, game.size, wanted);
  await drive(game.page, steps.slice(0, waiting - 1));
  await game.page.evaluate(() => {
    window.waitingTick = window.glomperTest.tick(1);
  });
  await new Promise((resolve) => setTimeout(resolve, INTO_THE_WAIT_MS));
  return {game, before: steps.slice(0, waiting)};
}

for (const {name, steps, wanted} of WAITS) {
  test(`a key pressed during ${name} reaches the game after the wait`, async () => {
    const {game, before} = await intoTheWait(steps, wanted);
    const {page, size} = game;
    await page.keyboard.press('p');
    await page.evaluate(() => window.waitingTick);
    const replay = runReplay(
        [...before, 'frame waited', 'command pause', 'tick 1', 'frame paused'], {size});
    assert.equal(frameDifference(await shownFrame(page), replay.frames.get('waited')), null,
        'the picture at the end of the wait');
    await tick(page, 1);
    assert.equal(frameDifference(await shownFrame(page), replay.frames.get('paused')), null,
        'the picture after the next tick');
    assert.deepEqual(game.errors, []);
    await game.context.close();
  });
}

// A box asked for while the game waits opens once the wait is over, and its key closes it at
// once: Escape the About box during the death frames, Enter the version box during the jingle.
for (const [{name, steps, wanted}, box] of [
  [WAITS[0], {open: 'F1', replay: ['command about'], id: '#about-box', close: 'Escape'}],
  // Shift goes to the game as a key of its own, as on Windows.
  [WAITS[1], {
    open: 'Shift+F1',
    replay: ['key 16', 'command version'],
    id: '#version-box',
    close: 'Enter',
  }],
]) {
  test(`a box asked for during ${name} closes at once on ${box.close}, and the game goes on`,
      async () => {
        const {game, before} = await intoTheWait(steps, wanted);
        const {page, size} = game;
        await page.keyboard.press(box.open);
        await page.evaluate(() => window.waitingTick);
        const shown = page.locator(box.id);
        assert.ok(await shown.isVisible(), 'the box is open once the wait is over');
        await page.keyboard.press(box.close);
        assert.equal(await shown.isVisible(), false, `${box.close} left the box open`);
        await tick(page, 2);
        const replay = runReplay([...before, ...box.replay, 'tick 2', 'frame after'], {size});
        assert.equal(frameDifference(await shownFrame(page), replay.frames.get('after')), null,
            'the game after the box');
        assert.deepEqual(game.errors, []);
        await game.context.close();
      });
}
