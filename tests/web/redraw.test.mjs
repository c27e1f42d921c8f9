// The canvas is drawn again only where the picture changed, as the game's renderer tells it: after
// many such pictures the picture is the game's, and the canvas shows exactly what drawing the
// whole picture anew shows, sharp or smooth.
import assert from 'node:assert/strict';
import {test} from 'node:test';

import {frameDifference, openGame, runReplay, sharedBrowser, shownFrame, tick} from './harness.mjs';

const shared = sharedBrowser();

// The canvas's pixels, summed up: their number and two hashes.
function canvasDigest(page) {
  return page.evaluate(() => {
    const canvas = document.getElementById('screen');
    const {data} = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height);
    const pixels = new Uint32Array(data.buffer);
    let hash = 2166136261;
    let sum = 0;
    for (let i = 0; i < pixels.length; i += 1) {
      hash = Math.imul(hash ^ pixels[i], 16777619);
      sum = (sum + pixels[i] * (i + 1)) % 1000000007;
    }
    return [pixels.length, hash, sum];
  });
}

const pictureDigest = (page) =>
    page.evaluate(() => Array.from(window.glomperTest.pictureData().data).join());

test('a picture drawn where it changed is the picture drawn whole', async () => {
  const cases = [
    {name: '1366x768, smooth', viewport: {width: 1366, height: 768}, ratio: 1},
    {name: '1920x1080, sharp', viewport: {width: 1920, height: 1080}, ratio: 1},
    {name: '390x844 at 3, smooth', viewport: {width: 390, height: 844}, ratio: 3},
  ];
  for (const {name, viewport, ratio} of cases) {
    const {page, context, errors, size} =
        await openGame(shared, {viewport, deviceScaleFactor: ratio});
    const layout = await page.evaluate(() => window.glomperTest.layout());
    const steps = [1, 7, 40];
    const replay = runReplay(['tick 2', ...steps.flatMap((ticks) => [`tick ${ticks}`, `frame after-${ticks}`])],
        {size});
    // The first tick presents a picture and then clears the one a repaint shows.
    await tick(page, 2);
    for (const ticks of steps) {
      const before = await pictureDigest(page);
      await tick(page, ticks);
      // The stars of the attract screens move at every tick.
      assert.notEqual(await pictureDigest(page), before, `${name}: the picture moved on`);
      assert.equal(frameDifference(await shownFrame(page), replay.frames.get(`after-${ticks}`)),
          null, `${name}: the game's picture after ${ticks} ticks`);
      const picture = await pictureDigest(page);
      const drawnInParts = await canvasDigest(page);
      // Another size and back: the canvas is drawn whole.
      await page.setViewportSize({width: viewport.width / 2, height: viewport.height / 2});
      await page.waitForFunction(
          (height) => window.glomperTest.layout().height !== height, layout.height);
      await page.setViewportSize(viewport);
      await page.waitForFunction(
          (height) => window.glomperTest.layout().height === height, layout.height);
      assert.equal(await pictureDigest(page), picture, `${name}: the same picture`);
      assert.deepEqual(await canvasDigest(page), drawnInParts, `${name}, after ${ticks} ticks`);
    }
    assert.deepEqual(errors, []);
    await context.close();
  }
});
