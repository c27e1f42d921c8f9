// The installable site: its manifest, and the service worker that keeps the whole site after the
// first visit, so that the game loads and plays with the network gone, as glomper-replay plays.
import assert from 'node:assert/strict';
import {spawnSync} from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import {test} from 'node:test';
import {fileURLToPath} from 'node:url';

import {serveSite} from './browser.mjs';

import {
  frameDifference,
  openGame,
  replayStart,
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

test('a new build replaces the cache of the one before', async () => {
  // A copy of the site, then the same copy with one file changed and its worker made again.
  const copy = fs.mkdtempSync(path.join(os.tmpdir(), 'glomper-site-'));
  fs.cpSync(SITE_DIR, copy, {recursive: true});
  const site = await serveSite(copy);
  const context = await shared.browser.newContext();
  try {
    const page = await context.newPage();
    await page.goto(`${site.url}/index.html?clock=${replayStart()}`);
    await waitUntilRunning(page);
    await page.evaluate(() => navigator.serviceWorker.ready);
    const [before] = await page.evaluate(() => caches.keys());

    fs.appendFileSync(path.join(copy, 'page.css'), '\n/* the next build */\n');
    const sources = path.join(path.dirname(fileURLToPath(import.meta.url)), '..', '..', 'src', 'web');
    const made = spawnSync(process.execPath, [
      path.join(sources, 'make_service_worker.mjs'), copy, path.join(sources, 'service_worker.js'),
      path.join(copy, 'service-worker.js'),
    ]);
    assert.equal(made.status, 0, made.stderr.toString());
    await page.evaluate(() => navigator.serviceWorker.getRegistration().then((r) => r.update()));
    // The new worker installs its cache whole, then drops the old one as it takes over.
    await page.evaluate((before) => new Promise((resolve) => {
      const look = () => caches.keys().then((names) => {
        if (names.length === 1 && names[0] !== before) {
          resolve();
        } else {
          setTimeout(look, 50);
        }
      });
      look();
    }), before);
    const cachedCss = await page.evaluate(async () => {
      const [name] = await caches.keys();
      return (await (await caches.open(name)).match('page.css')).text();
    });
    assert.match(cachedCss, /the next build/);
  } finally {
    await context.close();
    await site.close();
    fs.rmSync(copy, {recursive: true, force: true});
  }
});
