// What a key going down means to the page, from the shortcut table every front end shares
// (res/shortcuts.txt, generated into front_data.js): a menu command, fullscreen, mute, volume, a
// steering key given to the game as its arrow, or else a key for the game by its Windows
// virtual-key code, which a browser's keyCode is. Other keys held with Alt, and F10, are system
// keys to Windows and never reach the game; keys with the platform's command key are left to the
// browser.
import {SHORTCUTS} from './front_data.js';

const VK_RETURN = 13;
const VK_SPACE = 32;
const VK_LEFT = 37;
const VK_DOWN = 40;
const VK_F10 = 121;

// Shortcut labels by command, for the menu: the first key the table gives each command.
export const SHORTCUT_LABELS = {};
for (const {kind, code, label} of SHORTCUTS) {
  if (kind === 'command' && !(code in SHORTCUT_LABELS)) SHORTCUT_LABELS[code] = label;
}

// The arrow keys the game steers by, by direction ('left', 'up', 'right', 'down'): the steering
// rows whose key is the arrow itself.
export const STEER_KEYS = Object.fromEntries(
    SHORTCUTS.filter(({kind, code, virtualKey}) => kind === 'steer' && code === virtualKey)
        .map(({code, label}) => [label.toLowerCase(), code]));

function matches(row, event) {
  const shiftMatches =
      row.shift === 'either' || (row.shift === 'held') === event.shiftKey;
  return row.virtualKey === event.keyCode && row.ctrl === event.ctrlKey &&
      row.alt === event.altKey && shiftMatches;
}

// Arrows and space would scroll the page or press a button.
const scrolls = (code) => code === VK_SPACE || (code >= VK_LEFT && code <= VK_DOWN);

// Returns { command }, { fullscreen: true }, { mute: true }, { volume: -1 or 1 }, { start } for
// Enter and Space, which start a game between games (the keys people try first) and are keys in
// one, { key, scrolls } or null.
export function keyAction(event) {
  const code = event.keyCode;
  if (!code || event.metaKey) return null;
  const row = SHORTCUTS.find((candidate) => matches(candidate, event));
  switch (row?.kind) {
    case 'command':
      return {command: row.code};
    case 'fullscreen':
      return {fullscreen: true};
    case 'mute':
      return {mute: true};
    case 'volume_down':
      return {volume: -1};
    case 'volume_up':
      return {volume: 1};
    case 'steer':
      return {key: row.code, scrolls: true};
    default:
      break;
  }
  if (event.altKey || code === VK_F10) return null;
  if ((code === VK_RETURN || code === VK_SPACE) && !event.ctrlKey) return {start: code};
  return {key: code, scrolls: scrolls(code)};
}
