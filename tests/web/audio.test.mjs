// The page's sound through Web Audio, watched at the Web Audio calls themselves: nothing before
// the first key press, then the music asked for; afterwards, tick by tick, each effect and each
// piece starts and stops exactly where glomper-replay reports the game playing and stopping them.
import assert from 'node:assert/strict';
import {test} from 'node:test';

import {MEDIA_FILES, openGame, runReplay, sharedBrowser, tick, waitUntilRunning} from './harness.mjs';

const EFFECT_FILES = MEDIA_FILES.filter((name) => name.endsWith('.wav'));

const shared = sharedBrowser();

// Records every start and stop of an effect's source node and of a piece's media element, with
// the tick the test is in (window.tickNumber), and every natural end.
function watchWebAudio() {
  window.audioCalls = [];
  window.tickNumber = 0;
  const {start, stop} = AudioBufferSourceNode.prototype;
  AudioBufferSourceNode.prototype.start = function(...args) {
    window.audioCalls.push(
        {call: 'start', node: this, buffer: this.buffer, tick: window.tickNumber});
    this.addEventListener(
        'ended',
        () => window.audioCalls.push({call: 'ended', node: this, tick: window.tickNumber}));
    return start.apply(this, args);
  };
  AudioBufferSourceNode.prototype.stop = function(...args) {
    window.audioCalls.push(
        {call: 'stop', node: this, buffer: this.buffer, tick: window.tickNumber});
    return stop.apply(this, args);
  };
  const {play, pause} = HTMLMediaElement.prototype;
  HTMLMediaElement.prototype.play = function(...args) {
    window.audioCalls.push({call: 'start', node: this, src: this.src, tick: window.tickNumber});
    return play.apply(this, args);
  };
  HTMLMediaElement.prototype.pause = function(...args) {
    // A piece let go of has no source any more.
    if (this.getAttribute('src')) {
      window.audioCalls.push({call: 'stop', node: this, src: this.src, tick: window.tickNumber});
    }
    return pause.apply(this, args);
  };
}

// The game's name of a media file the page plays under its compressed name.
const stem = (name) => name.replace(/^.*\//, '').replace(/\.[^.]*$/, '');
const gameName = (url) => MEDIA_FILES.find((name) => stem(name) === stem(url));

// The calls so far as [call, media name, tick].
const audioCalls = async (page) => (await page.evaluate(
    () => window.audioCalls.filter(({call}) => call !== 'ended')
              .map(({call, buffer, src, tick}) =>
                  [call, src ?? window.glomperTest.soundName(buffer), tick])))
    .map(([call, name, tick]) => [call, gameName(name) ?? name, tick]);

// One tick at a time, numbered from 1 for the watcher.
function ticks(page, count) {
  return page.evaluate(async (count) => {
    for (let i = 0; i < count; i += 1) {
      window.tickNumber += 1;
      await window.glomperTest.tick(1);
    }
  }, count);
}

test('the sound starts with the first key, then follows the game tick for tick', async () => {
  const {context, page, errors, size} = await openGame(shared, {initScript: watchWebAudio});
  const notice = page.locator('#sound-notice');

  // The attract screens ask for their music at once; the page plays nothing before a key.
  await ticks(page, 3);
  assert.equal(await notice.isVisible(), true);
  assert.match(await notice.innerText(), /first key press, click or touch/);
  assert.deepEqual(await audioCalls(page), []);
  assert.equal(await page.evaluate(() => window.audioCalls.length), 0);

  // The first key starts the sound: the piece asked for plays from its beginning.
  await page.keyboard.press('Shift');
  assert.equal(await notice.isVisible(), false);
  await page.waitForFunction(() => window.audioCalls.length > 0);
  assert.deepEqual(await audioCalls(page), [['start', 'INTRO.MID', 3]]);
  await page.waitForFunction(
      (count) => window.glomperTest.sounds().length === count, EFFECT_FILES.length);

  // A game: pills to the left, then the ghosts catch the player three times.
  const steps = [
    {page: (page) => page.keyboard.press('F2'), replay: 'command new'},
    {page: (page) => ticks(page, 1), replay: 'tick 1'},
    {page: (page) => page.keyboard.press('ArrowLeft'), replay: 'key left'},
    {page: (page) => ticks(page, 20), replay: 'tick 1', times: 20},
    // The piece ends by itself: the next tick starts it again.
    {page: endMusic, replay: 'musicend'},
    {page: (page) => ticks(page, 160), replay: 'tick 1', times: 160},
  ];
  const lines = steps.flatMap((step) => Array(step.times ?? 1).fill(step.replay));
  const dumps = runReplay(['tick 3', 'dump', ...lines.flatMap((line) => [line, 'dump'])], {size})
                    .dumps.slice(1);
  for (const step of steps) await step.page(page);

  // The replay's effects and music, line by line, as the Web Audio calls they must be.
  const expected = [];
  let tickNumber = 3;
  lines.forEach((line, i) => {
    if (line.startsWith('tick')) tickNumber += 1;
    for (const event of dumps[i].events) {
      if (event.event === 'effect') expected.push(['start', event.file, tickNumber]);
      if (event.event === 'music' && event.action === 'play')
        expected.push(['start', event.file, tickNumber]);
      if (event.event === 'music' && event.action === 'stop')
        expected.push(['stop', event.file, tickNumber]);
    }
  });
  assert.ok(expected.some(([, name]) => name === 'pill.wav'), 'the game eats a pill');
  assert.ok(expected.some(([, name]) => name === 'gameover.wav'), 'the game ends');
  assert.equal(
      expected.filter(([call, name]) => call === 'start' && name === 'CHASE.MID').length, 2);

  // The page's own stops of an effect that a new one cuts off are not the game's calls.
  const effectCutOffs = (calls) =>
      calls.filter(([call, name]) => call === 'stop' && name.endsWith('.wav'));
  const calls = (await audioCalls(page)).slice(1);
  assert.deepEqual(calls.filter((call) => !effectCutOffs([call]).length), expected);

  // One effect at a time: each starts only when the one before has ended or been stopped.
  const overlapping = await page.evaluate(() => {
    const effects = window.audioCalls.filter(
        ({buffer, node}) => (buffer ?? node.buffer) &&
            window.glomperTest.soundName(buffer ?? node.buffer).endsWith('.wav'));
    const sounding = new Set();
    let worst = 0;
    for (const {call, node} of effects) {
      if (call === 'start')
        sounding.add(node);
      else
        sounding.delete(node);
      worst = Math.max(worst, sounding.size);
    }
    return worst;
  });
  assert.equal(overlapping, 1);
  assert.deepEqual(errors, []);
  await context.close();
});

// The music's media element reports its end, as at the end of the piece.
function endMusic(page) {
  return page.evaluate(() => {
    const started = window.audioCalls.filter(({call, src}) => call === 'start' && src);
    started[started.length - 1].node.dispatchEvent(new Event('ended'));
  });
}

// The audio graph's own state: the context's, the music element's and the master gain's.
const graph = (page) => page.evaluate(() => {
  const audio = window.glomperTest.audio();
  return {
    context: audio.context?.state ?? null,
    musicPaused: audio.music?.element?.paused ?? null,
    gain: audio.master?.gain.value ?? null,
  };
});

const setHidden = (page, hidden) => page.evaluate((hidden) => {
  Object.defineProperty(document, 'hidden', {value: hidden, configurable: true});
  Object.defineProperty(
      document, 'visibilityState', {value: hidden ? 'hidden' : 'visible', configurable: true});
  document.dispatchEvent(new Event('visibilitychange'));
}, hidden);

test('a hidden page is silent and sounds again when shown; M mutes, remembered', async () => {
  const {context, page, errors} = await openGame(shared);
  await tick(page, 2);
  await page.keyboard.press('Shift');
  await page.waitForFunction(() => window.glomperTest.audio().context?.state === 'running');
  await page.waitForFunction(() => window.glomperTest.audio().music?.element?.paused === false);

  await setHidden(page, true);
  await page.waitForFunction(() => window.glomperTest.audio().context.state === 'suspended');
  assert.deepEqual(await graph(page), {context: 'suspended', musicPaused: true, gain: 1});
  await setHidden(page, false);
  await page.waitForFunction(() => window.glomperTest.audio().context.state === 'running');
  await page.waitForFunction(() => window.glomperTest.audio().music.element.paused === false);

  const mute = page.getByRole('button', {name: /^(Mute|Unmute)$/});
  await page.keyboard.press('m');
  assert.equal((await graph(page)).gain, 0);
  assert.equal(await mute.getAttribute('aria-pressed'), 'true');
  // Remembered: the next visit starts muted, and the button unmutes.
  await page.reload();
  await waitUntilRunning(page);
  await page.keyboard.press('Shift');
  await page.waitForFunction(() => window.glomperTest.audio().master !== null);
  assert.equal((await graph(page)).gain, 0);
  assert.equal(await mute.innerText(), 'Unmute');
  await mute.click();
  assert.equal((await graph(page)).gain, 1);
  assert.equal(await page.evaluate(() => localStorage.getItem('glomper.muted')), '0');
  assert.deepEqual(errors, []);
  await context.close();
});

// How a piece's sound measures as the page decodes it: its length, the silence at its start and
// end (what the page leaves silent at its loop before the game starts it again), the longest
// silence between two sounds, its highest sample and its runs of samples held at full scale.
async function measureDecoded(url) {
  const SILENCE = 64 / 32768;
  const FULL_SCALE = 32767 / 32768;
  const bytes = await (await fetch(url)).arrayBuffer();
  const buffer = await new OfflineAudioContext(2, 1, 44100).decodeAudioData(bytes);
  const channels =
      Array.from({length: buffer.numberOfChannels}, (_, c) => buffer.getChannelData(c));
  const held = channels.map(() => 0);
  let first = -1;
  let last = -1;
  let longest = 0;
  let peak = 0;
  let clippedRuns = 0;
  for (let i = 0; i < buffer.length; i += 1) {
    let sounding = false;
    channels.forEach((samples, c) => {
      const level = Math.abs(samples[i]);
      peak = Math.max(peak, level);
      sounding = sounding || level >= SILENCE;
      held[c] = level >= FULL_SCALE ? held[c] + 1 : 0;
      if (held[c] === 2) clippedRuns += 1;
    });
    if (!sounding) continue;
    if (last >= 0) longest = Math.max(longest, i - last - 1);
    if (first < 0) first = i;
    last = i;
  }
  const rate = buffer.sampleRate;
  return {
    seconds: buffer.length / rate,
    loopSilence: first < 0 ? buffer.length / rate : (first + buffer.length - 1 - last) / rate,
    longestHole: longest / rate,
    peakDb: 20 * Math.log10(peak),
    clippedRuns,
  };
}

// The page loops a piece by starting it again on the tick after its sound ends: the file's own
// silence there and that tick are all a player hears of the loop. Nor may a piece clip.
test(
    'each piece, decoded by the browser, stays below full scale and loops without a hole',
    async () => {
      const LONGEST_HOLE_SECONDS = 0.25;
      const HIGHEST_PEAK_DB = -1;
      const {context, page, errors} = await openGame(shared);
      const [before, after] = runReplay(['dump', 'tick 1', 'dump']).dumps;
      const tickSeconds = (after.clock - before.clock) / 1000;
      const pieces = MEDIA_FILES.filter((name) => /\.mid$/i.test(name));
      assert.ok(pieces.length > 0);
      for (const piece of pieces) {
        const m = await page.evaluate(measureDecoded, `media/${piece.replace(/\.mid$/i, '.ogg')}`);
        const about = `${piece}: ${JSON.stringify(m)}`;
        assert.ok(m.seconds > 1, about);
        assert.ok(m.loopSilence + tickSeconds <= LONGEST_HOLE_SECONDS, about);
        assert.ok(m.longestHole <= LONGEST_HOLE_SECONDS, about);
        assert.ok(m.peakDb <= HIGHEST_PEAK_DB, about);
        assert.equal(m.clippedRuns, 0, about);
      }
      assert.deepEqual(errors, []);
      await context.close();
    });

test('a context that starts suspended is resumed by the gesture, Escape included', async () => {
  const {context, page, errors} = await openGame(shared, {
    initScript: () => {
      const Original = AudioContext;
      window.AudioContext = class extends Original {
        constructor(...args) {
          super(...args);
          this.suspend();
        }
      };
    },
  });
  await page.keyboard.press('Escape');
  await page.waitForFunction(() => window.glomperTest.audio().context?.state === 'running');
  // Suspended later by the system, the next gesture resumes it.
  await page.evaluate(() => window.glomperTest.audio().context.suspend());
  await page.mouse.click(5, 5);
  await page.waitForFunction(() => window.glomperTest.audio().context.state === 'running');
  assert.deepEqual(errors, []);
  await context.close();
});
