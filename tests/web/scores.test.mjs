// The high-score table in the browser: the name dialog at a game over, the table kept in
// localStorage across a reload, a damaged entry, and the table's download and load buttons.
// Each table must be the very file glomper-replay writes or reads.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import {test} from 'node:test';
import timers from 'node:timers/promises';

import {
  encodeTable,
  frameDifference,
  openGame,
  pressPad,
  runReplay,
  scriptGamepads,
  setPad,
  sharedBrowser,
  shownFrame,
  tick,
  waitUntilRunning
} from './harness.mjs';

const STORAGE_KEY = 'glomper.HIGHSCORE.DAT';
const TABLE_SIZE = 280;
// The longest name the table keeps.
const NAME_LENGTH = 23;
// Every score qualifies against ten empty rows of score 0.
const ZERO_TABLE = Buffer.alloc(TABLE_SIZE);

const shared = sharedBrowser();

// Ticks until the name dialog opens (that tick then waits on it, kept as window.pendingTick);
// returns how many ticks were begun, or null when none opened it within `limit`.
function tickUntilNameDialog(page, limit) {
  return page.evaluate(async (limit) => {
    const dialog = document.getElementById('high-score-dialog');
    const opened = new Promise((resolve) => {
      new MutationObserver(() => dialog.open && resolve('dialog')).observe(dialog, {
        attributes: true
      });
    });
    for (let count = 1; count <= limit; count += 1) {
      window.pendingTick = window.glomperTest.tick(1);
      if ((await Promise.race([window.pendingTick.then(() => 'ticked'), opened])) === 'dialog')
        return count;
    }
    return null;
  }, limit);
}

const storedTable = (page) => page.evaluate((key) => localStorage.getItem(key), STORAGE_KEY)
                                  .then((text) => text && Buffer.from(text, 'base64'));

async function expectFrame(page, expected, what) {
  assert.equal(frameDifference(await shownFrame(page), expected), null, what);
}

test('a qualifying game over asks for a name; the table survives a reload', async () => {
  const {page, context, errors, size} =
      await openGame(shared, {storedText: encodeTable(ZERO_TABLE)});
  const dialog = page.locator('#high-score-dialog');
  const edit = dialog.getByRole('textbox');
  await page.keyboard.press('F2');
  const ticks = await tickUntilNameDialog(page, 500);
  assert.ok(ticks, 'the game ends within 500 ticks');
  assert.equal(await dialog.getAttribute('aria-label'), 'New Highscore');
  assert.match(await dialog.innerText(), /Please enter your name\./);
  assert.equal(await edit.inputValue(), '');
  // The focus is in the text box, so that typing goes there; Escape does nothing.
  assert.equal(await page.evaluate(() => document.activeElement.getAttribute('aria-label')), 'Name');
  await page.keyboard.press('Escape');
  await page.keyboard.press('Escape');
  assert.equal(await dialog.evaluate((element) => element.open), true);

  // Longer than a table name, which the box stops at what the table keeps; one letter the
  // Windows code page lacks.
  const typed = 'Zoë Łuk the high scorer of the week';
  await edit.focus();
  await page.keyboard.type(typed);
  assert.equal(await edit.inputValue(), typed.slice(0, NAME_LENGTH));
  await page.keyboard.press('Enter');
  await page.evaluate(() => window.pendingTick);
  assert.equal(await dialog.evaluate((element) => element.open), false);

  const ansiName = typed.replace('Ł', '?').slice(0, NAME_LENGTH);
  const replay = runReplay(
      ['command new', `tick ${ticks - 1}`, `name ${ansiName}`, 'tick 1', 'frame after-the-name'],
      {table: ZERO_TABLE, size},
  );
  const saved = replay.files.get('HIGHSCORE.DAT');
  assert.deepEqual(await storedTable(page), saved);
  // A score of 0 stays in the last row, below the equal ones.
  assert.equal(saved.subarray(9 * 28, 9 * 28 + 24).toString('latin1'), `${ansiName}\0`);
  await expectFrame(page, replay.frames.get('after-the-name'), 'after the name');

  // The next game's dialog shows the whole name last typed, selected, so that a new name would
  // replace it; Enter accepts it as it stands.
  await page.keyboard.press('F2');
  const again = await tickUntilNameDialog(page, 500);
  assert.equal(await edit.inputValue(), ansiName);
  assert.deepEqual(
      await edit.evaluate((box) => [box.selectionStart, box.selectionEnd, document.activeElement === box]),
      [0, ansiName.length, true]);
  await page.keyboard.press('Enter');
  await page.evaluate(() => window.pendingTick);
  const twice = runReplay(
      [
        'command new', `tick ${ticks - 1}`, `name ${ansiName}`, 'tick 1', 'command new',
        `tick ${again}`
      ],
      {table: ZERO_TABLE, size},
  );
  assert.deepEqual(await storedTable(page), twice.files.get('HIGHSCORE.DAT'));

  // After a reload the game reads the stored table as its file.
  await page.reload();
  await waitUntilRunning(page);
  await tick(page, 2);
  const reread =
      runReplay(['tick 2', 'frame scores'], {table: twice.files.get('HIGHSCORE.DAT'), size});
  await expectFrame(page, reread.frames.get('scores'), 'the scores screen after the reload');
  assert.deepEqual(errors, []);
  await context.close();
});

test('the name box by gamepad alone, and its close box, on a phone: a finger can hit it', async () => {
  const {page, context, errors, size} = await openGame(shared, {
    storedText: encodeTable(ZERO_TABLE),
    initScript: scriptGamepads,
    viewport: {width: 390, height: 844},
    deviceScaleFactor: 3,
    hasTouch: true,
    isMobile: true,
  });
  const dialog = page.locator('#high-score-dialog');
  const edit = dialog.getByRole('textbox');
  await setPad(page);
  await page.evaluate(() => window.dispatchEvent(new Event('gamepadconnected')));
  // Each game started by the pad's bottom button, as a new game between games.
  const games = [];
  const gameOver = async () => {
    await pressPad(page, 'south');
    const ticks = await tickUntilNameDialog(page, 500);
    assert.ok(ticks, 'the game ends within 500 ticks');
    games.push(ticks);
  };
  await gameOver();
  for (const [name, control] of [['OK', dialog.getByRole('button', {name: 'OK'})], ['Name', edit],
           ['Close', dialog.getByRole('button', {name: 'Close'})]]) {
    const {width, height} = await control.boundingBox();
    assert.ok(width >= 44 && height >= 44, `${name}: ${width}x${height}`);
    const text = await control.evaluate((element) => parseFloat(getComputedStyle(element).fontSize));
    assert.ok(text >= 16, `${name}: text of ${text} px`);
  }
  // Up and down turn the last letter, right adds one, left and the right button delete.
  const moves = [
    ['up', 'A'], ['up', 'B'], ['right', 'BA'], ['down', 'B-'], ['left', 'B'], ['right', 'BA'],
    ['right', 'BAA'], ['east', 'BA'], ['up', 'BB'],
  ];
  for (const [button, name] of moves) {
    await pressPad(page, button);
    assert.equal(await edit.inputValue(), name, `after ${button}`);
  }
  await pressPad(page, 'south');
  await page.evaluate(() => window.pendingTick);
  assert.equal(await dialog.evaluate((element) => element.open), false);
  // A score of 0 goes in the last row.
  assert.equal(namesIn(await storedTable(page))[9], 'BB');
  // The close box ends the box as OK does.
  await gameOver();
  await edit.fill('Xena');
  await dialog.getByRole('button', {name: 'Close'}).tap();
  await page.evaluate(() => window.pendingTick);
  assert.equal(await dialog.evaluate((element) => element.open), false);
  const replay = runReplay(
      [
        'command new', `tick ${games[0] - 1}`, 'name BB', 'tick 1', 'command new',
        `tick ${games[1] - 1}`, 'name Xena', 'tick 1'
      ],
      {table: ZERO_TABLE, size});
  assert.deepEqual(await storedTable(page), replay.files.get('HIGHSCORE.DAT'));
  assert.equal(namesIn(await storedTable(page))[9], 'Xena');
  assert.deepEqual(errors, []);
  await context.close();
});

test('a game over below the table asks nothing', async () => {
  const {page, context, size} = await openGame(shared);
  await page.keyboard.press('F2');
  assert.equal(await tickUntilNameDialog(page, 300), null);
  const replay = runReplay(['command new', 'tick 300', 'dump', 'frame end'], {size});
  assert.ok(!JSON.stringify(replay.dumps[0].events).includes('IDD_HIGHSCORE'));
  assert.ok(replay.dumps[0].player.lives === 0, 'the game is over by then');
  await expectFrame(page, replay.frames.get('end'), 'back on the attract screens');
  assert.equal(await storedTable(page), null);
  await context.close();
});

test('a damaged stored table is kept aside, told, and gives the built-in one; a whole one is read as the file', async () => {
  const someTable = runReplay(['name Ida', 'command new', 'tick 300'], {
                      table: ZERO_TABLE
                    }).files.get('HIGHSCORE.DAT');
  const cases = [
    {name: 'not base64', text: 'this is no table!', file: null},
    {name: 'empty', text: '', file: null},
    {name: 'one byte short', text: encodeTable(someTable.subarray(1)), file: null},
    {
      name: 'one byte long',
      text: encodeTable(Buffer.concat([someTable, Buffer.of(0)])),
      file: null
    },
    {name: 'whole', text: encodeTable(someTable), file: someTable},
  ];
  for (const {name, text, file} of cases) {
    const {page, context, errors, size} = await openGame(shared, {storedText: text});
    const expected =
        runReplay(['tick 2', 'frame scores'], {table: file, size}).frames.get('scores');
    await tick(page, 2);
    await expectFrame(page, expected, name);
    const stored = await page.evaluate(
        (key) => [localStorage.getItem(key), localStorage.getItem(`${key}.damaged`)], STORAGE_KEY);
    const message = await page.locator('#table-message').innerText();
    if (file) {
      assert.deepEqual(stored, [text, null], name);
      assert.equal(message, '', name);
    } else {
      // Moved aside, so that the next name saved does not replace it, and said.
      assert.deepEqual(stored, [null, text], name);
      assert.match(message, /was damaged.*kept aside, as glomper\.HIGHSCORE\.DAT\.damaged/, name);
    }
    assert.deepEqual(errors, [], name);
    await context.close();
  }
});

test('a second damaged table is kept beside the first; the same one twice is kept once', async () => {
  const {page, context} = await openGame(shared, {storedText: 'first damage'});
  const keys = () => page.evaluate(() => Object.fromEntries(
      Object.keys(localStorage).sort().map((key) => [key, localStorage.getItem(key)])));
  for (const [text, expected] of [
           ['second damage', {
             [`${STORAGE_KEY}.damaged`]: 'first damage',
             [`${STORAGE_KEY}.damaged.2`]: 'second damage'
           }],
           ['first damage', {
             [`${STORAGE_KEY}.damaged`]: 'first damage',
             [`${STORAGE_KEY}.damaged.2`]: 'second damage'
           }],
  ]) {
    await page.evaluate(([key, text]) => localStorage.setItem(key, text), [STORAGE_KEY, text]);
    await page.reload();
    await waitUntilRunning(page);
    assert.deepEqual(await keys(), expected, text);
  }
  await context.close();
});

// The names of a table's rows, as the game writes them.
const namesIn = (table) => Array.from({length: 10}, (_, row) => {
  const field = table.subarray(row * 28, row * 28 + 24);
  return field.subarray(0, field.indexOf(0)).toString('latin1');
});

test('two tabs saving a score each keep both', async () => {
  const context = await shared.browser.newContext({viewport: {width: 1000, height: 1000}});
  const first = await openGame(shared, {context, storedText: encodeTable(ZERO_TABLE)});
  const second = await openGame(shared, {context});
  // Each eats pills, so that the score is above the empty rows, and is then caught.
  for (const [{page}, name] of [[first, 'Alice'], [second, 'Bob']]) {
    await page.keyboard.press('F2');
    await tick(page, 1);
    await page.keyboard.press('ArrowLeft');
    assert.ok(await tickUntilNameDialog(page, 500), `${name}'s game ends`);
    await page.locator('#high-score-dialog').getByRole('textbox').fill(name);
    await page.keyboard.press('Enter');
    await page.evaluate(() => window.pendingTick);
  }
  const names = namesIn(await storedTable(second.page));
  assert.ok(names.includes('Alice') && names.includes('Bob'), names.join(', '));
  assert.deepEqual([...first.errors, ...second.errors], []);
  await context.close();
});

test('the table downloads as HIGHSCORE.DAT; Load takes only a table, shown first', async () => {
  const table = runReplay(['name Bo', 'command new', 'tick 300'], {
                  table: ZERO_TABLE
                }).files.get('HIGHSCORE.DAT');
  // A name with a byte that windows-1252 and Latin-1 read differently.
  const other = runReplay(['name Ida\x80', 'command new', 'tick 300'], {
                  table: ZERO_TABLE
                }).files.get('HIGHSCORE.DAT');
  const fresh = await openGame(shared);
  assert.equal(
      await fresh.page.getByRole('button', {name: 'Download HIGHSCORE.DAT'}).isDisabled(), true);
  await fresh.context.close();

  const {page, context, errors, size} = await openGame(shared, {storedText: encodeTable(table)});
  // The browser is told to hand file choosers to the test only some time after the first
  // listener is added, with no answer: listening from the start, long before the key that asks
  // for the file, makes sure the chooser is not missed.
  const chooserShown = new Promise((resolve) => page.once('filechooser', resolve));
  const download = async () => {
    const [file] = await Promise.all([
      page.waitForEvent('download'),
      page.getByRole('button', {name: 'Download HIGHSCORE.DAT'}).click(),
    ]);
    assert.equal(file.suggestedFilename(), 'HIGHSCORE.DAT');
    return fs.readFileSync(await file.path());
  };
  assert.deepEqual(await download(), table);

  const box = page.locator('#load-table-box');
  const message = page.locator('#table-message');
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'glomper-load-'));
  // The first time the Load button, reached and pressed by keyboard, asks for the file; then the
  // file goes straight to its input.
  let byKeyboard = true;
  const load = async (bytes) => {
    const file = path.join(folder, 'HIGHSCORE.DAT');
    fs.writeFileSync(file, bytes);
    if (!byKeyboard) {
      await page.locator('#load-table').setInputFiles(file);
      return;
    }
    byKeyboard = false;
    await page.getByRole('button', {name: 'Load HIGHSCORE.DAT', exact: true}).focus();
    await page.keyboard.press('Enter');
    const chooser =
        await Promise.race([chooserShown, timers.setTimeout(30000, null, {ref: false})]);
    assert.ok(chooser, 'Enter on the Load button showed no file chooser');
    await chooser.setFiles(file);
  };
  try {
    for (const [name, bytes] of [
             ['100 bytes', table.subarray(0, 100)],
             ['one byte long', Buffer.concat([other, Buffer.of(0x41)])],
             ['empty', Buffer.alloc(0)],
    ]) {
      await load(bytes);
      await message.filter({hasText: `holds ${bytes.length} bytes`}).waitFor();
      assert.match(await message.innerText(), /is not a high-score table.*The table stays as it was/, name);
      assert.equal(await box.evaluate((dialog) => dialog.open), false, name);
      assert.deepEqual(await storedTable(page), table, name);
    }

    // A table's rows are shown; Cancel keeps the table, Replace takes the file's.
    for (const [button, kept] of [['Cancel', table], ['Replace', other]]) {
      await load(other);
      await box.waitFor({state: 'visible'});
      const rows = await box.locator('tbody tr').allInnerTexts();
      assert.equal(rows.length, 10);
      assert.match(rows[9], /^10\s+Ida€\s+0$/);
      await box.getByRole('button', {name: button}).click();
      await box.waitFor({state: 'hidden'});
      // The keys go back to the game.
      await page.waitForFunction(() => document.activeElement.id === 'screen');
      assert.deepEqual(await storedTable(page), kept, button);
    }
    await message.filter({hasText: 'replaced the high scores'}).waitFor();
    // The game took the table up at once: it is the one it holds now.
    assert.deepEqual(await download(), other);
  } finally {
    fs.rmSync(folder, {recursive: true, force: true});
  }
  await page.reload();
  await waitUntilRunning(page);
  await tick(page, 2);
  const expected = runReplay(['tick 2', 'frame scores'], {table: other, size}).frames.get('scores');
  await expectFrame(page, expected, 'the loaded table after a reload');
  assert.deepEqual(errors, []);
  await context.close();
});

test('a store that refuses the table is told on the page; Download gives the table shown', async () => {
  const {page, context, size} = await openGame(shared, {storedText: encodeTable(ZERO_TABLE)});
  await page.evaluate(() => {
    Storage.prototype.setItem = () => {
      throw new DOMException('The quota has been exceeded.', 'QuotaExceededError');
    };
  });
  await page.keyboard.press('F2');
  const ticks = await tickUntilNameDialog(page, 500);
  assert.ok(ticks, 'the game ends within 500 ticks');
  await page.locator('#high-score-dialog').getByRole('textbox').fill('Full');
  await page.keyboard.press('Enter');
  await page.evaluate(() => window.pendingTick);
  assert.match(await page.locator('#problem').innerText(), /could not be saved.*quota/is);
  assert.deepEqual(await storedTable(page), ZERO_TABLE);
  const shown = runReplay(['command new', `tick ${ticks - 1}`, 'name Full', 'tick 1'],
                          {table: ZERO_TABLE, size})
                    .files.get('HIGHSCORE.DAT');
  const [download] = await Promise.all([
    page.waitForEvent('download'),
    page.getByRole('button', {name: 'Download HIGHSCORE.DAT'}).click(),
  ]);
  assert.deepEqual(fs.readFileSync(await download.path()), shown);
  await context.close();
});
