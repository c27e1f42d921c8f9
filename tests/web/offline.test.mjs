// The installable site: its manifest, and the service worker that keeps the whole site after the
// first visit, so that the game loads and plays with the network gone, as glomper-replay plays.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import {test} from 'node:test';

import {
  frameDifference,
  openGame,
  runReplay,
  sharedBrowser,
  shownFrame,
  SITE_DIR,
  tick,
  waitUntilRunning
} from './harness.mjs';

const shared = sharedBrowser();

test('the manifest names the game, its icons and how it shows', async () => {
  const {page, context} = await openGame(shared);
  const href = await page.locator('link[rel=manifest]').getAttribute('href');
  const manifest = await page.evaluate((href) => fetch(href).then((r) => r.json()), href);
  assert.equal(manifest.name, 'Glomper');
  assert.ok(['fullscreen', 'standalone'].includes(manifest.display));
  assert.ok(manifest.theme_color);
  const sizes = manifest.icons.map(({sizes, purpose}) => `${sizes} ${purpose}`);
  assert.deepEqual(sizes, ['192x192 any', '512x512 any', '512x512 maskable']);
  for (const icon of manifest.icons) {
    const size = await page.evaluate(async (src) => {
      const image = new Image();
      image.src = src;
      await image.decode();
      return `${image.naturalWidth}x${image.naturalHeight}`;
    }, icon.src);
    assert.equal(size, icon.sizes, icon.src);
  }
  await context.close();
});

test('after the first visit the game loads and plays with the network gone', async () => {
  const {page, context, errors, size} = await openGame(shared);
  await page.evaluate(() => navigator.serviceWorker.ready);
  // The cache holds the whole site, under a name made from the build's content.
  const cached = await page.evaluate(async () => {
    const names = await caches.keys();
    const cache = await caches.open(names[0]);
    return {names, files: (await cache.keys()).map(({url}) => new URL(url).pathname)};
  });
  assert.equal(cached.names.length, 1);
  assert.match(cached.names[0], /^glomper-[0-9a-f]{16}$/);
  const siteFiles = (folder, prefix = '/') => fs.readdirSync(folder, {withFileTypes: true})
      .flatMap((entry) => entry.isDirectory() ?
          siteFiles(path.join(folder, entry.name), `${prefix}${entry.name}/`) :
          [`${prefix}${entry.name}`]);
  const expected = ['/', ...siteFiles(SITE_DIR).filter((name) => name !== '/service-worker.js')];
  assert.deepEqual(cached.files.sort(), expected.sort());

  await context.setOffline(true);
  await page.reload();
  await waitUntilRunning(page);
  assert.equal(await page.evaluate(() => navigator.onLine), false);
  await page.keyboard.press('F2');
  await tick(page, 3);
  await page.keyboard.press('ArrowLeft');
  await tick(page, 5);
  const replay = runReplay(['command new', 'tick 3', 'key left', 'tick 5', 'frame offline'], {size});
  assert.equal(frameDifference(await shownFrame(page), replay.frames.get('offline')), null);
  // The effects came from the cache too.
  await page.waitForFunction(() => window.glomperTest.sounds().length === 6);
  assert.deepEqual(errors, []);
  await context.close();
});
