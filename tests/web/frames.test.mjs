// The page shows what the game draws, pixel for pixel, at the same moments as glomper-replay:
// the attract screens, a new game, and the player steered by real key presses.
import assert from 'node:assert/strict';
import path from 'node:path';
import {test} from 'node:test';
import {pathToFileURL} from 'node:url';

import {
  frameDifference,
  openGame,
  PAGE_DIR,
  runReplay,
  sharedBrowser,
  shownFrame,
  tick
} from './harness.mjs';

const shared = sharedBrowser();

// Each step: what the page does, the same in glomper-replay's words, and whether a frame is
// compared afterwards.
const PRESS = (key) => (page) => page.keyboard.press(key);
const TICKS = (count) => (page) => tick(page, count);
const MENU = (popup, item) => async (page) => {
  await page.getByRole('menuitem', {name: popup, exact: true}).click();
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

// Where the picture lies on the canvas, and the canvas in the room, in device pixels.
function placement(page) {
  return page.evaluate(() => {
    const ratio = window.devicePixelRatio;
    const canvas = document.getElementById('screen');
    const box = canvas.getBoundingClientRect();
    const room = document.getElementById('room').getBoundingClientRect();
    return {
      ratio,
      layout: window.glomperTest.layout(),
      client: window.glomperTest.clientSize(),
      backing: [canvas.width, canvas.height],
      canvas: [box.left, box.top, box.width, box.height].map((value) => value * ratio),
      room: [room.left, room.top, room.width, room.height].map((value) => value * ratio),
      rendering: getComputedStyle(canvas).imageRendering,
    };
  });
}

// The screenshot (device pixels) against the game's picture: the largest share of the picture's
// pixels that show as whole factor-by-factor blocks of their colour, at the best origin within
// two device pixels of the canvas's corner. 1 means every game pixel is an exact block.
async function blockMatch(page, factor) {
  const png = (await page.screenshot({scale: 'device'})).toString('base64');
  return page.evaluate(async ({png, factor}) => {
    const bytes = Uint8Array.from(atob(png), (char) => char.charCodeAt(0));
    const bitmap = await createImageBitmap(new Blob([bytes], {type: 'image/png'}));
    const shot = new OffscreenCanvas(bitmap.width, bitmap.height).getContext('2d');
    shot.drawImage(bitmap, 0, 0);
    const seen = shot.getImageData(0, 0, bitmap.width, bitmap.height);
    const picture = window.glomperTest.pictureData();
    const ratio = window.devicePixelRatio;
    const box = document.getElementById('screen').getBoundingClientRect();
    const guessX = Math.round(box.left * ratio);
    const guessY = Math.round(box.top * ratio);
    let best = 0;
    for (let dy = -2; dy <= 2; dy += 1) {
      for (let dx = -2; dx <= 2; dx += 1) {
        let good = 0;
        for (let y = 0; y < picture.height; y += 1) {
          for (let x = 0; x < picture.width; x += 1) {
            const from = 4 * (y * picture.width + x);
            let whole = true;
            for (let v = 0; v < factor && whole; v += 1) {
              for (let u = 0; u < factor && whole; u += 1) {
                const sx = guessX + dx + x * factor + u;
                const sy = guessY + dy + y * factor + v;
                const to = 4 * (sy * seen.width + sx);
                whole = sx >= 0 && sy >= 0 && sx < seen.width && sy < seen.height &&
                    seen.data[to] === picture.data[from] &&
                    seen.data[to + 1] === picture.data[from + 1] &&
                    seen.data[to + 2] === picture.data[from + 2];
              }
            }
            if (whole) good += 1;
          }
        }
        best = Math.max(best, good / (picture.width * picture.height));
      }
    }
    return best;
  }, {png, factor});
}

test(
    'the scale in device pixels: the largest whole factor, or a smooth fill below 70 %',
    async () => {
      // A 400 by 420 picture in rooms of device pixels.
      const {chooseScale} = await import(pathToFileURL(path.join(PAGE_DIR, 'screen.js')).href);
      const cases = [
        {room: [800, 840], expected: {factor: 2, width: 800, height: 840, smooth: false}},
        {room: [1920, 1032], expected: {factor: 2, width: 800, height: 840, smooth: false}},
        // 1.71 times fits: 1 times would fill 58 % of the height, so 2 times, then down to fit.
        {room: [1366, 720], expected: {factor: 2, width: 685, height: 720, smooth: true}},
        // 2.5: 2 times fills 80 %.
        {room: [1000, 2000], expected: {factor: 2, width: 800, height: 840, smooth: false}},
        // 2.86: 2 times fills 69.9 %.
        {room: [1144, 2000], expected: {factor: 3, width: 1144, height: 1201, smooth: true}},
        {room: [280, 1000], expected: {factor: 1, width: 280, height: 294, smooth: true}},
        {room: [400, 420], expected: {factor: 1, width: 400, height: 420, smooth: false}},
        {room: [0, 0], expected: {factor: 1, width: 400, height: 420, smooth: false}},
      ];
      for (const {room, expected} of cases) {
        assert.deepEqual(chooseScale(room[0], room[1], 400, 420), expected, `room ${room}`);
      }
    });

test('the picture fills the screen: sharp blocks at a whole factor, any pixel ratio', async () => {
  const cases = [
    {name: '1920x1080', viewport: {width: 1920, height: 1080}, ratio: 1, sharp: 2},
    {name: '1000x1000 at 2.625', viewport: {width: 1000, height: 1000}, ratio: 2.625, sharp: 5},
    {name: '1000x1000 at 1.1', viewport: {width: 1000, height: 1000}, ratio: 1.1, sharp: 2},
    {name: '1366x768', viewport: {width: 1366, height: 768}, ratio: 1, sharp: null},
    {
      name: 'phone 390x844 at 3',
      viewport: {width: 390, height: 844},
      ratio: 3,
      sharp: null,
      touch: true
    },
  ];
  for (const {name, viewport, ratio, sharp, touch} of cases) {
    const {page, context} = await openGame(
        shared, {viewport, deviceScaleFactor: ratio, hasTouch: touch, isMobile: touch});
    await tick(page, 2);
    const shown = await placement(page);
    const {layout, room, canvas} = shown;
    // The canvas's backing store is its size in device pixels: the browser never resamples it.
    assert.deepEqual(shown.backing, canvas.slice(2).map(Math.round), name);
    assert.deepEqual(shown.client, [layout.width, layout.height], name);
    // Inside the room, filling its limiting side.
    assert.ok(canvas[0] >= room[0] - 0.5 && canvas[1] >= room[1] - 0.5, `${name}: ${canvas}`);
    assert.ok(canvas[0] + canvas[2] <= room[0] + room[2] + 1, `${name}: ${canvas} in ${room}`);
    assert.ok(canvas[1] + canvas[3] <= room[1] + room[3] + 1, `${name}: ${canvas} in ${room}`);
    const share = Math.max(layout.width / room[2], layout.height / room[3]);
    if (sharp) {
      assert.equal(layout.smooth, false, name);
      assert.equal(layout.factor, sharp, name);
      assert.ok(share >= 0.7, `${name}: ${share}`);
      assert.equal(shown.rendering, 'pixelated');
      assert.equal(await blockMatch(page, sharp), 1, `${name}: every game pixel a whole block`);
    } else {
      assert.equal(layout.smooth, true, name);
      assert.ok(share > 0.99, `${name}: the picture fills the room's limiting side (${share})`);
    }
    await context.close();
  }
});

test('nothing moves after the first paint; a zoom takes the new pixel ratio', async () => {
  const {page, context} = await openGame(shared, {
    viewport: {width: 1366, height: 768},
    initScript: () => {
      window.shifts = [];
      new PerformanceObserver(
          (list) => window.shifts.push(...list.getEntries().map((entry) => entry.value)))
          .observe({type: 'layout-shift', buffered: true});
    },
  });
  await tick(page, 3);
  await page.evaluate(() => new Promise(requestAnimationFrame));
  assert.deepEqual(await page.evaluate(() => window.shifts), []);
  const before = (await placement(page)).layout;
  // 200 % zoom: half the CSS pixels, twice the device pixels for each.
  const session = await context.newCDPSession(page);
  await session.send(
      'Emulation.setDeviceMetricsOverride',
      {width: 683, height: 384, deviceScaleFactor: 2, mobile: false});
  // The picture still fills the room's height in device pixels, at twice as many for a CSS pixel.
  await page.waitForFunction(() => {
    const room = document.getElementById('room').getBoundingClientRect();
    return window.devicePixelRatio === 2 &&
        window.glomperTest.layout().height === Math.floor(room.height * 2);
  });
  const after = await placement(page);
  assert.equal(after.layout.smooth, before.smooth);
  assert.deepEqual(after.backing, after.canvas.slice(2).map(Math.round));
  await context.close();
});
