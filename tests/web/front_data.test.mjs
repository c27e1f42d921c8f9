// The page against the data every front end reads: each row of the shortcut table does what it
// says in the page's key handling, the keys that are no shortcut reach the game, or not, as in
// the Windows program, and every byte of a name comes back as itself through the character set.
import assert from 'node:assert/strict';
import path from 'node:path';
import {test} from 'node:test';
import {pathToFileURL} from 'node:url';

import {PAGE_DIR} from './harness.mjs';

const fromPage = (name) => import(pathToFileURL(path.join(PAGE_DIR, name)).href);
const {SHORTCUTS, WINDOWS_1252} = await fromPage('front_data.js');
const {ansiToText, textToAnsi} = await fromPage('ansi.js');
const {COMMANDS} = await fromPage('resources.js');
const {keyAction, SHORTCUT_LABELS, STEER_KEYS} = await fromPage('keys.js');

const VK = {LEFT: 37, UP: 38, RIGHT: 39, DOWN: 40, X: 88, Q: 81, F10: 121};
const key = (keyCode, {ctrl = false, alt = false, shift = false, meta = false} = {}) =>
    ({keyCode, ctrlKey: ctrl, altKey: alt, shiftKey: shift, metaKey: meta});

const ACTIONS = {
  command: (row) => ({command: row.code}),
  fullscreen: () => ({fullscreen: true}),
  mute: () => ({mute: true}),
  volume_down: () => ({volume: -1}),
  volume_up: () => ({volume: 1}),
  steer: (row) => ({key: row.code, scrolls: true}),
};

test('every row of the shortcut table does its action in the page', () => {
  assert.ok(SHORTCUTS.length > 10);
  for (const row of SHORTCUTS) {
    const shifts = row.shift === 'either' ? [false, true] : [row.shift === 'held'];
    for (const shift of shifts) {
      assert.deepEqual(
          keyAction(key(row.virtualKey, {ctrl: row.ctrl, alt: row.alt, shift})), ACTIONS[row.kind](row),
          `${row.label}${shift ? ' with Shift' : ''}`);
    }
  }
});

test('the menu shows each command\'s first key from the table; the pad steers by its arrows', () => {
  assert.deepEqual(SHORTCUT_LABELS, {
    [COMMANDS.CMD_NEW_GAME]: 'F2',
    [COMMANDS.CMD_PAUSE_GAME]: 'P',
    [COMMANDS.CMD_ABOUT]: 'F1',
    [COMMANDS.CMD_VERSION]: 'Shift+F1',
    [COMMANDS.CMD_EXIT]: 'Ctrl+Q',
  });
  assert.deepEqual(STEER_KEYS, {left: VK.LEFT, up: VK.UP, right: VK.RIGHT, down: VK.DOWN});
});

test('keys that are no shortcut: to the game, except system keys and the command key', () => {
  const cases = [
    [key(VK.X), {key: VK.X, scrolls: false}],
    [key(VK.LEFT, {ctrl: true}), {key: VK.LEFT, scrolls: true}],
    [key(VK.LEFT, {alt: true}), null],
    [key(VK.X, {alt: true}), null],
    [key(VK.F10), null],
    [key(VK.Q, {meta: true, ctrl: true}), null],
    [key(0), null],
  ];
  for (const [event, action] of cases) assert.deepEqual(keyAction(event), action, JSON.stringify(event));
});

test('every byte of a name comes back as itself; what windows-1252 lacks becomes "?"', () => {
  const every = Uint8Array.from({length: 256}, (_, byte) => byte);
  const text = ansiToText(every);
  assert.equal(Array.from(text).length, 256);
  assert.deepEqual(textToAnsi(text), every);
  assert.equal(ansiToText(Uint8Array.of(0x80, 0x9f, 0xe9)), '\u20ac\u0178\u00e9');
  assert.deepEqual(textToAnsi('\u20acŁ\u{1f600}'), Uint8Array.of(0x80, 0x3f, 0x3f));
  assert.equal(WINDOWS_1252.length, 256);
});
