// What the browser tests share: the built site in the browser (browser.mjs), the game page on its
// virtual clock, and the host build's glomper-replay for the frames and files the page must
// match.
import assert from 'node:assert/strict';
import {spawnSync} from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import {after, before} from 'node:test';

import {launchBrowser, serveSite} from './browser.mjs';

function required(name) {
  const value = process.env[name];
  if (!value) throw new Error(`${name} is not set (ctest sets it)`);
  return value;
}

export const SITE_DIR = required('GLOMPER_SITE');
// The page's modules as they are, before the build bundles them into the site's page.js.
export const PAGE_DIR = required('GLOMPER_PAGE');
export const REPLAY = required('GLOMPER_REPLAY');
export const RES_DIR = required('GLOMPER_RES_DIR');
if (!fs.existsSync(REPLAY)) {
  throw new Error(
      `${REPLAY} is missing: the browser tests compare with the native build's glomper-replay`);
}

export const MEDIA_FILES = fs.readFileSync(path.join(RES_DIR, 'media.txt'), 'latin1')
                               .split('\n')
                               .map((line) => line.trim())
                               .filter((line) => line && !line.startsWith('#'));

// One browser and one server for the tests of a file: `browser` and `site` of the result are
// set before the first test.
export function sharedBrowser() {
  const shared = {browser: null, site: null};
  before(async () => {
    shared.browser = await launchBrowser();
    shared.site = await serveSite(SITE_DIR);
  });
  after(async () => {
    await shared.browser?.close();
    await shared.site?.close();
  });
  return shared;
}

// The clock glomper-replay starts on: the page's virtual clock starts there too.
let replayStartClock = null;
export function replayStart() {
  if (replayStartClock === null) replayStartClock = runReplay(['dump']).dumps[0].clock;
  return replayStartClock;
}

// Opens the game in a fresh browser profile. `clock`: run on the virtual clock from that value
// (true: from glomper-replay's start; false: the browser's clock, faked with `fakeTimers`).
// `realWaits`: on the virtual clock, what the game waits for takes its real time.
// `storedText`: stored first as the high-score table entry. `initScript` runs in the page
// before its own scripts.
// Console errors and page errors are collected in `errors`.
// `viewport`, `deviceScaleFactor`, `hasTouch` and `isMobile` emulate the device; `context` opens
// the game as another tab of that browser profile instead.
export async function openGame({browser, site}, {
  clock = true,
  storedText = null,
  viewport = {width: 1000, height: 1000},
  deviceScaleFactor = 1,
  hasTouch = false,
  isMobile = false,
  initScript,
  context: shared = null,
  fakeTimers = false,
  realWaits = false,
} = {}) {
  const context =
      shared ?? (await browser.newContext({viewport, deviceScaleFactor, hasTouch, isMobile}));
  // The browser's own timers and clock under the test's hand (context.clock.runFor).
  if (fakeTimers) await context.clock.install({time: 0});
  if (initScript) await context.addInitScript(initScript);
  const page = await context.newPage();
  if (storedText !== null) {
    // Any page of the site will do to reach its storage; this one loads no game. Shown alone, it
    // has the browser ask for a /favicon.ico the site does not have.
    await page.route('**/favicon.ico', (route) => route.fulfill({status: 204}));
    await page.goto(`${site.url}/glomper.webmanifest`);
    await page.evaluate((text) => localStorage.setItem('glomper.HIGHSCORE.DAT', text), storedText);
  }
  const errors = [];
  page.on('console', (message) => {
    if (message.type() === 'error') errors.push(message.text());
  });
  page.on('pageerror', (error) => errors.push(error.message));
  const start = clock === true ? replayStart() : clock;
  const waits = realWaits ? '&waits=real' : '';
  await page.goto(`${site.url}/index.html${start === false ? '' : `?clock=${start}${waits}`}`);
  await waitUntilRunning(page);
  const size = await page.evaluate(() => window.glomperTest?.clientSize());
  return {context, page, errors, size};
}

export async function waitUntilRunning(page) {
  await page.waitForFunction(() => document.documentElement.dataset.glomper === 'running');
}

// N timer ticks on the page's virtual clock.
export function tick(page, count = 1) {
  return page.evaluate((n) => window.glomperTest.tick(n), count);
}

// The picture the game presented last, before the page scales it: RGBA bytes.
export async function shownFrame(page) {
  const {width, height, data} = await page.evaluate(() => {
    const image = window.glomperTest.pictureData();
    let text = '';
    const CHUNK = 0x8000;
    for (let i = 0; i < image.data.length; i += CHUNK) {
      text += String.fromCharCode(...image.data.subarray(i, i + CHUNK));
    }
    return {width: image.width, height: image.height, data: btoa(text)};
  });
  return {width, height, rgba: Buffer.from(data, 'base64')};
}

export function encodeTable(bytes) {
  return Buffer.from(bytes).toString('base64');
}

// Runs glomper-replay on `lines` in a folder of its own holding the media files (and
// HIGHSCORE.DAT when `table` is given), as the page holds them, with the page's client `size`
// (the stars are spread over the client area). Each `frame NAME` line's picture comes back by
// NAME. Returns the dumps, the frames, and the folder's files after the run.
export function runReplay(lines, {table = null, size = null} = {}) {
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'glomper-web-'));
  try {
    for (const file of MEDIA_FILES)
      fs.copyFileSync(path.join(RES_DIR, file), path.join(folder, file));
    if (table) fs.writeFileSync(path.join(folder, 'HIGHSCORE.DAT'), table);
    const frames = [];
    const script = [...(size ? [`size ${size[0]} ${size[1]}`] : []), ...lines].map((line) => {
      const match = line.match(/^frame (\S+)$/);
      if (!match) return line;
      frames.push(match[1]);
      return `frame ${match[1]}.ppm`;
    });
    // Scripts are 8-bit text, as the game's names are.
    const input = Buffer.from(script.join('\n') + '\n', 'latin1');
    const run = spawnSync(REPLAY, ['-'], {cwd: folder, input, maxBuffer: 256 * 1024 * 1024});
    if (run.status !== 0) {
      throw new Error(`glomper-replay failed (${run.status}): ${run.stderr}`);
    }
    const result = {
      dumps:
          run.stdout.toString('latin1').split('\n').filter(Boolean).map((line) => JSON.parse(line)),
      frames: new Map(frames.map((name) => [name, readPpm(path.join(folder, `${name}.ppm`))])),
      files: new Map(
          fs.readdirSync(folder).map((name) => [name, fs.readFileSync(path.join(folder, name))])),
    };
    return result;
  } finally {
    fs.rmSync(folder, {recursive: true, force: true});
  }
}

// A binary PPM (P6, maximum 255) as width, height and RGB bytes.
export function readPpm(file) {
  const bytes = fs.readFileSync(file);
  const header = bytes.toString('latin1', 0, 64).match(/^P6\s+(\d+)\s+(\d+)\s+255\s/);
  if (!header) throw new Error(`${file} is not a binary PPM`);
  return {
    width: Number(header[1]),
    height: Number(header[2]),
    rgb: bytes.subarray(header[0].length),
  };
}

// Where the page's picture differs from the replay's: null when not at all, else the number of
// differing pixels and the first of them.
export function frameDifference(shown, expected) {
  if (shown.width !== expected.width || shown.height !== expected.height) {
    return {size: `${shown.width}x${shown.height} against ${expected.width}x${expected.height}`};
  }
  let count = 0;
  let first = null;
  for (let i = 0; i < shown.width * shown.height; i += 1) {
    const page = shown.rgba.subarray(4 * i, 4 * i + 3);
    const replay = expected.rgb.subarray(3 * i, 3 * i + 3);
    if (!page.equals(replay) || shown.rgba[4 * i + 3] !== 255) {
      count += 1;
      first ??= {
        x: i % shown.width,
        y: Math.floor(i / shown.width),
        page: [...page],
        replay: [...replay]
      };
    }
  }
  return count === 0 ? null : {count, first};
}

// Runs `steps` ({page(page), replay: [lines], frame}) on `game`'s page and the same lines in
// glomper-replay, with a dump after each step when `dumps` is set; each named frame the page shows
// must be the replay's. Returns the replay's run.
export async function matchReplay(game, steps, {dumps = false} = {}) {
  const dump = dumps ? ['dump'] : [];
  const frame = (step) => (step.frame ? [`frame ${step.frame}`] : []);
  const lines = steps.flatMap((step) => [...step.replay, ...dump, ...frame(step)]);
  const replay = runReplay(lines, {size: game.size});
  for (const step of steps) {
    await step.page(game.page);
    if (step.frame) {
      assert.equal(
          frameDifference(await shownFrame(game.page), replay.frames.get(step.frame)), null,
          step.frame);
    }
  }
  return replay;
}

// A gamepad scripted in the page as navigator.getGamepads, in the standard mapping.
// No pad until the test connects one.
export function scriptGamepads() {
  window.testPad = null;
  navigator.getGamepads = () => [window.testPad];
}

export const BUTTONS = {south: 0, east: 1, back: 8, start: 9, up: 12, down: 13, left: 14, right: 15};

// Sets the pad's buttons held and its left stick, then waits two animation frames, so that the
// page has read the pad since.
export function setPad(page, {held = [], stick = [0, 0]} = {}) {
  return page.evaluate(({held, stick}) => {
    window.testPad = {
      index: 0,
      id: 'scripted pad',
      connected: true,
      mapping: 'standard',
      axes: [...stick, 0, 0],
      buttons: Array.from({length: 17}, (_, i) => ({pressed: held.includes(i), value: held.includes(i) ? 1 : 0})),
    };
    return new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve)));
  }, {held: held.map((name) => BUTTONS[name]), stick});
}


// One press of a pad button: held for a reading, then let go.
export async function pressPad(page, name) {
  await setPad(page, {held: [name]});
  await setPad(page);
}
