// Replays watched in the page: a game played in the page watched back from its row of the table,
// and a replay made by glomper-replay opened from a file and from a link, each reaching what
// glomper-replay --verify says it reaches, at the speeds, paused and stepped; a row's replay
// saved as a file and as a link; and replay files and links that are no replay refused with a
// clear message, nothing changed.
import assert from 'node:assert/strict';
import {spawnSync} from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import {test} from 'node:test';
import zlib from 'node:zlib';

import {
  encodeTable,
  frameDifference,
  openGame,
  REPLAY,
  runReplay,
  sharedBrowser,
  shownFrame,
  tick,
} from './harness.mjs';

const TABLE_KEY = 'glomper.HIGHSCORE.DAT';
const ROWS_KEY = 'glomper.HIGHSCORE.RPL';
const ZERO_TABLE = encodeTable(Buffer.alloc(280));
const REPLAY_MAX_BYTES = 8 << 20;

const shared = sharedBrowser();

function withTable(table) {
  return {initScript: {content: `if (!sessionStorage.seeded) {
    sessionStorage.seeded = '1';
    localStorage.setItem(${JSON.stringify(TABLE_KEY)}, ${JSON.stringify(table)});
  }`}};
}

const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'glomper-watch-'));
process.on('exit', () => fs.rmSync(folder, {recursive: true, force: true}));

function writeFile(name, bytes) {
  const file = path.join(folder, name);
  fs.writeFileSync(file, bytes);
  return file;
}

// What glomper-replay --verify reaches with the replay, a line a value, without its verdict.
function verified(bytes) {
  const run = spawnSync(REPLAY, ['--verify', writeFile('verified.glomper-replay', bytes)],
      {encoding: 'latin1'});
  assert.equal(run.status, 0, run.stderr);
  return run.stdout.replace('verified\n', '');
}

// A game steered round the maze by glomper-replay until it ends, and its replay; with `size`
// on a client of that size, its picture kept after each of the ticks `frames`.
function scriptedReplay({size = null, frames = []} = {}) {
  const lines = [...Array.from({length: 10}, (_, row) => `set highScores.${row}.score 0`),
    'name Bea', 'command new'];
  const keys = ['right', 'up', 'left', 'down'];
  for (let i = 0; i < 3000; i += 1) {
    if (i % 6 === 0) lines.push(`key ${keys[(i / 6) % 4]}`);
    lines.push('tick');
    if (frames.includes(i + 1)) lines.push(`frame tick${i + 1}`);
  }
  lines.push('replay save game.glomper-replay');
  const run = runReplay(lines, {size});
  return {bytes: run.files.get('game.glomper-replay'), frames: run.frames};
}

const replays = (page, what, ...args) =>
  page.evaluate(([what, args]) => {
    const watch = window.glomperTest.replays();
    return typeof watch[what] === 'function' ? watch[what](...args) : watch[what];
  }, [what, args]);
const status = (page) => page.locator('#replay-status').textContent();
const message = (page) => page.locator('#replay-message').textContent();

// The page on its virtual clock with the link's fragment, as the test's pages are opened.
function onTestClock(link, page) {
  const url = new URL(link);
  url.search = new URL(page.url()).search;
  return url.href;
}

// A file chosen for #open-replay: once it has been read, watched or refused.
async function openReplayFile(page, file) {
  await page.locator('#open-replay').setInputFiles(file);
  await page.waitForFunction(() => window.glomperTest.replays().active ||
      document.getElementById('replay-message').textContent);
}

// Plays the watched replay on to its end, `batch` periods at a time.
async function watchToEnd(page, batch = 100) {
  for (let i = 0; i < 2000 && !(await status(page)).includes('the end'); i += 1) {
    await tick(page, batch);
  }
  assert.match(await status(page), /the end/);
}

// The keys of watching: speeds (fast ones silent), pause, a step, on to the end.
async function watchWithKeys(page, expected) {
  await tick(page, 5);
  const before = await replays(page, 'reached');
  await page.keyboard.press('Space');
  assert.match(await status(page), /paused/);
  await tick(page, 20);
  assert.equal(await replays(page, 'reached'), before, 'a paused replay went on');
  await page.keyboard.press('ArrowRight');
  const ticks = (text) => Number(text.match(/ticks (\d+)/)[1]);
  assert.equal(ticks(await replays(page, 'reached')), ticks(before) + 1, 'a step is one tick');
  await page.keyboard.press('Space');
  for (const [key, fast] of [['2', true], ['4', true], ['1', false], ['8', true]]) {
    await page.keyboard.press(key);
    assert.match(await status(page), new RegExp(`${key}x`));
    assert.equal(await page.evaluate(() => Boolean(window.glomperTest.audio().fast)), fast);
  }
  await watchToEnd(page);
  assert.equal(await replays(page, 'reached'), expected);
}

test('a game played in the page is watched back from its row as glomper-replay verifies it',
    async () => {
      const {page, context, errors} = await openGame(shared, withTable(ZERO_TABLE));
      try {
        await page.keyboard.press('F2');
        await page.keyboard.press('ArrowRight');
        await page.evaluate(async () => {
          const dialog = document.getElementById('high-score-dialog');
          for (let i = 0; i < 4000 && !dialog.open; i += 1) {
            await Promise.race([window.glomperTest.tick(1), new Promise((r) => setTimeout(r, 50))]);
          }
        });
        const edit = page.locator('#high-score-dialog').getByRole('textbox');
        await edit.focus();
        await page.keyboard.type('Ada');
        await page.keyboard.press('Enter');
        // On to the scores screen.
        await page.evaluate(async () => {
          for (let i = 0; i < 400 && !/HIGH SCORE|table/i.test(
              document.getElementById('screen-text').textContent); i += 1) {
            await window.glomperTest.tick(1);
          }
        });
        const rows = Buffer.from(await page.evaluate((key) => localStorage.getItem(key), ROWS_KEY),
            'base64');
        const bytes = rows.subarray(16, 16 + rows.readUInt32LE(12));
        const expected = verified(bytes);
        assert.match(expected, /\nname Ada\n/);
        const table = await page.evaluate((key) => localStorage.getItem(key), TABLE_KEY);

        // The first row by a click on it.
        const box = await page.locator('#screen').boundingBox();
        await page.mouse.click(box.x + box.width / 2, box.y + box.height * (85 / 420));
        assert.equal(await replays(page, 'active'), true, 'a click on the row did not watch it');
        assert.match(await status(page), /^Replay of Ada, \d+ points: 1x/);
        assert.equal(await page.locator('#replay-band').isVisible(), true);
        await watchWithKeys(page, expected);

        // Saved as a file: the same bytes.
        const [download] = await Promise.all([
          page.waitForEvent('download'),
          page.getByRole('button', {name: 'Save the replay'}).click(),
        ]);
        assert.match(download.suggestedFilename(), /\.glomper-replay$/);
        assert.deepEqual(fs.readFileSync(await download.path()), bytes);
        const link = await replays(page, 'link');
        console.log(`replay ${bytes.length} bytes, link ${link.length} characters`);

        await page.keyboard.press('Escape');
        assert.equal(await replays(page, 'active'), false);
        assert.equal(await page.locator('#replay-band').isVisible(), false);

        // Its digit between games; a row without a replay says so.
        await page.keyboard.press('1');
        assert.equal(await replays(page, 'active'), true, 'the digit did not watch the row');
        await page.keyboard.press('Escape');
        await page.keyboard.press('2');
        assert.equal(await replays(page, 'active'), false);
        assert.equal(await message(page), 'Row 2 of the table has no replay.');

        assert.equal(await page.evaluate((key) => localStorage.getItem(key), TABLE_KEY), table,
            'watching touched the table');

        // The link, opened in a new page, plays the same game.
        const linked = await context.newPage();
        await linked.goto(onTestClock(link, page));
        await linked.waitForFunction(() => window.glomperTest?.replays()?.active);
        await linked.keyboard.press('8');
        await watchToEnd(linked);
        assert.equal(await replays(linked, 'reached'), expected);
        assert.deepEqual(errors, []);
      } finally {
        await context.close();
      }
    });

const SCRIPTED = scriptedReplay().bytes;

test('a replay made by glomper-replay plays the same in the page from a file and a link',
    async () => {
      const expected = verified(SCRIPTED);
      const {page, context, errors} = await openGame(shared, withTable(ZERO_TABLE));
      try {
        await openReplayFile(page, writeFile('game.glomper-replay', SCRIPTED));
        assert.equal(await replays(page, 'active'), true, await message(page));
        assert.match(await status(page), /^Replay of Bea, \d+ points/);
        await watchWithKeys(page, expected);
        const link = await replays(page, 'link');
        console.log(`scripted replay ${SCRIPTED.length} bytes, link ${link.length} characters`);
        await page.keyboard.press('Escape');
        const linked = await context.newPage();
        await linked.goto(onTestClock(link, page));
        await linked.waitForFunction(() => window.glomperTest?.replays()?.active);
        await linked.keyboard.press('8');
        await watchToEnd(linked);
        assert.equal(await replays(linked, 'reached'), expected);
        assert.deepEqual(errors, []);
      } finally {
        await context.close();
      }
    });

test('a replay stepped a tick at a time shows the pictures glomper-replay drew', async () => {
  const {page, context, errors} = await openGame(shared, withTable(ZERO_TABLE));
  try {
    // Within the game, which ends after some fifty ticks, and at ticks after which the game waits
    // for nothing (the script runner takes up a wait within its tick, a watcher at the next).
    const ticks = [1, 2, 7, 40];
    const size = await page.evaluate(() => window.glomperTest.clientSize());
    const {bytes, frames} = scriptedReplay({size, frames: ticks});
    await openReplayFile(page, writeFile('stepped.glomper-replay', bytes));
    await page.keyboard.press('Space');
    const played = async () => Number((await replays(page, 'reached')).match(/ticks (\d+)/)[1]);
    for (const tick of ticks) {
      for (let i = 0; i < 200 && (await played()) < tick; i += 1) {
        await page.keyboard.press('ArrowRight');
      }
      assert.equal(await played(), tick);
      assert.equal(frameDifference(await shownFrame(page), frames.get(`tick${tick}`)), null,
          `after tick ${tick}`);
    }
    assert.deepEqual(errors, []);
  } finally {
    await context.close();
  }
});

// The replay with its version byte changed and its check made again.
function otherVersion(bytes) {
  const changed = Buffer.from(bytes);
  changed[4] = 2;
  changed.writeUInt32LE(zlib.crc32(changed.subarray(0, changed.length - 4)) >>> 0,
      changed.length - 4);
  return changed;
}

function damaged(bytes) {
  const changed = Buffer.from(bytes);
  changed[changed.length >> 1] ^= 0x55;
  return changed;
}

const base64url = (bytes) => Buffer.from(bytes).toString('base64url');

test('replay files and links that are no replay are refused, and nothing changes', async () => {
  const cases = [
    ['cut short', SCRIPTED.subarray(0, SCRIPTED.length >> 1), /cannot be watched: .+\./],
    ['empty', Buffer.alloc(0), /cannot be watched: .+\./],
    ['damaged', damaged(SCRIPTED), /cannot be watched: .+\./],
    ['another version', otherVersion(SCRIPTED), /cannot be watched: .*version.*\./],
    ['huge', Buffer.alloc(REPLAY_MAX_BYTES + 1, 1), /larger than any replay|longer than any/],
  ];
  const {page, context, errors} = await openGame(shared, withTable(ZERO_TABLE));
  try {
    const stored = () => page.evaluate((keys) => keys.map((key) => localStorage.getItem(key)),
        [TABLE_KEY, ROWS_KEY]);
    const before = await stored();
    for (const [name, bytes, expected] of cases) {
      await openReplayFile(page, writeFile(`${name}.glomper-replay`, bytes));
      assert.match(await message(page), expected, `file ${name}`);
      assert.match(await message(page), new RegExp(`${name}.glomper-replay`), `file ${name}`);
      assert.equal(await replays(page, 'active'), false, `file ${name} watched`);

      await page.evaluate((hash) => {
        location.hash = hash;
      }, `replay=${base64url(bytes)}`);
      await page.waitForFunction(() => window.glomperTest.replays().active ||
          document.getElementById('replay-message').textContent.includes('the link'));
      assert.match(await message(page), expected, `link ${name}`);
      assert.equal(await replays(page, 'active'), false, `link ${name} watched`);
      await page.evaluate(() => {
        document.getElementById('replay-message').textContent = '';
      });
    }
    await page.evaluate(() => {
      location.hash = 'replay=not*base64';
    });
    await page.waitForFunction(() => document.getElementById('replay-message').textContent);
    assert.match(await message(page), /link cannot be watched: it is damaged/);
    assert.deepEqual(await stored(), before, 'a refused replay touched the table');
    assert.equal(await page.locator('#replay-band').isVisible(), false);
    assert.deepEqual(errors, []);
  } finally {
    await context.close();
  }
});
