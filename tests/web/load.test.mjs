// The page as a visitor gets it, on the real clock: what it downloads in all, how soon the first
// frame shows, and that it then runs by itself without a console error.
import assert from 'node:assert/strict';
import {test} from 'node:test';

import {encodeTable, openGame, sharedBrowser} from './harness.mjs';

const MOST_BYTES = 2 * 1000 * 1000;
const FIRST_FRAME_MS = 1000;

const shared = sharedBrowser();

// The canvas as it shows, as text: the page on the real clock has no test hooks.
const shownCanvas = (page) => page.evaluate(() => document.getElementById('screen').toDataURL());

// Notes when each frame reaches the canvas, and each animation frame of the page.
function countPresents() {
  window.presentTimes = [];
  window.animationTimes = [];
  const animate = (time) => {
    window.animationTimes.push(time);
    requestAnimationFrame(animate);
  };
  requestAnimationFrame(animate);
  const {putImageData} = CanvasRenderingContext2D.prototype;
  CanvasRenderingContext2D.prototype.putImageData = function(...args) {
    window.presentTimes.push(performance.now());
    return putImageData.apply(this, args);
  };
}

test(
    'the whole first download is at most 2 MB and the first frame shows within a second',
    async (t) => {
      const sizes = new Map();
      const bodies = [];
      const {context, page, errors} =
          await openGame(shared, {clock: false, initScript: countPresents});
      // Everything a load fetches, the music after the first frame included, from the server.
      page.on(
          'response',
          (response) =>
              bodies.push(response.body().then((body) => sizes.set(response.url(), body.length))));
      await page.reload();
      await page.waitForFunction(() => document.documentElement.dataset.glomper === 'running');
      await page.waitForLoadState('networkidle');
      await Promise.all(bodies);
      const total = [...sizes.values()].reduce((sum, size) => sum + size, 0);
      const names = [...sizes.keys()].map((url) => new URL(url).pathname);
      for (const name
               of ['/index.html', '/glomper.js', '/glomper.wasm', '/media/pill.wav',
                   '/media/INTRO.ogg', '/media/CHASE.ogg']) {
        assert.ok(names.includes(name), `${name} is part of the download: ${names}`);
      }
      const firstFrame = await page.evaluate(
          () => performance.getEntriesByName('glomper-first-frame')[0]?.startTime);
      t.diagnostic(`whole first download: ${total} bytes in ${
          sizes.size} files; first frame after ${Math.round(firstFrame)} ms`);
      assert.ok(total <= MOST_BYTES, `${total} bytes`);
      assert.ok(
          firstFrame > 0 && firstFrame < FIRST_FRAME_MS, `first frame after ${firstFrame} ms`);

      // The timer runs the attract screens by itself, a frame every 120 ms: the stars move.
      const one = await shownCanvas(page);
      await page.waitForTimeout(1500);
      const two = await shownCanvas(page);
      assert.notEqual(one, two, 'the picture changes on the real clock');
      const intervals = await page.evaluate(
          () => window.presentTimes.slice(1)
                    .map((time, i) => time - window.presentTimes[i])
                    .sort((a, b) => a - b));
      const median = intervals[Math.floor(intervals.length / 2)];
      t.diagnostic(`median time between frames: ${median.toFixed(1)} ms over ${intervals.length}`);
      assert.ok(median > 100 && median < 140, `median ${median} ms between frames`);
      assert.deepEqual(errors, []);
      await context.close();
    });

test(
    'a whole game on the real clock: the page never freezes, and the name dialog stops the timer',
    async (t) => {
      // Ten empty rows: the game over that standing still soon brings asks for a name.
      const {context, page, errors} = await openGame(shared, {
        clock: false,
        initScript: countPresents,
        storedText: encodeTable(Buffer.alloc(280)),
      });
      await page.keyboard.press('F2');
      const dialog = page.locator('#high-score-dialog');
      await dialog.waitFor({state: 'visible', timeout: 60000});
      // Deaths and the synchronous game-over jingle waited without holding the page up.
      const longestGap = await page.evaluate(
          () => Math.max(
              ...window.animationTimes.slice(1).map((time, i) => time - window.animationTimes[i])));
      t.diagnostic(
          `longest time between animation frames until the dialog: ${longestGap.toFixed(0)} ms`);
      assert.ok(longestGap < 500, `${longestGap} ms without an animation frame`);

      const presents = () => page.evaluate(() => window.presentTimes.length);
      const during = await presents();
      await page.waitForTimeout(600);
      assert.equal(await presents(), during, 'no tick runs while the dialog is open');
      await page.keyboard.press('Enter');
      await dialog.waitFor({state: 'hidden'});
      // The game goes on: the game-over phase, then the attract screens.
      await page.waitForFunction((count) => window.presentTimes.length > count + 3, during);
      assert.deepEqual(errors, []);
      await context.close();
    });
