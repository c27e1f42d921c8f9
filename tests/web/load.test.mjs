// The page as a visitor gets it, on the real clock: what it downloads in all, how soon the first
// frame shows, and that it then runs by itself without a console error.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import { launchBrowser, openGame, serveSite, shownFrame } from './harness.mjs';

const MOST_BYTES = 2 * 1000 * 1000;
const FIRST_FRAME_MS = 1000;

let browser;
let site;
before(async () => {
  browser = await launchBrowser();
  site = await serveSite();
});
after(async () => {
  await browser?.close();
  await site?.close();
});

test('the whole first download is at most 2 MB and the first frame shows within a second', async (t) => {
  const sizes = new Map();
  const bodies = [];
  const { context, page, errors } = await openGame(browser, site, { clock: false });
  // Everything a load fetches, the music after the first frame included, from the server.
  page.on('response', (response) => bodies.push(response.body().then((body) => sizes.set(response.url(), body.length))));
  await page.reload();
  await page.waitForFunction(() => document.documentElement.dataset.glomper === 'running');
  await page.waitForLoadState('networkidle');
  await Promise.all(bodies);
  const total = [...sizes.values()].reduce((sum, size) => sum + size, 0);
  const names = [...sizes.keys()].map((url) => new URL(url).pathname);
  for (const name of ['/index.html', '/glomper.js', '/glomper.wasm', '/media/pill.wav', '/media/INTRO.ogg', '/media/CHASE.ogg']) {
    assert.ok(names.includes(name), `${name} is part of the download: ${names}`);
  }
  const firstFrame = await page.evaluate(() => performance.getEntriesByName('glomper-first-frame')[0]?.startTime);
  t.diagnostic(`whole first download: ${total} bytes in ${sizes.size} files; first frame after ${Math.round(firstFrame)} ms`);
  assert.ok(total <= MOST_BYTES, `${total} bytes`);
  assert.ok(firstFrame > 0 && firstFrame < FIRST_FRAME_MS, `first frame after ${firstFrame} ms`);

  // The timer runs the attract screens by itself: the stars move.
  const one = await shownFrame(page);
  await page.waitForTimeout(600);
  const two = await shownFrame(page);
  assert.ok(!one.rgba.equals(two.rgba), 'the picture changes on the real clock');
  assert.deepEqual(errors, []);
  await context.close();
});
