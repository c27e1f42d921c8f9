// What a key going down means to the page: a menu shortcut (the desktop program's keys),
// fullscreen, or a key for the game by its Windows virtual-key code, which a browser's keyCode
// is. Keys held with Alt, and F10, are system keys to Windows and never reach the game; keys
// with the platform's command key are left to the browser.
import {COMMANDS} from './resources.js';

const VK_PAUSE = 19;
const VK_SPACE = 32;
const VK_LEFT = 37;
const VK_DOWN = 40;
const VK_P = 80;
const VK_Q = 81;
const VK_M = 77;
const VK_F1 = 112;
const VK_F2 = 113;
const VK_F10 = 121;
const VK_F11 = 122;

// Shortcut labels by command, for the menu.
export const SHORTCUT_LABELS = {
  [COMMANDS.CMD_NEW_GAME]: 'F2',
  [COMMANDS.CMD_PAUSE_GAME]: 'P',
  [COMMANDS.CMD_EXIT]: 'Ctrl+Q',
  [COMMANDS.CMD_ABOUT]: 'F1',
};

function noModifier(event) {
  return !event.ctrlKey && !event.altKey && !event.metaKey;
}

// Returns { command }, { fullscreen: true }, { mute: true }, { key, scrolls } or null.
export function keyAction(event) {
  const code = event.keyCode;
  if (event.altKey || event.metaKey || code === VK_F10) return null;
  if (code === VK_F11 && noModifier(event)) return {fullscreen: true};
  if (code === VK_F2 && noModifier(event)) return {command: COMMANDS.CMD_NEW_GAME};
  if ((code === VK_P || code === VK_PAUSE) && noModifier(event)) {
    return {command: COMMANDS.CMD_PAUSE_GAME};
  }
  if (code === VK_M && noModifier(event) && !event.shiftKey) return {mute: true};
  if (code === VK_F1 && noModifier(event)) return {command: COMMANDS.CMD_ABOUT};
  if (code === VK_Q && event.ctrlKey && !event.shiftKey) return {command: COMMANDS.CMD_EXIT};
  if (!code) return null;
  // Arrows and space would scroll the page or press a button.
  const scrolls = code === VK_SPACE || (code >= VK_LEFT && code <= VK_DOWN);
  return {key: code, scrolls};
}
