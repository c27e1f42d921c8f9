// The browser's gamepads, in the standard mapping, as the desktop program takes its
// controllers: the d-pad and the left stick steer as the arrow keys, Start or the right face
// button pauses and resumes, the bottom face button starts a game between games, Back mutes.
// In the name box a pad enters the name: the d-pad or the stick turns the last letter (up and
// down) and adds one (right), the right face button or left deletes the last, the bottom button
// or Start confirms.
// Pads are read once an animation frame, and only while one is connected; a pad connected in the
// middle of a game works from then on.
import {STEER_KEYS} from './keys.js';

const BUTTON_SOUTH = 0;
const BUTTON_EAST = 1;
const BUTTON_BACK = 8;
const BUTTON_START = 9;
const DPAD = {12: 'up', 13: 'down', 14: 'left', 15: 'right'};
// How far the stick leans before it steers.
const STICK_DEAD_ZONE = 0.5;

export function stickDirection(x, y) {
  if (Math.abs(x) < STICK_DEAD_ZONE && Math.abs(y) < STICK_DEAD_ZONE) return null;
  if (Math.abs(x) >= Math.abs(y)) return x < 0 ? 'left' : 'right';
  return y < 0 ? 'up' : 'down';
}

export class Gamepads {
  // `onKey(code)` gives the game a key; `onPause()`, `onStart()` (a game, if none is running)
  // and `onMute()` act for the buttons; `nameEntry.edit(action)` edits the name while
  // `nameEntry.active()`.
  constructor({onKey, onPause, onStart, onMute, nameEntry}) {
    this.actions = {onKey, onPause, onStart, onMute};
    this.nameEntry = nameEntry;
    // By pad index: the buttons held and the stick's direction at the last reading.
    this.last = new Map();
    this.polling = false;
    window.addEventListener('gamepadconnected', () => this.startPolling());
    if (this.pads().length > 0) this.startPolling();
  }

  pads() {
    return [...(navigator.getGamepads?.() ?? [])].filter((pad) => pad && pad.connected);
  }

  startPolling() {
    if (this.polling) return;
    this.polling = true;
    const poll = () => {
      const pads = this.pads();
      for (const pad of pads) this.read(pad);
      this.polling = pads.length > 0;
      if (this.polling) requestAnimationFrame(poll);
    };
    requestAnimationFrame(poll);
  }

  // Acts on what changed since the last reading: a button going down, the stick leaning anew.
  read(pad) {
    const before = this.last.get(pad.index) ?? {held: new Set(), stick: null};
    const held = new Set();
    pad.buttons.forEach((button, index) => {
      if (button.pressed) held.add(index);
    });
    const pressed = (index) => held.has(index) && !before.held.has(index);
    const directions = Object.entries(DPAD)
                           .filter(([index]) => pressed(Number(index)))
                           .map(([, direction]) => direction);
    const stick = stickDirection(pad.axes[0] ?? 0, pad.axes[1] ?? 0);
    if (stick && stick !== before.stick) directions.push(stick);
    this.last.set(pad.index, {held, stick});
    if (this.nameEntry.active()) {
      this.enterName(directions, pressed);
      return;
    }
    const {onKey, onPause, onStart, onMute} = this.actions;
    for (const direction of directions) onKey(STEER_KEYS[direction]);
    if (pressed(BUTTON_START) || pressed(BUTTON_EAST)) onPause();
    if (pressed(BUTTON_SOUTH)) onStart();
    if (pressed(BUTTON_BACK)) onMute();
  }

  enterName(directions, pressed) {
    const {edit} = this.nameEntry;
    for (const direction of directions) edit(direction === 'left' ? 'delete' : direction);
    if (pressed(BUTTON_EAST)) edit('delete');
    if (pressed(BUTTON_SOUTH) || pressed(BUTTON_START)) edit('confirm');
  }
}
