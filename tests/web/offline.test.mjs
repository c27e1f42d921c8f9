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

const SOURCES = path.join(path.dirname(fileURLToPath(import.meta.url)), '..', '..', 'src', 'web');
const NEXT_BUILD = 'the next build';

// A copy of the site, a year old by its files' times, served by `server`; `nextBuild()` changes
// its style and page and makes its worker again, as the next build would be put on the host.
async function siteCopy(server) {
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'glomper-site-'));
  fs.cpSync(SITE_DIR, folder, {recursive: true});
  const yearAgo = new Date(Date.now() - 365 * 24 * 3600 * 1000);
  for (const file of fs.readdirSync(folder, {recursive: true})) {
    fs.utimesSync(path.join(folder, file), yearAgo, yearAgo);
  }
  const site = await serveSite(folder, server);
  const makeWorker = () => {
    const made = spawnSync(process.execPath, [
      path.join(SOURCES, 'make_service_worker.mjs'), folder, path.join(SOURCES, 'service_worker.js'),
      path.join(folder, 'service-worker.js'),
    ]);
    assert.equal(made.status, 0, made.stderr.toString());
  };
  return {
    site,
    folder,
    nextBuild() {
      fs.appendFileSync(path.join(folder, 'page.css'), `\n/* ${NEXT_BUILD} */\n`);
      fs.appendFileSync(path.join(folder, 'index.html'), `<!-- ${NEXT_BUILD} -->\n`);
      makeWorker();
    },
    makeWorker,
    async close() {
      await site.close();
      fs.rmSync(folder, {recursive: true, force: true});
    },
  };
}

// The page's files as the page gets them now, and what the caches hold.
const pageFiles = (page) => page.evaluate(async () => {
  const text = (url) => fetch(url).then((response) => response.text());
  const caches_ = await caches.keys();
  const cached = await Promise.all(caches_.map(async (name) => {
    const cache = await caches.open(name);
    const read = (url) => cache.match(url).then((response) => response?.text() ?? null);
    return {name, css: await read('page.css'), page: await read('index.html'), root: await read('./')};
  }));
  return {css: await text('page.css'), page: new XMLSerializer().serializeToString(document), cached};
});

// The page is loaded again, perhaps twice (once more as it hands over to a new build).
async function waitUntilRunningAgain(page) {
  for (;;) {
    try {
      await page.waitForFunction(() => document.documentElement.dataset.glomper === 'running' &&
                                     navigator.serviceWorker.controller !== null);
      return;
    } catch (error) {
      if (!/context was destroyed|navigat/i.test(error.message)) throw error;
    }
  }
}

const SERVERS = [
  {name: 'max-age=600', server: {maxAge: 600}},
  {name: 'Last-Modified only', server: {lastModified: true}},
];

for (const {name, server} of SERVERS) {
  test(`a new build arrives past the browser's cache (${name}): told, then taken at the next start`,
       async () => {
         const copy = await siteCopy(server);
         const context = await shared.browser.newContext();
         try {
           const page = await context.newPage();
           if (process.env.DEBUG_SW) {
             page.on('console', (m) => console.log('PAGE', m.text()));
             context.on('serviceworker', (w) => w.on('console', (m) => console.log('SW', m.text())));
           }
           await page.goto(`${copy.site.url}/index.html?clock=${replayStart()}`);
           await waitUntilRunningAgain(page);
           const [before] = await page.evaluate(() => caches.keys());
           const notice = page.locator('#update-notice');
           assert.equal(await notice.isVisible(), false);

           copy.nextBuild();
           await page.evaluate(() => navigator.serviceWorker.getRegistration().then((r) => r.update()));
           await notice.waitFor({state: 'visible'});
           assert.match(await notice.innerText(), /new version of Glomper has arrived/);
           // The new build's cache holds its own files, fetched past the browser's cache, while
           // this page goes on with the old build's.
           const waiting = await pageFiles(page);
           assert.equal(waiting.cached.length, 2);
           const arrived = waiting.cached.find((cache) => cache.name !== before);
           for (const file of ['css', 'page', 'root']) {
             assert.match(arrived[file], /the next build/, file);
           }
           assert.doesNotMatch(waiting.css, /the next build/);

           // The next start, as a player makes it: the tab closed, the page opened again.
           await page.close();
           const reopened = await context.newPage();
           await reopened.goto(`${copy.site.url}/index.html?clock=${replayStart()}`);
           await waitUntilRunningAgain(reopened);
           const taken = await pageFiles(reopened);
           assert.deepEqual(taken.cached.map((cache) => cache.name), [arrived.name]);
           assert.match(taken.css, /the next build/);
           assert.match(taken.page, /the next build/);
           assert.equal(await reopened.locator('#update-notice').isVisible(), false);
         } finally {
           await context.close();
           await copy.close();
         }
       });
}

test('a site caught between two builds installs nothing until it is whole', async () => {
  const copy = await siteCopy({});
  const context = await shared.browser.newContext();
  try {
    const page = await context.newPage();
    await page.goto(`${copy.site.url}/index.html?clock=${replayStart()}`);
    await waitUntilRunningAgain(page);
    const [before] = await page.evaluate(() => caches.keys());
    // The worker of the next build is on the host, its style not yet.
    const css = fs.readFileSync(path.join(copy.folder, 'page.css'));
    copy.nextBuild();
    fs.writeFileSync(path.join(copy.folder, 'page.css'), css);
    // What became of the worker the update found: installed, or why not.
    const update = () => page.evaluate(async () => {
      const registration = await navigator.serviceWorker.getRegistration();
      await registration.update();
      const worker = registration.installing;
      if (!worker) return 'nothing new';
      return new Promise((resolve) => worker.addEventListener('statechange', () => {
        if (worker.state === 'installed') resolve('installed');
        if (worker.state === 'redundant') resolve('redundant');
      }));
    });
    assert.equal(await update(), 'redundant');
    assert.deepEqual(await page.evaluate(() => caches.keys()), [before]);
    assert.equal(await page.locator('#update-notice').isVisible(), false);
    // Once the whole build is there it arrives.
    fs.appendFileSync(path.join(copy.folder, 'page.css'), `\n/* ${NEXT_BUILD} */\n`);
    assert.equal(await update(), 'installed');
    await page.locator('#update-notice').waitFor({state: 'visible'});
  } finally {
    await context.close();
    await copy.close();
  }
});
