// The page shows what the game draws, pixel for pixel, at the same moments as glomper-replay:
// the attract screens, a new game, and the player steered by real key presses.
import assert from 'node:assert/strict';
import {test} from 'node:test';

import {frameDifference, openGame, runReplay, sharedBrowser, shownFrame, tick} from './harness.mjs';

const shared = sharedBrowser();

// Each step: what the page does, the same in glomper-replay's words, and whether a frame is
// compared afterwards.
const PRESS = (key) => (page) => page.keyboard.press(key);
const TICKS = (count) => (page) => tick(page, count);
const MENU = (popup, item) => async (page) => {
  await page.getByRole('button', {name: popup}).click();
  await page.getByRole('menuitem', {name: item}).click();
};

test('attract screens, a new game and steering match the replay frame for frame', async () => {
  const steps = [
    // The first tick ends the attract phase that began at clock 0 and clears the back buffer
    // behind the picture it presented: frames are compared where the two agree.
    {page: TICKS(2), replay: ['tick 2'], frame: 'scores'},
    {page: TICKS(40), replay: ['tick 40'], frame: 'scores-later'},
    // The title follows 15 s on.
    {page: TICKS(90), replay: ['tick 90'], frame: 'title'},
    {page: MENU('File', 'New Game'), replay: ['command new'], frame: 'new-game'},
    {page: TICKS(1), replay: ['tick 1'], frame: 'first-playing-tick'},
    {page: PRESS('ArrowLeft'), replay: ['key left']},
    {page: TICKS(3), replay: ['tick 3'], frame: 'left'},
    {page: PRESS('ArrowUp'), replay: ['key up']},
    {page: TICKS(2), replay: ['tick 2'], frame: 'up'},
    {page: PRESS('ArrowRight'), replay: ['key right']},
    {page: TICKS(4), replay: ['tick 4'], frame: 'right'},
    {page: PRESS('ArrowDown'), replay: ['key down']},
    {page: TICKS(2), replay: ['tick 2'], frame: 'down'},
  ];
  const lines = steps.flatMap(
      (step) => [...step.replay, ...(step.frame ? ['dump', `frame ${step.frame}`] : [])]);
  const {page, errors, size} = await openGame(shared);
  const replay = runReplay(lines, {size});

  // Until its first tick the game shows blackness, opaque.
  const first = await shownFrame(page);
  assert.deepEqual([first.width, first.height], [400, 420]);
  assert.ok(first.rgba.every((value, i) => value === (i % 4 === 3 ? 255 : 0)), 'a black start');

  // The script moves the player, or the comparison would prove little.
  const positions = replay.dumps.map((dump) => `${dump.player.x},${dump.player.y}`);
  assert.ok(new Set(positions).size >= 3, `the player moves: ${positions}`);

  let dumpIndex = 0;
  for (const step of steps) {
    await step.page(page);
    if (!step.frame) continue;
    const dump = replay.dumps[dumpIndex++];
    assert.equal(
        await page.evaluate(() => window.glomperTest.clock()), dump.clock, `${step.frame}: clock`);
    const expected = replay.frames.get(step.frame);
    assert.equal(frameDifference(await shownFrame(page), expected), null, `${step.frame}: frame`);
  }
  assert.deepEqual(errors, []);
});

test('the picture is scaled by the largest whole factor that fits, with sharp pixels', async () => {
  // The factor counts device pixels: the game is told its client size in them, and the canvas's
  // CSS size is that over the device pixel ratio.
  const cases = [
    {viewport: {width: 1000, height: 1000}, factor: 2},
    {viewport: {width: 1300, height: 1400}, factor: 3},
    {viewport: {width: 500, height: 500}, factor: 1},
    // 2.75 times across: the factor is rounded down.
    {viewport: {width: 1100, height: 1400}, factor: 2},
    {viewport: {width: 600, height: 600}, ratio: 2, factor: 2},
  ];
  for (const {viewport, ratio = 1, factor} of cases) {
    const {page, context, size} = await openGame(shared, {viewport, deviceScaleFactor: ratio});
    assert.deepEqual(
        size, [400 * factor, 420 * factor], `client size at ${JSON.stringify(viewport)}`);
    const shown = await page.evaluate(() => {
      const canvas = document.getElementById('screen');
      const box = canvas.getBoundingClientRect();
      const stage = document.getElementById('stage').getBoundingClientRect();
      return {
        width: box.width,
        height: box.height,
        rendering: getComputedStyle(canvas).imageRendering,
        centre: [
          box.left + box.width / 2 - (stage.left + stage.width / 2),
          box.top + box.height / 2 - (stage.top + stage.height / 2)
        ],
      };
    });
    assert.deepEqual(
        [shown.width, shown.height], [(400 * factor) / ratio, (420 * factor) / ratio],
        JSON.stringify(viewport));
    assert.equal(shown.rendering, 'pixelated');
    if (factor > 1) assert.deepEqual(shown.centre.map(Math.round), [0, 0]);
    await context.close();
  }
});
