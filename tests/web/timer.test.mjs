// The page's game timer on the browser's clock, under the test's hand: while the game is busy
// (a death's frames are sleeps) the timer fires on, yet at most one tick waits for the game, as
// a window timer's messages never pile up; and a synchronous effect holds the game for its length.
import assert from 'node:assert/strict';
import path from 'node:path';
import {test} from 'node:test';
import {pathToFileURL} from 'node:url';

import {encodeTable, openGame, PAGE_DIR, sharedBrowser} from './harness.mjs';

// The effects' lengths as the page's build read them from the WAV files.
const {EFFECT_LENGTHS} = await import(pathToFileURL(path.join(PAGE_DIR, 'effect_lengths.js')));

const shared = sharedBrowser();

function countPresents() {
  window.presentTimes = [];
  const {putImageData} = CanvasRenderingContext2D.prototype;
  CanvasRenderingContext2D.prototype.putImageData = function(...args) {
    window.presentTimes.push(performance.now());
    return putImageData.apply(this, args);
  };
  window.dialogTimes = [];
  const {showModal} = HTMLDialogElement.prototype;
  HTMLDialogElement.prototype.showModal = function(...args) {
    window.dialogTimes.push(performance.now());
    return showModal.apply(this, args);
  };
}

// Ten empty rows: standing still, the player is soon caught, and the game over asks for a name.
const openCaughtGame = () => openGame(shared, {
  clock: false,
  fakeTimers: true,
  initScript: countPresents,
  storedText: encodeTable(Buffer.alloc(280)),
});

test('a busy game has at most one tick waiting for it', async () => {
  const {context, page, errors} = await openCaughtGame();
  await page.keyboard.press('F2');
  await context.clock.runFor(20000);
  const times = await page.evaluate(() => window.presentTimes);
  const together = new Map();
  for (const time of times) together.set(time, (together.get(time) ?? 0) + 1);
  const most = Math.max(...together.values());
  // The one tick that waited runs as soon as the busy one ends: two presents at one moment
  // (one alone would mean the game was never busy), never more.
  assert.equal(most, 2, `${most} presents at one moment`);
  assert.deepEqual(errors, []);
  await context.close();
});

test('the game-over jingle holds the game until it has played', async () => {
  const {context, page, errors} = await openCaughtGame();
  await page.keyboard.press('F2');
  const dialog = page.locator('#high-score-dialog');
  for (let second = 0; second < 120 && !(await dialog.isVisible()); second += 1) {
    await context.clock.runFor(1000);
  }
  assert.ok(await dialog.isVisible(), 'no name asked for within two minutes of play');
  // Nothing is drawn while the jingle plays, and the name is asked for only after it.
  const {lastFrame, asked} = await page.evaluate(
      () => ({lastFrame: window.presentTimes.at(-1), asked: window.dialogTimes.at(-1)}));
  const jingle = EFFECT_LENGTHS['gameover.wav'];
  assert.ok(
      asked - lastFrame >= jingle,
      `the name was asked for ${asked - lastFrame} ms after the last frame, not ${jingle}`);
  assert.deepEqual(errors, []);
  await context.close();
});
