// The page's load and idle cost, measured (no pass or fail):
//   node bench/web_load.mjs [SITE_DIR] [ROUNDS]
// 1. A first visit over a throttled link (1.6 Mbit/s down, 150 ms latency, an empty cache), the
//    site served as a static host serves it, uncompressed and compressed: the bytes and the time
//    until the first frame, and the whole first load once the service worker holds the site.
// 2. The time between frames on the real clock (median, over a few seconds).
// 3. The page idle on the attract screens against a bare page of its own kind (a canvas, the
//    same 120 ms timer, one putImageData of a 400x420 picture a tick), side by side in one
//    browser, in alternating rounds, one page open at a time: the CPU of the renderer and GPU
//    processes each takes, in shares of a core, and their ratio (goal: at most 1.2).
import path from 'node:path';
import {fileURLToPath} from 'node:url';

import {launchBrowser, serveSite} from '../tests/web/browser.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const siteDir = path.resolve(process.argv[2] ?? path.join(here, '..', 'build', 'web', 'site'));
const rounds = Number(process.argv[3] ?? 4);
const IDLE_MS = 10000;
const SETTLE_MS = 3000;
const TICK_MS = 120;

const BARE_PAGE = `<!doctype html><canvas id="c" width="400" height="420"></canvas><script>
  const context = document.getElementById('c').getContext('2d', {alpha: false});
  const picture = new ImageData(400, 420);
  let frame = 0;
  setInterval(() => {
    picture.data.fill(frame++ & 0xff);
    context.putImageData(picture, 0, 0);
  }, ${TICK_MS});
</script>`;

const browser = await launchBrowser();
const site = await serveSite(siteDir);

const LINK = {
  offline: false,
  latency: 150,
  downloadThroughput: 1.6e6 / 8,
  uploadThroughput: 0.75e6 / 8
};

// A first visit with an empty cache, the site served as a static host serves it (the browser may
// keep each file and checks it again), compressed or not. The service worker fills its cache with
// the whole site once the first frame has shown, outside the page's throttled link; what the page
// has already fetched it takes from the browser's cache after a check.
async function firstVisit(compress) {
  const host = await serveSite(siteDir, {revalidate: true, compress});
  const context = await browser.newContext({viewport: {width: 1366, height: 768}});
  const page = await context.newPage();
  const session = await context.newCDPSession(page);
  await session.send('Network.enable');
  await session.send('Network.emulateNetworkConditions', LINK);
  await page.goto(`${host.url}/index.html`);
  await page.waitForFunction(
      () => performance.getEntriesByName('glomper-first-frame').length > 0, null, {timeout: 60000});
  // The worker is active once its cache holds the whole site.
  await page.evaluate(() => navigator.serviceWorker.ready);
  await page.waitForLoadState('networkidle');
  // What had arrived when the first frame showed, on the page's own clock.
  const {firstFrameMs, beforeFrame} = await page.evaluate(() => {
    const firstFrame = performance.getEntriesByName('glomper-first-frame')[0].startTime;
    const entries = [
      ...performance.getEntriesByType('navigation'), ...performance.getEntriesByType('resource')
    ];
    return {
      firstFrameMs: firstFrame,
      beforeFrame: entries.filter((entry) => entry.responseEnd <= firstFrame)
                       .reduce((sum, entry) => sum + entry.transferSize, 0),
    };
  });
  await context.close();
  // Everything the server sent, the worker's copy of the site included.
  const whole = host.sent();
  await host.close();
  return {firstFrameMs, beforeFrame, whole: whole.bytes, requests: whole.requests};
}

async function frameIntervals() {
  const context = await browser.newContext();
  const page = await context.newPage();
  await page.addInitScript(() => {
    window.presentTimes = [];
    const {putImageData} = CanvasRenderingContext2D.prototype;
    CanvasRenderingContext2D.prototype.putImageData = function(...args) {
      window.presentTimes.push(performance.now());
      return putImageData.apply(this, args);
    };
  });
  await page.goto(`${site.url}/index.html`);
  await page.waitForTimeout(3000);
  const intervals = await page.evaluate(() => window.presentTimes.slice(1)
      .map((time, i) => time - window.presentTimes[i]).sort((a, b) => a - b));
  await context.close();
  return {median: intervals[Math.floor(intervals.length / 2)], count: intervals.length};
}

// The page's CPU while it alone is open in the browser: the renderer processes' and the GPU
// process's seconds per second over IDLE_MS.
// Each page gets its own browser context, so its own renderer; the first SETTLE_MS (the game's
// start, the service worker's install) are not counted.
async function idleCost(browserSession, visit) {
  const context = await browser.newContext({viewport: {width: 1366, height: 768}});
  const page = await context.newPage();
  await visit(page);
  await page.waitForTimeout(SETTLE_MS);
  const before = await processTimes(browserSession);
  await page.waitForTimeout(IDLE_MS);
  const after = await processTimes(browserSession);
  const [shown, words] = await page.evaluate(
      () => [document.visibilityState, document.getElementById('screen-text')?.textContent]);
  if (shown !== 'visible') throw new Error(`the page was ${shown} while measured`);
  // The game's page says what it shows: it must still be an attract screen.
  if (words !== undefined && !/title screen|high-score table/.test(words)) {
    throw new Error(`the game left its attract screens: ${words}`);
  }
  await context.close();
  // A process that started in the window counts from nothing.
  const share = (type) => {
    let seconds = 0;
    for (const [id, process] of after) {
      if (process.type === type) seconds += process.cpuTime - (before.get(id)?.cpuTime ?? 0);
    }
    return seconds / (IDLE_MS / 1000);
  };
  return {renderer: share('renderer'), gpu: share('GPU')};
}

async function processTimes(browserSession) {
  const {processInfo} = await browserSession.send('SystemInfo.getProcessInfo');
  return new Map(processInfo.map((process) => [process.id, process]));
}

async function visitGame(page) {
  await page.goto(`${site.url}/index.html`);
  await page.waitForFunction(() => document.documentElement.dataset.glomper === 'running');
}

async function visitBare(page) {
  await page.route(
      '**/bare.html',
      (route) => route.fulfill({status: 200, contentType: 'text/html', body: BARE_PAGE}));
  await page.goto(`${site.url}/bare.html`);
}

// The game stays on its attract screens throughout: nothing presses a key.
async function idleRounds() {
  const browserSession = await browser.newBrowserCDPSession();
  const results = [];
  for (let round = 0; round < rounds; round += 1) {
    const costs = {};
    const order = round % 2 === 0 ? ['game', 'bare'] : ['bare', 'game'];
    for (const name of order) {
      costs[name] = await idleCost(browserSession, name === 'game' ? visitGame : visitBare);
    }
    results.push(costs);
  }
  return results;
}

for (const compress of [false, true]) {
  const load = await firstVisit(compress);
  console.log(`first visit at 1.6 Mbit/s, 150 ms, ${compress ? 'compressed' : 'uncompressed'}: ` +
      `first frame after ${load.firstFrameMs.toFixed(0)} ms, ${load.beforeFrame} bytes before it; ` +
      `whole first load ${load.whole} bytes in ${load.requests} responses`);
}
const frames = await frameIntervals();
console.log(`median time between frames: ${frames.median.toFixed(1)} ms over ${frames.count}`);
const idle = await idleRounds();
const percent = (share) => `${(share * 100).toFixed(2)} %`;
const both = ({renderer, gpu}) => renderer + gpu;
const describe = (cost) =>
    `renderer ${percent(cost.renderer)} + GPU ${percent(cost.gpu)} = ${percent(both(cost))}`;
for (const [i, {game, bare}] of idle.entries()) {
  console.log(
      `idle round ${i + 1}: game ${describe(game)}; bare ${describe(bare)}; ` +
      `ratio ${(both(game) / both(bare)).toFixed(2)}`);
}
const total = (name, part) => idle.reduce((sum, costs) => sum + part(costs[name]), 0);
const mean = (name) => ({
  renderer: total(name, (cost) => cost.renderer) / idle.length,
  gpu: total(name, (cost) => cost.gpu) / idle.length,
});
console.log(
    `idle over ${rounds} rounds, of a core: game ${describe(mean('game'))}; ` +
    `bare ${describe(mean('bare'))}`);
const ratio = total('game', both) / total('bare', both);
console.log(
    `idle ratio over ${rounds} rounds: ${ratio.toFixed(2)} ` +
    `(renderer and GPU processes; goal at most 1.2)`);
await browser.close();
await site.close();
