// The game in progress kept when the page is hidden or put away and taken up, paused where it
// was, when it opens again in a new browser context; a damaged and an other-version kept game set
// aside; the game's end keeping its replay with its row, which glomper-replay verifies.
import assert from 'node:assert/strict';
import {spawnSync} from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import {test} from 'node:test';
import zlib from 'node:zlib';

import {encodeTable, openGame, REPLAY, sharedBrowser, tick} from './harness.mjs';

const RESUME_KEY = 'glomper.RESUME';
const TABLE_KEY = 'glomper.HIGHSCORE.DAT';
const ZERO_TABLE = encodeTable(Buffer.alloc(280));

const shared = sharedBrowser();

// Opens the game with these localStorage entries in place before its scripts run.
function openWith(entries) {
  const content = Object.entries(entries)
      .map(([key, text]) => `localStorage.setItem(${JSON.stringify(key)}, ${JSON.stringify(text)});`)
      .join('\n');
  return openGame(shared, {initScript: {content: `if (!sessionStorage.seeded) {
    sessionStorage.seeded = '1';
    ${content}
  }`}});
}

const stored = (page, key) => page.evaluate((key) => localStorage.getItem(key), key);

function hide(page) {
  return page.evaluate(() => {
    Object.defineProperty(document, 'hidden', {value: true, configurable: true});
    document.dispatchEvent(new Event('visibilitychange'));
  });
}

const fields = (record) =>
    Object.fromEntries(record.trim().split('\n').map((line) => {
      const space = line.indexOf(' ');
      return [line.slice(0, space), line.slice(space + 1)];
    }));

const without = (object, ...names) =>
    Object.fromEntries(Object.entries(object).filter(([name]) => !names.includes(name)));

function withCheck(record) {
  const body = record.slice(0, record.lastIndexOf('check '));
  const check = (zlib.crc32(Buffer.from(body, 'latin1')) >>> 0).toString(16).padStart(8, '0');
  return `${body}check ${check}\n`;
}

test('a hidden page keeps its game, which comes back paused in a new context', async () => {
  let record;
  {
    const {page, context} = await openWith({[TABLE_KEY]: ZERO_TABLE});
    await page.keyboard.press('F2');
    await page.keyboard.press('ArrowRight');
    await tick(page, 9);
    await hide(page);
    record = await stored(page, RESUME_KEY);
    assert.ok(record, 'nothing kept when the page was hidden');
    await context.close();
  }
  const kept = fields(record);
  assert.equal(kept.gameState, '1');
  assert.ok(Number(kept['player.score']) > 0);

  const {page, context, errors} = await openWith({[TABLE_KEY]: ZERO_TABLE, [RESUME_KEY]: record});
  try {
    await page.evaluate(() => window.dispatchEvent(new Event('pagehide')));
    const again = fields(await stored(page, RESUME_KEY));
    assert.equal(again.gameState, '2', 'the game came back running');
    assert.deepEqual(without(again, 'gameState', 'recording', 'check'),
                     without(kept, 'gameState', 'recording', 'check'));

    // Pause goes on; the game runs to its end and its name goes into the table.
    await page.keyboard.press('p');
    await page.evaluate(async () => {
      const dialog = document.getElementById('high-score-dialog');
      for (let i = 0; i < 2000 && !dialog.open; i += 1) {
        await Promise.race([window.glomperTest.tick(1), new Promise((r) => setTimeout(r, 50))]);
      }
    });
    const edit = page.locator('#high-score-dialog').getByRole('textbox');
    await edit.focus();
    await page.keyboard.type('Ada');
    await page.keyboard.press('Enter');
    await tick(page, 1);
    await page.evaluate(() => window.dispatchEvent(new Event('pagehide')));
    assert.equal(await stored(page, RESUME_KEY), null, 'a game that ended is still kept');

    const rows = Buffer.from(await stored(page, 'glomper.HIGHSCORE.RPL'), 'base64');
    assert.equal(rows.subarray(0, 4).toString(), 'GLRR');
    assert.equal(rows.readUInt32LE(8), 1, 'one replay for the one row');
    const replay = rows.subarray(16, 16 + rows.readUInt32LE(12));
    const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'glomper-kept-'));
    const file = path.join(folder, 'row.glomper-replay');
    fs.writeFileSync(file, replay);
    const verified = spawnSync(REPLAY, ['--verify', file], {encoding: 'latin1'});
    fs.rmSync(folder, {recursive: true, force: true});
    assert.equal(verified.status, 0, verified.stderr);
    assert.match(verified.stdout, /\nname Ada\n/);
    const table = Buffer.from(await stored(page, TABLE_KEY), 'base64');
    assert.match(verified.stdout, new RegExp(`^score ${table.readUInt32LE(24)}\n`));
    assert.deepEqual(errors, []);
  } finally {
    await context.close();
  }
});

test('a damaged and an other-version kept game are set aside and told', async () => {
  let record;
  {
    const {page, context} = await openWith({});
    await page.keyboard.press('F2');
    await tick(page, 3);
    await page.evaluate(() => window.dispatchEvent(new Event('pagehide')));
    record = await stored(page, RESUME_KEY);
    await context.close();
  }
  const cases = [
    ['damaged', record.replace('player.lives 3', 'player.lives 4'), /damaged/],
    ['another version', withCheck(record.replace('glomper-resume 1', 'glomper-resume 5')),
     /version 5/],
  ];
  for (const [what, bad, told] of cases) {
    const {page, context} = await openWith({[RESUME_KEY]: bad});
    try {
      const notice = page.locator('#problem');
      assert.match(await notice.innerText(), told, what);
      assert.match(await notice.innerText(), /set aside/, what);
      assert.equal(await stored(page, RESUME_KEY), null, what);
      assert.equal(await stored(page, `${RESUME_KEY}.refused`), bad, what);
      await tick(page, 1);
      assert.equal(await page.evaluate(() => window.glomperTest.clock()) > 0, true);
    } finally {
      await context.close();
    }
  }
});
