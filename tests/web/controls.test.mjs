// The menu bar, its shortcut keys, the boxes, Exit, fullscreen and the pause on leaving the
// page, each checked against what glomper-replay does with the same commands.
import assert from 'node:assert/strict';
import {test} from 'node:test';

import {frameDifference, openGame, runReplay, sharedBrowser, shownFrame, tick} from './harness.mjs';

const shared = sharedBrowser();

const pressInOpenMenu = (key) => async (page) => {
  await page.getByRole('button', {name: 'File'}).click();
  await page.keyboard.press(key);
  await page.keyboard.press('Escape');
  assert.equal(await page.getByRole('menuitem', {name: 'New Game'}).isVisible(), false);
};

async function choose(page, popup, item) {
  await page.getByRole('button', {name: popup}).click();
  await page.getByRole('menuitem', {name: item}).click();
}

// Runs `steps` ({ page(page), replay: [lines], frame }) on a fresh page and compares each named
// frame with glomper-replay's after the same lines.
async function matchReplay(steps) {
  const lines =
      steps.flatMap((step) => [...step.replay, ...(step.frame ? [`frame ${step.frame}`] : [])]);
  const game = await openGame(shared);
  const replay = runReplay(lines, {size: game.size});
  for (const step of steps) {
    await step.page(game.page);
    if (step.frame) {
      const difference =
          frameDifference(await shownFrame(game.page), replay.frames.get(step.frame));
      assert.equal(difference, null, step.frame);
    }
  }
  assert.deepEqual(game.errors, []);
  return game;
}

test('menu items and their shortcut keys run the commands', async () => {
  const {context} = await matchReplay([
    {page: (page) => page.keyboard.press('F2'), replay: ['command new']},
    {page: (page) => tick(page, 3), replay: ['tick 3'], frame: 'playing'},
    {page: (page) => page.keyboard.press('ArrowLeft'), replay: ['key left']},
    {page: (page) => tick(page, 1), replay: ['tick 1']},
    // An open menu has the keys: neither the arrow nor the Escape that closes it reach the game,
    // and the player goes on to the left.
    {page: pressInOpenMenu('ArrowUp'), replay: []},
    {page: (page) => tick(page, 2), replay: ['tick 2'], frame: 'menu-had-the-keys'},
    {page: (page) => choose(page, 'File', 'Pause Game'), replay: ['command pause']},
    {page: (page) => tick(page, 2), replay: ['tick 2'], frame: 'paused-by-menu'},
    {page: (page) => page.keyboard.press('p'), replay: ['command pause']},
    {page: (page) => tick(page, 2), replay: ['tick 2'], frame: 'resumed-by-p'},
    {page: (page) => page.keyboard.press('Pause'), replay: ['command pause']},
    {page: (page) => tick(page, 1), replay: ['tick 1'], frame: 'paused-by-pause-key'},
    {page: (page) => choose(page, 'File', 'Pause Game'), replay: ['command pause']},
    {page: (page) => tick(page, 1), replay: ['tick 1'], frame: 'resumed-by-menu'},
    {page: (page) => choose(page, 'File', 'New Game'), replay: ['command new']},
    {page: (page) => tick(page, 2), replay: ['tick 2'], frame: 'new-game-by-menu'},
  ]);
  await context.close();
});

test(
    'the version box shows the build stamp; the game goes on under it, without the keys',
    async () => {
      const {page, context} = await matchReplay([
        {page: (page) => page.keyboard.press('F2'), replay: ['command new']},
        {page: (page) => tick(page, 2), replay: ['tick 2']},
        {page: (page) => choose(page, 'Help', 'Version'), replay: ['command version']},
        // The box has the keys: the arrow does not reach the game.
        {page: (page) => page.keyboard.press('ArrowLeft'), replay: []},
        {page: (page) => tick(page, 4), replay: ['tick 4'], frame: 'under-the-version-box'},
      ]);
      const box = page.locator('#version-box');
      await assertOpen(box, true);
      assert.equal(await box.getAttribute('aria-label'), 'Version Details');
      const month = '(Jan|Feb|Mar|Apr|May|Jun|Jul|Aug|Sep|Oct|Nov|Dec)';
      const stamp = `${month} [ 123]\\d \\d{4} at [0-2]\\d:[0-5]\\d:[0-5]\\d`;
      assert.match(
          await box.locator('.message-text').innerText(),
          new RegExp(`^A Glomper Clone for Windows\\nCompiled on ${stamp}$`));
      // A message box closes on Escape as on OK.
      await page.keyboard.press('Escape');
      await assertOpen(box, false);
      await choose(page, 'Help', 'Version');
      await box.getByRole('button', {name: 'OK'}).click();
      await assertOpen(box, false);
      await context.close();
    });

test('the About box has its texts and ends only through Okay or Enter', async () => {
  const {page, context} = await matchReplay([
    {page: (page) => page.keyboard.press('F1'), replay: ['command about']},
    {page: (page) => tick(page, 3), replay: ['tick 3'], frame: 'under-the-about-box'},
  ]);
  const box = page.locator('#about-box');
  await assertOpen(box, true);
  assert.equal(await box.getAttribute('aria-label'), 'About Glomper');
  const text = await box.innerText();
  assert.match(text, /Glomper For Windows Version 1\.00/);
  assert.match(await box.getByRole('button').last().innerText(), /^Okay$/);
  for (let i = 0; i < 3; i += 1) await page.keyboard.press('Escape');
  await assertOpen(box, true);
  await page.keyboard.press('Enter');
  await assertOpen(box, false);
  await choose(page, 'Help', 'About');
  await box.getByRole('button', {name: 'Okay'}).click();
  await assertOpen(box, false);
  await context.close();
});

test('Exit, from the menu or Ctrl+Q, stops the game and says so', async () => {
  for (const exit
           of [(page) => choose(page, 'File', 'Exit'),
              (page) => page.keyboard.press('Control+q')]) {
    const {page, context, errors} = await openGame(shared);
    await tick(page, 2);
    await exit(page);
    await page.waitForFunction(() => document.documentElement.dataset.glomper === 'ended');
    assert.equal(await page.locator('#ended').isVisible(), true);
    assert.match(await page.locator('#ended').innerText(), /Glomper has ended/);
    assert.equal(await page.locator('#screen').isVisible(), false);
    // Nothing runs any more: the stars stand still, keys and commands do nothing.
    const before = await shownFrame(page);
    await tick(page, 5);
    await page.keyboard.press('F2');
    await page.keyboard.press('F1');
    await tick(page, 5);
    assert.equal(frameDifference(await shownFrame(page), toRgb(before)), null);
    assert.equal(await page.evaluate(() => document.querySelectorAll('dialog[open]').length), 0);
    assert.deepEqual(errors, []);
    await context.close();
  }
});

test('hiding the page or leaving the window pauses a running game', async () => {
  const hideTab = (page) => page.evaluate(() => {
    Object.defineProperty(document, 'hidden', {value: true, configurable: true});
    Object.defineProperty(document, 'visibilityState', {value: 'hidden', configurable: true});
    document.dispatchEvent(new Event('visibilitychange'));
  });
  const leaveWindow = async (page) => {
    const session = await page.context().newCDPSession(page);
    await session.send('Emulation.setFocusEmulationEnabled', {enabled: false});
    await page.evaluate(() => window.addEventListener('blur', () => {
      window.blurred = true;
    }));
    const other = await page.context().newPage();
    await other.bringToFront();
    await page.waitForFunction(() => window.blurred, null, {timeout: 10000});
  };
  for (const [name, leave] of [['hidden', hideTab], ['blurred', leaveWindow]]) {
    const {context} = await matchReplay([
      {page: (page) => page.keyboard.press('F2'), replay: ['command new']},
      {page: (page) => tick(page, 3), replay: ['tick 3']},
      {page: leave, replay: ['activate 0']},
      {page: (page) => tick(page, 2), replay: ['tick 2'], frame: `paused-when-${name}`},
    ]);
    await context.close();
  }
});

test(
    'Alt with another key and F10 do not reach the game; Q without Ctrl is a key, not Exit',
    async () => {
      // Any key that reaches the game replaces the arrow it steers by: the player would stop.
      const {context} = await matchReplay([
        {page: (page) => page.keyboard.press('F2'), replay: ['command new']},
        {page: (page) => tick(page, 3), replay: ['tick 3']},
        {page: (page) => page.keyboard.press('ArrowLeft'), replay: ['key left']},
        {page: (page) => tick(page, 1), replay: ['tick 1']},
        {page: (page) => page.keyboard.press('Alt+ArrowUp'), replay: []},
        {page: (page) => tick(page, 2), replay: ['tick 2'], frame: 'after-alt-arrow'},
        {page: (page) => page.keyboard.press('F10'), replay: []},
        {page: (page) => tick(page, 2), replay: ['tick 2'], frame: 'after-f10'},
        {page: (page) => page.keyboard.press('q'), replay: ['key 81']},
        {page: (page) => tick(page, 2), replay: ['tick 2'], frame: 'after-q'},
      ]);
      await context.close();
    });

test('arrow keys do not scroll the page; F11 and the button toggle fullscreen', async () => {
  const {page, context} = await openGame(shared, {viewport: {width: 600, height: 400}});
  await page.evaluate(() => {
    window.prevented = [];
    window.addEventListener(
        'keydown', (event) => window.prevented.push([event.key, event.defaultPrevented]));
  });
  for (const key of ['ArrowDown', 'ArrowUp', 'ArrowLeft', 'ArrowRight', 'x'])
    await page.keyboard.press(key);
  assert.deepEqual(await page.evaluate(() => window.prevented), [
    ['ArrowDown', true],
    ['ArrowUp', true],
    ['ArrowLeft', true],
    ['ArrowRight', true],
    ['x', false],
  ]);
  const fullscreen = () => page.evaluate(() => document.fullscreenElement?.id ?? null);
  await page.keyboard.press('F11');
  await page.waitForFunction(() => document.fullscreenElement !== null);
  assert.equal(await fullscreen(), 'stage');
  await page.keyboard.press('F11');
  await page.waitForFunction(() => document.fullscreenElement === null);
  await page.getByRole('button', {name: 'Fullscreen'}).click();
  await page.waitForFunction(() => document.fullscreenElement !== null);
  assert.equal(await fullscreen(), 'stage');
  await context.close();
});

function toRgb(frame) {
  const rgb = Buffer.alloc(frame.width * frame.height * 3);
  for (let i = 0; i < frame.width * frame.height; i += 1)
    frame.rgba.copy(rgb, 3 * i, 4 * i, 4 * i + 3);
  return {width: frame.width, height: frame.height, rgb};
}

async function assertOpen(dialog, open) {
  assert.equal(await dialog.evaluate((element) => element.open), open);
}
