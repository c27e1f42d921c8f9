// The page: loads the game, hands it the browser's events through the core's entry points and
// gives it time, pictures, sound, dialogs and the high-score table.
//
// With ?clock=MS the page runs on a virtual clock that starts at MS and that only
// window.glomperTest moves (tick, wait), so that a test can step the game exactly as the script
// runner does; without it the page is the game on the real clock.
import {ansiToText, textToAnsi} from './ansi.js';
import {PageAudio} from './audio.js';
import {CoreCalls, GameTimer} from './core_calls.js';
import {Dialogs} from './dialogs.js';
import createGlomper from './glomper.js';
import {keyAction} from './keys.js';
import {MenuBar} from './menu.js';
import {EFFECT_FILES, MUSIC_FILES} from './resources.js';
import {ScoreStorage} from './score_storage.js';
import {Screen} from './screen.js';

const MEDIA_FOLDER = 'media/';
const ICON_URL = 'glomper.ico';
const EXIT_OUTCOME = 1;

const element = (id) => document.getElementById(id);

function fetchBytes(url) {
  return fetch(url)
      .then((response) => (response.ok ? response.arrayBuffer() : null))
      .then((buffer) => buffer && new Uint8Array(buffer))
      .catch(() => null);
}

// The music is the MIDI pieces rendered at build time, under the same names as Ogg Vorbis. It is
// fetched once the game runs, so that it does not hold up the first frame.
const musicUrl = (name) => MEDIA_FOLDER + name.replace(/\.mid$/i, '.ogg');

const params = new URLSearchParams(location.search);
const virtualClock = params.has('clock');
let clock = Number(params.get('clock')) >>> 0;

const effects = new Map(EFFECT_FILES.map((name) => [name, fetchBytes(MEDIA_FOLDER + name)]));
let fetchMusic;
const gameRunning = new Promise((resolve) => {
  fetchMusic = resolve;
});
const music = new Map(
    MUSIC_FILES.map((name) => [name, gameRunning.then(() => fetchBytes(musicUrl(name)))]),
);

const screen = new Screen(element('stage'), element('screen'));
const dialogs = new Dialogs(ICON_URL);
const audio = new PageAudio(new Map([...effects, ...music]), () => deliver('web_music_ended'));
let calls = null;
let timer = null;
let storage = null;
let tableFile = null;
// The table the game holds, as it last read or saved it.
let heldTable = null;
let menuBar = null;

const host = {
  tickCount: () => (virtualClock ? clock : performance.timeOrigin + performance.now()),
  sleep(ms) {
    if (virtualClock) {
      clock = (clock + ms) >>> 0;
      return Promise.resolve();
    }
    return new Promise((resolve) => setTimeout(resolve, ms));
  },
  present: (rgba, width, height, clientWidth, clientHeight) =>
      screen.present(rgba, width, height, clientWidth, clientHeight),
  openMusic: (name) => audio.openMusic(name),
  playMusic: (deviceId) => audio.playMusic(deviceId),
  closeMusic: (deviceId) => audio.closeMusic(deviceId),
  playEffect: (name) => audio.playEffect(name),
  showVersionBox: (text) => dialogs.showVersionBox(ansiToText(text)),
  showAboutBox: () => dialogs.showAboutBox(),
  // The timer stops around the dialog, so that no tick waits behind it.
  async askHighScoreName(shown) {
    const wasRunning = timer.running;
    timer.stop();
    const typed = await dialogs.askHighScoreName(ansiToText(shown));
    if (wasRunning) timer.start();
    return textToAnsi(typed);
  },
  readTable() {
    const found = storage.load();
    if (found && found.bytes) holdTable(found.bytes);
    return found;
  },
  keepTable(bytes) {
    holdTable(bytes);
    return storage.store(bytes);
  },
  tellProblem: (text) => showProblem(new TextDecoder().decode(text)),
};

// Runs an entry point of the game after the ones before it.
function deliver(name, ...args) {
  if (!calls) return Promise.resolve(undefined);
  return calls.call(name, ...args);
}

function holdTable(bytes) {
  heldTable = bytes;
  element('download-table').disabled = false;
}

// What the game tells of a problem stays on the page until the next one.
function showProblem(text) {
  const notice = element('problem');
  notice.textContent = text;
  notice.hidden = false;
}

function tick() {
  return deliver('web_tick');
}

async function runCommand(command) {
  if ((await deliver('web_menu_command', command)) === EXIT_OUTCOME) end();
}

// Exit: the game stops, and the page says so.
function end() {
  window.removeEventListener('keydown', onKeyDown);
  window.removeEventListener('pointerdown', startSound, true);
  timer.stop();
  calls.close();
  audio.close();
  document.documentElement.dataset.glomper = 'ended';
  element('screen').hidden = true;
  element('ended').hidden = false;
  for (const button of document.querySelectorAll('#menu-bar button')) button.disabled = true;
}

function focusGame() {
  element('screen').focus({preventScroll: true});
}

// Browsers allow sound from the first key press or click on.
function startSound() {
  if (audio.started) return;
  audio.start();
  element('sound-notice').hidden = true;
}

function onKeyDown(event) {
  startSound();
  if (dialogs.anyOpen() || menuBar.anyOpen || event.target instanceof HTMLInputElement) return;
  const action = keyAction(event);
  if (!action) return;
  if (action.fullscreen) {
    event.preventDefault();
    screen.toggleFullscreen();
  } else if (action.command) {
    event.preventDefault();
    runCommand(action.command);
  } else {
    if (action.scrolls) event.preventDefault();
    deliver('web_key_down', action.key);
  }
}

function onResize() {
  if (screen.fit()) {
    deliver('web_client_resized', screen.clientWidth, screen.clientHeight);
    deliver('web_paint');
  }
}

function downloadTable() {
  if (!heldTable) return;
  const link = document.createElement('a');
  link.href = URL.createObjectURL(new Blob([heldTable], {type: 'application/octet-stream'}));
  link.download = tableFile;
  link.click();
  URL.revokeObjectURL(link.href);
}

// A table from another build: kept, and read as the game reads its file, at a fresh start.
async function loadTable(event) {
  const [file] = event.target.files;
  if (!file) return;
  const bytes = new Uint8Array(await file.slice(0, storage.fileSize).arrayBuffer());
  const reason = storage.store(storage.wholeTable(bytes));
  if (reason === null) {
    location.reload();
  } else {
    showProblem(`The table could not be loaded (${reason}).`);
  }
}

function exposeTestHooks(period) {
  window.glomperTest = {
    // N timer ticks, each after the clock has moved on by the period, as the script runner's.
    async tick(count = 1) {
      for (let i = 0; i < count; i += 1) {
        clock = (clock + period) >>> 0;
        await tick();
      }
    },
    wait(ms) {
      clock = (clock + ms) >>> 0;
    },
    clock: () => clock,
    clientSize: () => [screen.clientWidth, screen.clientHeight],
    soundName: (buffer) => audio.nameOf(buffer),
    sounds: () => [...audio.buffers.keys()],
  };
}

async function start() {
  const [module, effectBytes] = await Promise.all([
    createGlomper({host}),
    Promise.all([...effects].map(([name, bytes]) => bytes.then((found) => [name, found]))),
  ]);
  // The game opens its media by name in its current folder.
  for (const [name, bytes] of effectBytes) {
    if (bytes) module.FS.writeFile(name, bytes);
  }
  tableFile = module.UTF8ToString(module._web_high_score_file());
  storage = new ScoreStorage(module._web_high_score_file_size());

  calls = new CoreCalls(module);
  const period = module._web_tick_period();
  timer = new GameTimer(calls, period);
  menuBar = new MenuBar(element('menu-bar'), runCommand, focusGame);
  await deliver('web_init');
  screen.fit();
  await deliver('web_client_resized', screen.clientWidth, screen.clientHeight);
  new ResizeObserver(onResize).observe(element('stage'));

  window.addEventListener('keydown', onKeyDown);
  window.addEventListener('pointerdown', startSound, true);
  window.addEventListener('blur', () => deliver('web_activation_changed', 0));
  window.addEventListener('focus', () => deliver('web_activation_changed', 1));
  document.addEventListener(
      'visibilitychange',
      () => deliver('web_activation_changed', document.hidden ? 0 : 1),
  );
  element('fullscreen').addEventListener('click', () => {
    screen.toggleFullscreen();
    focusGame();
  });
  element('download-table').addEventListener('click', downloadTable);
  element('load-table').addEventListener('change', loadTable);

  if (virtualClock) {
    exposeTestHooks(period);
  } else {
    timer.start();
  }
  fetchMusic();
  focusGame();
  document.documentElement.dataset.glomper = 'running';
}

start();
