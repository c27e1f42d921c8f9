// The touch controls: a direction pad, New Game and Pause Game buttons, and swipes on the
// picture. A pad button steers as the arrow key of its direction does, the moment the finger
// lands on it or slides onto it from another; a swipe steers as the arrow key of its main direction, once it has gone far enough,
// and again each time it turns. The buttons also work by keyboard and assistive technology,
// which click them without a pointer.
import {STEER_KEYS} from './keys.js';

// How far a finger moves, in CSS pixels, before it counts as a swipe.
const SWIPE_DISTANCE = 24;

// The controls show on a device whose main pointer is a finger, as index.html has marked it
// before the first paint.
export function isTouchDevice() {
  return document.documentElement.classList.contains('touch');
}

// The arrow key of a movement's main direction.
export function swipeKey(dx, dy) {
  if (Math.abs(dx) >= Math.abs(dy)) return dx < 0 ? STEER_KEYS.left : STEER_KEYS.right;
  return dy < 0 ? STEER_KEYS.up : STEER_KEYS.down;
}

// A finger presses a button when it lifts: a browser makes no click of a tap that follows
// another touch closely (it waits to see a double tap). A mouse, a key or assistive technology
// clicks.
function onPress(button, run) {
  button.addEventListener('pointerup', (event) => {
    if (event.pointerType === 'mouse') return;
    event.preventDefault();
    run();
  });
  button.addEventListener('click', (event) => {
    if (event.pointerType !== 'touch' && event.pointerType !== 'pen') run();
  });
}

export class TouchControls {
  // `controls` holds the pad and the command buttons, `surface` is where swipes steer;
  // `onKey(code)` gives the game a key, `onNewGame()` and `onPause()` run the commands.
  constructor(controls, surface, {onKey, onNewGame, onPause}) {
    for (const button of controls.querySelectorAll('[data-direction]')) {
      const key = STEER_KEYS[button.dataset.direction];
      button.addEventListener('click', (event) => {
        if (event.detail === 0) onKey(key);
      });
    }
    this.watchPad(controls.querySelector('#direction-pad'), onKey);
    onPress(controls.querySelector('#touch-new-game'), onNewGame);
    onPress(controls.querySelector('#touch-pause'), onPause);
    this.watchSwipes(surface, onKey);
  }

  // By finger: the direction under it, each time it changes.
  watchPad(pad, onKey) {
    const under = new Map();
    const steer = (event) => {
      const button = document.elementFromPoint(event.clientX, event.clientY)?.closest('[data-direction]');
      const direction = button && pad.contains(button) ? button.dataset.direction : null;
      if (direction === under.get(event.pointerId)) return;
      under.set(event.pointerId, direction);
      if (direction) onKey(STEER_KEYS[direction]);
    };
    pad.addEventListener('pointerdown', (event) => {
      if (!event.target.closest('[data-direction]')) return;
      event.preventDefault();
      under.delete(event.pointerId);
      steer(event);
    });
    pad.addEventListener('pointermove', (event) => {
      if (under.has(event.pointerId)) steer(event);
    });
    const end = (event) => under.delete(event.pointerId);
    pad.addEventListener('pointerup', end);
    pad.addEventListener('pointercancel', end);
  }

  watchSwipes(surface, onKey) {
    const swipes = new Map();
    surface.addEventListener('pointerdown', (event) => {
      if (event.pointerType === 'mouse') return;
      swipes.set(event.pointerId, {x: event.clientX, y: event.clientY, key: null});
    });
    surface.addEventListener('pointermove', (event) => {
      const swipe = swipes.get(event.pointerId);
      if (!swipe) return;
      const dx = event.clientX - swipe.x;
      const dy = event.clientY - swipe.y;
      if (Math.hypot(dx, dy) < SWIPE_DISTANCE) return;
      const key = swipeKey(dx, dy);
      // From here on a turn of the finger is measured afresh.
      swipe.x = event.clientX;
      swipe.y = event.clientY;
      if (key === swipe.key) return;
      swipe.key = key;
      onKey(key);
    });
    const end = (event) => swipes.delete(event.pointerId);
    surface.addEventListener('pointerup', end);
    surface.addEventListener('pointercancel', end);
  }
}
