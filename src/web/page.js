// The page: loads the game, hands it the browser's events through the core's entry points and
// gives it time, pictures, sound, dialogs and the high-score table.
//
// With ?clock=MS the page runs on a virtual clock that starts at MS and that only
// window.glomperTest moves (tick, wait), so that a test can step the game exactly as the script
// runner does, what the game waits for passing at once (or in its real time with &waits=real);
// without it the page is the game on the real clock.
import {ansiToText, textToAnsi} from './ansi.js';
import {PageAudio} from './audio.js';
import {Dialogs} from './dialogs.js';
import {GameLoop} from './game_loop.js';
import createGlomper from './glomper.js';
import {KeptGame} from './kept_game.js';
import {keyAction} from './keys.js';
import {MenuBar} from './menu.js';
import {EFFECT_LENGTHS} from './effect_lengths.js';
import {Gamepads} from './gamepad.js';
import {COMMANDS, EFFECT_FILES, MUSIC_FILES} from './resources.js';
import {digitRow, LINK_PREFIX, ReplayWatch} from './replays.js';
import {ScoreStorage} from './score_storage.js';
import {keepSetting, readSetting, SETTINGS} from './settings.js';
import {PHONE_SMALLEST_SHARE, Screen, SMALLEST_SHARE} from './screen.js';
import {isTouchDevice, TouchControls} from './touch.js';
import {takeWaitingBuild, watchUpdates} from './updates.js';

const MEDIA_FOLDER = 'media/';
const VOLUME_STEP = 0.1;
const ICON_URL = 'glomper.ico';
const EXIT_OUTCOME = 1;
// The events a browser counts as a user's gesture, for starting sound.
const GESTURES = ['pointerdown', 'pointerup', 'touchend', 'click'];

const element = (id) => document.getElementById(id);

function fetchBytes(url) {
  return fetch(url)
      .then((response) => (response.ok ? response.arrayBuffer() : null))
      .then((buffer) => buffer && new Uint8Array(buffer))
      .catch(() => null);
}

// The media as the game names them, compressed at build time into Ogg Vorbis under the same
// stems: the effects from their WAV files, the music played from its MIDI files.
const mediaUrl = (name) => MEDIA_FOLDER + name.replace(/\.[^.]*$/, '.ogg');

const params = new URLSearchParams(location.search);
const virtualClock = params.has('clock');
const realWaits = params.get('waits') === 'real';
let clock = Number(params.get('clock')) >>> 0;
// Added to the browser's clock from a kept game's on, so that its clock goes on from where it was.
let clockOffset = 0;

// The effects are fetched once the first frame has shown, so that they never hold it up.
let firstFrameShown;
const effectsWanted = new Promise((resolve) => {
  firstFrameShown = resolve;
});
const effects = new Map(
    EFFECT_FILES.map((name) => [name, effectsWanted.then(() => fetchBytes(mediaUrl(name)))]));

const screen = new Screen(element('room'), element('screen'), element('game'), () => firstFrameShown(),
    isTouchDevice() ? PHONE_SMALLEST_SHARE : SMALLEST_SHARE);
// Placed before the first paint, so that nothing moves once it has shown.
screen.fit();
const dialogs = new Dialogs(ICON_URL, {onInformation: holdStill, onClosed: focusGame});
const audio = new PageAudio({
  effectBytes: (name) => effects.get(name),
  musicUrl: mediaUrl,
  effectNames: EFFECT_FILES,
  musicNames: MUSIC_FILES,
  // While a replay plays, its own calls stand for the end of its music.
  onMusicEnded: () => replays?.active || deliver('web_music_ended'),
  muted: readSetting(SETTINGS.muted),
  volume: readSetting(SETTINGS.volume),
});
let game = null;
let storage = null;
let tableFile = null;
let nameLength = 0;
// The table the game holds, as it last read or saved it.
let heldTable = null;
let keptGame = null;
let menuBar = null;
let replays = null;
// While an information box is open the game holds still: no tick is delivered.
let held = false;

const host = {
  tickCount: () =>
      (virtualClock ? clock : (performance.timeOrigin + performance.now() + clockOffset) >>> 0),
  present(rgba, width, height, clientWidth, clientHeight, areas) {
    screen.present(rgba, width, height, clientWidth, clientHeight, areas);
    describeScreen();
  },
  openMusic: (name) => audio.openMusic(name),
  playMusic: (deviceId) => audio.playMusic(deviceId),
  closeMusic: (deviceId) => audio.closeMusic(deviceId),
  playEffect: (name) => audio.playEffect(name),
  effectLength: (name) => EFFECT_LENGTHS[name] ?? 0,
  showVersionBox: (text) => dialogs.showVersionBox(ansiToText(text)),
  showAboutBox: (heading) => dialogs.showAboutBox(ansiToText(heading)),
  readTable() {
    const found = storage.load();
    if (found?.damaged) {
      tellDamagedTable(found.damaged);
      return null;
    }
    if (found && found.bytes) holdTable(found.bytes);
    return found;
  },
  keepTable(bytes) {
    holdTable(bytes);
    return storage.store(bytes);
  },
  tellProblem: (text) => showProblem(new TextDecoder().decode(text)),
  readRowReplays: () => KeptGame.readRowReplays(),
  // A replay not kept loses only itself: the table's own problem, if any, stays the one shown.
  keepRowReplays(bytes) {
    const reason = KeptGame.keepRowReplays(bytes);
    if (reason) console.warn(`The replay of the new high score was not kept (${reason}).`);
  },
};

// Runs an entry point of the game, now or after what the game waits for.
function deliver(name, ...args) {
  if (!game) return Promise.resolve(undefined);
  return game.deliver(name, ...args);
}

// The picture in words: the whole text describes the canvas; its first line, which changes only
// when what is shown does, is announced. Asked for after the call that drew, once a picture.
//
// The announcement speaks when the player has acted since the last one, or a game is or was in
// progress: not while the page idles on the attract screens, which take turns by themselves. It
// empties itself after a while, so that the text is in the page once, as the picture's
// description.
const NEWS_SHOWN_MS = 3000;
let describing = false;
let headlineShown = null;
let wasInProgress = false;
let playerActed = false;
let newsTimer = null;
function describeScreen() {
  if (describing) return;
  describing = true;
  queueMicrotask(() => {
    describing = false;
    if (!game || game.closed) return;
    const words = game.module.UTF8ToString(game.call('web_screen_text'));
    const inProgress = game.call('web_game_in_progress');
    const [headline] = words.split('\n');
    // The page changes only when the words do: most pictures say what the one before said.
    setText(element('screen-text'), words.replace('\n', ' '));
    // Hidden, it keeps its room, so that nothing moves.
    element('start-hint').style.visibility = inProgress === 1 ? 'hidden' : 'visible';
    if (headline !== headlineShown) {
      if (headlineShown !== null && (playerActed || inProgress === 1 || wasInProgress)) announce(headline);
      headlineShown = headline;
      playerActed = false;
    }
    wasInProgress = inProgress === 1;
  });
}

function announce(headline) {
  const news = element('screen-news');
  news.textContent = headline;
  clearTimeout(newsTimer);
  newsTimer = setTimeout(() => {
    news.textContent = '';
  }, NEWS_SHOWN_MS);
}

function setText(target, text) {
  if (target.textContent !== text) target.textContent = text;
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
  if (held) return Promise.resolve();
  if (replays.active) {
    replays.period();
    return Promise.resolve();
  }
  return game.tick();
}

// The timer stops while a box is open and goes on when it closes; a tick already waiting is
// dropped, as the timer drops it.
function holdStill(hold) {
  held = hold;
  if (!game || virtualClock || replays.active) return;
  if (hold) {
    game.stop();
  } else {
    game.start();
  }
}

async function runCommand(command) {
  // A command is the page's game's: the replay gives way to it.
  replays.stop();
  if ((await deliver('web_menu_command', command)) === EXIT_OUTCOME) end();
}

// Exit: the game stops, and the page says so.
function end() {
  window.removeEventListener('keydown', onKeyDown);
  for (const gesture of GESTURES) window.removeEventListener(gesture, startSound, true);
  game.close();
  audio.close();
  document.documentElement.dataset.glomper = 'ended';
  element('screen').hidden = true;
  element('ended').hidden = false;
  for (const button of document.querySelectorAll('#menu-bar button')) button.disabled = true;
}

function focusGame() {
  element('screen').focus({preventScroll: true});
}

// Browsers allow sound from the first key press, click or touch on; each gesture resumes a
// context that has not started running.
function startSound() {
  playerActed = true;
  audio.gesture();
  // Hidden, it keeps its room, so that nothing moves.
  element('sound-notice').style.visibility = 'hidden';
}

// M, the button or the pad: sound off or on, remembered for the next visit.
function toggleMute() {
  const muted = !audio.muted;
  audio.setMuted(muted);
  showMuted();
  keepSetting(SETTINGS.muted, muted);
}

// - and +: louder or softer, remembered for the next visit.
function changeVolume(step) {
  audio.setVolume(Math.round((audio.volume + step * VOLUME_STEP) * 10) / 10);
  keepSetting(SETTINGS.volume, audio.volume);
}

// The mute button shows the remembered setting.
function showMuted() {
  element('mute').setAttribute('aria-pressed', String(audio.muted));
  element('mute').textContent = audio.muted ? 'Unmute' : 'Mute';
}

function onKeyDown(event) {
  startSound();
  if (dialogs.anyOpen() || menuBar.hasKeys || event.target instanceof HTMLInputElement) return;
  if (replays.active && replays.key(event)) {
    event.preventDefault();
    return;
  }
  const action = keyAction(event);
  if (!action) return;
  if (replays.active && !action.fullscreen && !action.mute && !action.volume) return;
  if (watchRowByKey(event)) {
    event.preventDefault();
    return;
  }
  if (action.fullscreen) {
    event.preventDefault();
    screen.toggleFullscreen();
  } else if (action.mute) {
    event.preventDefault();
    toggleMute();
  } else if (action.volume) {
    event.preventDefault();
    changeVolume(action.volume);
  } else if (action.command) {
    event.preventDefault();
    runCommand(action.command);
  } else if (action.start) {
    // A focused button takes Enter and Space as its own.
    if (event.target instanceof HTMLButtonElement) return;
    event.preventDefault();
    deliver('web_start_key', action.start);
  } else {
    if (action.scrolls) event.preventDefault();
    deliver('web_key_down', action.key);
  }
}

function onResize() {
  if (!screen.fit()) return;
  if (replays.active) {
    replays.resized(screen.clientWidth, screen.clientHeight);
  } else {
    deliver('web_client_resized', screen.clientWidth, screen.clientHeight);
    deliver('web_paint');
  }
}

// Between games a digit watches that row of the table (0 the tenth), or says it has no replay.
function watchRowByKey(event) {
  const row = digitRow(event, replays.rows());
  if (row < 0 || game.waiting !== 'none' || game.call('web_game_in_progress') === 1) return false;
  if (!replays.watchRow(row)) showReplayMessage(`Row ${row + 1} of the table has no replay.`);
  return true;
}

// A click or a tap on a row of the table with a replay watches it; elsewhere, or on a row
// without one, it starts a game between games, as Enter does.
function onPictureClick(event) {
  if (replays.active) return;
  const bounds = element('screen').getBoundingClientRect();
  const row = game.waiting === 'none' ?
      game.call('web_scores_row_at', Math.floor(event.clientY - bounds.top),
          Math.floor(bounds.height)) :
      -1;
  if (row >= 0 && replays.watchRow(row)) return;
  deliver('web_start_between_games');
}

async function openReplayFile(event) {
  const [file] = event.target.files;
  // The same file may be chosen again.
  event.target.value = '';
  if (!file) return;
  if (file.size > replays.maxBytes) {
    replays.refuse(file.name, `it is larger than any replay (${file.size} bytes)`);
    return;
  }
  replays.watchBytes(new Uint8Array(await file.arrayBuffer()), file.name);
}

// The replay a link's fragment holds, watched once the page has opened or the fragment changes.
function watchLinkedReplay() {
  if (location.hash.startsWith(LINK_PREFIX)) replays.watchLink(location.hash.slice(LINK_PREFIX.length));
}

// Hidden when empty, so that it takes no room.
function showReplayMessage(text) {
  element('replay-message').textContent = text;
  element('replay-message').hidden = !text;
}

// Once a replay stops, the page's game takes up the room as it now is and goes on.
function replayStopped() {
  deliver('web_client_resized', screen.clientWidth, screen.clientHeight);
  deliver('web_activation_changed', document.hasFocus() ? 1 : 0);
  deliver('web_paint');
  if (!virtualClock && !held) game.start();
  focusGame();
}

// A new device pixel ratio (browser zoom, another monitor) may leave the room's CSS size as it is.
function watchPixelRatio(onChange) {
  const query = matchMedia(`(resolution: ${window.devicePixelRatio}dppx)`);
  query.addEventListener('change', () => {
    onChange();
    watchPixelRatio(onChange);
  }, {once: true});
}

function downloadTable() {
  if (!heldTable) return;
  const link = document.createElement('a');
  link.href = URL.createObjectURL(new Blob([heldTable], {type: 'application/octet-stream'}));
  link.download = tableFile;
  link.click();
  URL.revokeObjectURL(link.href);
}

// A table from another build or machine: only a file of a table's size, shown first, replaces
// the table, and the game takes it up at once.
async function loadTable(event) {
  const [file] = event.target.files;
  // The same file may be chosen again.
  event.target.value = '';
  if (!file) return;
  if (file.size !== storage.fileSize) {
    showTableMessage(`${file.name} is not a high-score table: it holds ${file.size} bytes, a ` +
        `table ${storage.fileSize}. The table stays as it was.`);
    return;
  }
  const bytes = new Uint8Array(await file.arrayBuffer());
  if (!(await dialogs.confirmTable(fileRows(bytes)))) {
    showTableMessage('The table stays as it was.');
    return;
  }
  const reason = storage.store(bytes);
  if (reason !== null) {
    showTableMessage(`The table could not be loaded (${reason}). The table stays as it was.`);
    return;
  }
  await deliver('web_table_changed');
  showTableMessage(`The table from ${file.name} replaced the high scores.`);
}

// A table file's rows as {name, score}, read by the game as it reads the file. These calls touch
// nothing of the game's, so they need not wait their turn.
function fileRows(bytes) {
  const read = (name, returns, row) =>
    game.module.ccall(name, returns, ['array', 'number'], [bytes, row]);
  return Array.from({length: game.module._web_high_score_rows()}, (_, row) => ({
    name: read('web_file_row_name', 'string', row),
    score: read('web_file_row_score', 'number', row) >>> 0,
  }));
}

// Told once: the entry has gone from the table's key, so the next reading finds no table.
function tellDamagedTable({key, reason}) {
  showTableMessage(key ?
      `The high-score table kept in this browser was damaged. It is kept aside, as ${key} in ` +
          'its storage, and the game starts with its own table.' :
      `The high-score table kept in this browser is damaged and could not be kept aside (${
          reason}): the next name saved replaces it. The game starts with its own table.`);
}

function showTableMessage(text) {
  element('table-message').textContent = text;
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
    pictureData: () => screen.pictureData(),
    layout: () => screen.layout,
    soundName: (buffer) => audio.nameOf(buffer),
    sounds: () => [...audio.buffers.keys()],
    audio: () => audio,
    replays: () => replays,
  };
}

// The game's code did not come, or not whole: the page says so, with a way to try again.
function tellLoadFailed() {
  element('screen').hidden = true;
  element('load-failed').hidden = false;
  element('retry').addEventListener('click', () => location.reload());
  element('retry').focus();
  document.documentElement.dataset.glomper = 'failed';
}

// A new build has arrived: the page says so, and the player may take it at once.
function tellUpdate() {
  element('update-notice').hidden = false;
}

// The game kept when the page was last put away, paused where it was, its clock going on.
function takeUpKeptGame() {
  const taken = keptGame.takeUp();
  if (taken === null) return;
  if (virtualClock) {
    clock = taken;
  } else {
    clockOffset = (clockOffset + taken - host.tickCount()) >>> 0;
  }
  game.settle(game.call('web_waits'));
}

async function start() {
  // The first frame waits for the game's code alone: the media follow it.
  const module = await createGlomper({host}).catch(() => {
    tellLoadFailed();
    return null;
  });
  if (!module) return;
  // Once the game's code has come, no answer of the old build's worker is left half read, and a
  // new build can take over before the game starts.
  if (await takeWaitingBuild()) return;
  tableFile = module.UTF8ToString(module._web_high_score_file());
  storage = new ScoreStorage(module._web_high_score_file_size());
  nameLength = module._web_high_score_name_length();

  const period = module._web_tick_period();
  game = new GameLoop(module, {
    period,
    clock: {
      waitsInRealTime: !virtualClock || realWaits,
      pass: (ms) => {
        clock = (clock + ms) >>> 0;
      },
    },
    playEffect: (name) => {
      audio.playEffect(name);
      return EFFECT_LENGTHS[name] ?? 0;
    },
    askName: async (shown) =>
      textToAnsi(await dialogs.askHighScoreName(ansiToText(shown), nameLength)),
  });
  menuBar = new MenuBar(element('menu-bar'), runCommand, focusGame);
  replays = new ReplayWatch(module, {
    band: element('replay-band'),
    audio,
    period,
    realTime: !virtualClock,
    onStart: () => {
      game.stop();
      showReplayMessage('');
    },
    onStop: replayStopped,
    tell: showReplayMessage,
  });
  await deliver('web_init');
  screen.fit();
  await deliver('web_client_resized', screen.clientWidth, screen.clientHeight);
  keptGame = new KeptGame(module, {clock: host.tickCount, tell: showProblem});
  takeUpKeptGame();
  new ResizeObserver(onResize).observe(element('room'));
  watchPixelRatio(onResize);

  window.addEventListener('keydown', onKeyDown);
  for (const gesture of GESTURES) window.addEventListener(gesture, startSound, true);
  // While a replay plays its own calls stand for the focus; the page's game is told it after.
  window.addEventListener('blur', () => replays.active || deliver('web_activation_changed', 0));
  window.addEventListener('focus', () => replays.active || deliver('web_activation_changed', 1));
  // A hidden page may be ended without another event: the game in progress is kept at once.
  window.addEventListener('pagehide', () => keptGame.keep());
  document.addEventListener('visibilitychange', () => {
    if (document.hidden) keptGame.keep();
    audio.setHidden(document.hidden);
    if (!replays.active) deliver('web_activation_changed', document.hidden ? 0 : 1);
  });
  showMuted();
  new TouchControls(element('touch-controls'), element('room'), {
    onKey: (key) => deliver('web_key_down', key),
    onNewGame: () => runCommand(COMMANDS.CMD_NEW_GAME).then(focusGame),
    onPause: () => runCommand(COMMANDS.CMD_PAUSE_GAME).then(focusGame),
  });
  new Gamepads({
    onKey: (key) => deliver('web_key_down', key),
    onPause: () => runCommand(COMMANDS.CMD_PAUSE_GAME),
    onStart: () => deliver('web_start_between_games'),
    onMute: toggleMute,
    nameEntry: {active: () => dialogs.enteringName, edit: (action) => dialogs.padInName(action)},
  });
  element('mute').addEventListener('click', () => {
    toggleMute();
    focusGame();
  });
  element('fullscreen').addEventListener('click', () => {
    screen.toggleFullscreen();
    focusGame();
  });
  element('screen').addEventListener('click', onPictureClick);
  element('open-replay').addEventListener('change', openReplayFile);
  element('open-replay-button').addEventListener('click', () => element('open-replay').click());
  element('save-replay').addEventListener('click', () => replays.saveFile());
  element('copy-replay-link').addEventListener('click',
      async () => showReplayMessage(await replays.copyLink()));
  element('stop-replay').addEventListener('click', () => replays.stop());
  window.addEventListener('hashchange', watchLinkedReplay);
  element('download-table').addEventListener('click', downloadTable);
  element('load-table').addEventListener('change', loadTable);
  element('load-table-button').addEventListener('click', () => element('load-table').click());
  // Another tab of the site saved a table: the game takes it up before it saves one of its own,
  // so that no tab's score is lost.
  window.addEventListener('storage', (event) => {
    if (storage.isTableKey(event.key)) deliver('web_table_changed');
  });

  if (virtualClock) {
    exposeTestHooks(period);
  } else {
    // The first picture at once, not a period after the game has started.
    game.start();
    game.tick();
  }
  watchLinkedReplay();
  focusGame();
  document.documentElement.dataset.glomper = 'running';
  element('take-update').addEventListener('click', () => location.reload());
  watchUpdates(tellUpdate);
}

start();
