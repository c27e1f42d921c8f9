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

for (const {name, steps, wanted} of [
  {name: 'the death frames', steps: standing, wanted: (state) => state.player.lives < 3},
  {name: "the new maze's jingle", steps: bot, wanted: (state) => state.levelIndex === 1},
]) {
  test(`a key pressed during ${name} reaches the game after the wait`, async () => {
    const game = await openGame(shared, {realWaits: true});
    const {page, size} = game;
    const waiting = firstTickWhere(steps, size, wanted);
    await drive(page, steps.slice(0, waiting - 1));
    await page.evaluate(() => {
      window.waitingTick = window.glomperTest.tick(1);
    });
    await new Promise((resolve) => setTimeout(resolve, INTO_THE_WAIT_MS));
    await page.keyboard.press('p');
    await page.evaluate(() => window.waitingTick);
    const before = steps.slice(0, waiting);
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
