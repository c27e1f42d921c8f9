// The page's game timer on the browser's clock, under the test's hand: while the game is busy
// (a death's frames are sleeps) the timer fires on, yet at most one tick waits for the game, as
// a window timer's messages never pile up.
import assert from 'node:assert/strict';
import {test} from 'node:test';

import {encodeTable, openGame, sharedBrowser} from './harness.mjs';

const shared = sharedBrowser();

function countPresents() {
  window.presentTimes = [];
  const {putImageData} = CanvasRenderingContext2D.prototype;
  CanvasRenderingContext2D.prototype.putImageData = function(...args) {
    window.presentTimes.push(performance.now());
    return putImageData.apply(this, args);
  };
}

test('a busy game has at most one tick waiting for it', async () => {
  // Ten empty rows: standing still, the player is soon caught.
  const {context, page, errors} = await openGame(shared, {
    clock: false,
    fakeTimers: true,
    initScript: countPresents,
    storedText: encodeTable(Buffer.alloc(280)),
  });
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
