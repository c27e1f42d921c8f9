// The page as a visitor gets it, on the real clock: what it downloads in all, that the first
// frame waits for no media, and that it then runs by itself without a console error. How fast
// it loads and runs is measured by bench/web_load.mjs.
import assert from 'node:assert/strict';
import {test} from 'node:test';

import {
  encodeTable,
  MEDIA_FILES,
  openGame,
  replayStart,
  sharedBrowser,
  waitUntilRunning
} from './harness.mjs';

const MOST_BYTES = 2 * 1000 * 1000;

const EFFECTS = MEDIA_FILES.filter((name) => name.endsWith('.wav'))
                    .map((name) => `/media/${name.replace(/\.wav$/, '.ogg')}`);

const shared = sharedBrowser();

// The canvas as it shows, as text: the page on the real clock has no test hooks.
const shownCanvas = (page) => page.evaluate(() => document.getElementById('screen').toDataURL());

// Notes when each frame reaches the canvas, how many had when the page said it runs, and the
// longest task the page's thread ran: a task is long only while the page holds the thread, which
// a loaded machine stretches by little.
function countPresents() {
  window.presentTimes = [];
  window.longestTask = 0;
  new MutationObserver(() => {
    if (document.documentElement.dataset.glomper === 'running') {
      window.framesWhenRunning ??= window.presentTimes.length;
    }
  }).observe(document, {attributes: true, subtree: true});
  new PerformanceObserver((list) => {
    for (const entry of list.getEntries()) {
      window.longestTask = Math.max(window.longestTask, entry.duration);
    }
  }).observe({type: 'longtask', buffered: true});
  const {putImageData} = CanvasRenderingContext2D.prototype;
  CanvasRenderingContext2D.prototype.putImageData = function(...args) {
    window.presentTimes.push(performance.now());
    return putImageData.apply(this, args);
  };
}

// Waits for `count` periods of the game's timer on a timer of the page's own: however loaded the
// machine, the game's timer, had it run, would have fired about as often.
const waitPeriods = (page, count) => page.evaluate((count) => new Promise((resolve) => {
  let fired = 0;
  const handle = setInterval(() => {
    fired += 1;
    if (fired < count) return;
    clearInterval(handle);
    resolve();
  }, 120);
}), count);

// The picture changes by itself: the timer runs the attract screens.
async function assertRunsByItself(page) {
  const one = await shownCanvas(page);
  const count = await page.evaluate(() => window.presentTimes.length);
  await page.waitForFunction((count) => window.presentTimes.length > count + 3, count);
  assert.notEqual(await shownCanvas(page), one, 'the picture changes on the real clock');
}

test(
    'the first frame waits for the game\'s code alone, no timer; the compressed media follow it',
    async (t) => {
      const sizes = new Map();
      const bodies = [];
      const {context, page, errors} =
          await openGame(shared, {clock: false, initScript: countPresents});
      // Everything a load fetches, the effects after the first frame included, from the server.
      page.on(
          'response',
          (response) =>
              bodies.push(response.body().then((body) => sizes.set(response.url(), body.length))));
      await page.reload();
      await page.waitForFunction(() => document.documentElement.dataset.glomper === 'running');
      // The effects come after the first frame, compressed, under the names of their WAV files.
      await page.waitForFunction(
          (count) => performance.getEntriesByType('resource')
                         .filter(({name}) => name.includes('/media/')).length >= count,
          EFFECTS.length);
      await page.waitForLoadState('networkidle');
      await Promise.all(bodies);
      const total = [...sizes.values()].reduce((sum, size) => sum + size, 0);
      const names = [...sizes.keys()].map((url) => new URL(url).pathname);
      for (const name of ['/index.html', '/page.js', '/glomper.wasm', ...EFFECTS]) {
        assert.ok(names.includes(name), `${name} is part of the download: ${names}`);
      }
      assert.deepEqual(names.filter((name) => /\.(wav|mid)$/i.test(name)), []);
      t.diagnostic(`whole first download: ${total} bytes in ${sizes.size} files`);
      assert.ok(total <= MOST_BYTES, `${total} bytes`);
      // No media file is asked for before the first frame has shown, and the game's code once:
      // what index.html asks for at once is what the glue takes.
      const {firstFrame, media, beforeFrame} = await page.evaluate(() => {
        const firstFrame = performance.getEntriesByName('glomper-first-frame')[0]?.startTime;
        const entries = performance.getEntriesByType('resource');
        return {
          firstFrame,
          media: entries.filter(({name}) => name.includes('/media/'))
                     .map(({name, startTime}) => [name, startTime]),
          beforeFrame: entries.filter(({startTime}) => startTime < firstFrame)
                           .map(({name}) => new URL(name).pathname),
        };
      });
      assert.ok(firstFrame > 0);
      // The first picture is there when the page runs, not a period of the timer later.
      assert.equal(await page.evaluate(() => window.framesWhenRunning), 1);
      assert.ok(media.length > 0);
      for (const [name, startTime] of media) assert.ok(startTime >= firstFrame, name);
      for (const name of ['/page.js', '/glomper.wasm']) {
        assert.equal(beforeFrame.filter((fetched) => fetched === name).length, 1, `${beforeFrame}`);
      }
      await assertRunsByItself(page);
      assert.deepEqual(errors, []);
      await context.close();
    });

test('with every media file missing the page still starts, runs and takes keys', async () => {
  const {context, page} = await openGame(shared, {
    clock: false,
    initScript: countPresents,
  });
  await context.route('**/media/**', (route) => route.fulfill({status: 404, body: ''}));
  await page.reload();
  await page.waitForFunction(() => document.documentElement.dataset.glomper === 'running');
  await page.keyboard.press('Shift');
  await assertRunsByItself(page);
  await page.keyboard.press('F2');
  await assertRunsByItself(page);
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
      // Deaths and the synchronous game-over jingle waited without holding the page's thread:
      // held, it would be one task as long as the shortest of them, 1.2 s.
      const longestTask = await page.evaluate(() => window.longestTask);
      t.diagnostic(`longest task until the dialog: ${longestTask.toFixed(0)} ms`);
      assert.ok(longestTask < 1000, `the page held its thread for ${longestTask} ms`);

      const presents = () => page.evaluate(() => window.presentTimes.length);
      const during = await presents();
      await waitPeriods(page, 5);
      assert.equal(await presents(), during, 'no tick runs while the dialog is open');
      await page.keyboard.press('Enter');
      await dialog.waitFor({state: 'hidden'});
      // The game goes on: the game-over phase, then the attract screens.
      await page.waitForFunction((count) => window.presentTimes.length > count + 3, during);
      assert.deepEqual(errors, []);
      await context.close();
    });

// The game's code missing or cut off: the page says so, and Try again loads it once it is there.
const BROKEN_CODE = [
  {name: 'missing', answer: (route) => route.fulfill({status: 404})},
  {
    name: 'cut off',
    answer: async (route) => {
      const whole = await route.fetch();
      route.fulfill({response: whole, body: (await whole.body()).subarray(0, 5000)});
    },
  },
];

for (const {name, answer} of BROKEN_CODE) {
  test(`the game's code ${name}: told, with a retry that loads the game`, async () => {
    const context = await shared.browser.newContext();
    const page = await context.newPage();
    await page.route('**/glomper.wasm', answer);
    await page.goto(`${shared.site.url}/index.html?clock=${replayStart()}`);
    await page.waitForFunction(() => document.documentElement.dataset.glomper === 'failed');
    const told = page.getByRole('alert').filter({hasText: 'could not be loaded'});
    assert.equal(await told.isVisible(), true);
    assert.equal(await page.locator('#screen').isVisible(), false);
    const retry = page.getByRole('button', {name: 'Try again'});
    assert.equal(await page.evaluate(() => document.activeElement.id), 'retry');
    await page.unroute('**/glomper.wasm');
    await retry.click();
    await waitUntilRunning(page);
    assert.equal(await page.locator('#screen').isVisible(), true);
    assert.equal(await told.count(), 0);
    await context.close();
  });
}
