// The menu bar, its shortcut keys, the boxes, Exit, fullscreen and the pause on leaving the
// page, each checked against what glomper-replay does with the same commands.
import assert from 'node:assert/strict';
import {test} from 'node:test';

import {frameDifference, matchReplay, openGame, sharedBrowser, shownFrame, tick} from './harness.mjs';

const shared = sharedBrowser();

const pressInOpenMenu = (key) => async (page) => {
  await page.getByRole('menuitem', {name: 'File'}).click();
  await page.keyboard.press(key);
  await page.keyboard.press('Escape');
  assert.equal(await page.getByRole('menuitem', {name: 'New Game'}).isVisible(), false);
};

async function choose(page, popup, item) {
  await page.getByRole('menuitem', {name: popup, exact: true}).click();
  await page.getByRole('menuitem', {name: item}).click();
}

// Runs `steps` on a fresh page beside glomper-replay (matchReplay), with no console error.
async function matchFreshPage(steps) {
  const game = await openGame(shared);
  await matchReplay(game, steps);
  assert.deepEqual(game.errors, []);
  return game;
}

test('menu items and their shortcut keys run the commands', async () => {
  const {context} = await matchFreshPage([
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

const month = '(Jan|Feb|Mar|Apr|May|Jun|Jul|Aug|Sep|Oct|Nov|Dec)';
const STAMP = `${month} [ 123]\\d \\d{4} at [0-2]\\d:[0-5]\\d:[0-5]\\d`;

// The information boxes, and the ways each closes.
const INFORMATION_BOXES = [
  {
    open: (page) => page.keyboard.press('F1'),
    command: 'command about',
    box: '#about-box',
    textOf: '.client',
    label: 'About Glomper',
    text: /Glomper for the Web Version 1\.00/,
    button: 'Okay',
  },
  {
    open: (page) => choose(page, 'Help', 'Version'),
    command: 'command version',
    box: '#version-box',
    textOf: '.message-text',
    label: 'Version Details',
    text: new RegExp(`^A Glomper Clone for the Web\\nVersion \\d+\\.\\d+\\.\\d+\\nCompiled on ${STAMP}$`),
    button: 'OK',
  },
];
const CLOSINGS = [
  {name: 'Escape', close: (page) => page.keyboard.press('Escape')},
  {name: 'Enter', close: (page) => page.keyboard.press('Enter')},
  {
    name: 'Tab and Enter',
    close: async (page) => {
      await page.keyboard.press('Tab');
      await page.keyboard.press('Enter');
    },
  },
  {name: 'its button', close: null},
];

for (const info of INFORMATION_BOXES) {
  test(
      `${info.label}: its texts; the game holds still under it; Escape, Enter or ${
          info.button} ends it`,
      async () => {
        const steps = [
          {page: (page) => page.keyboard.press('F2'), replay: ['command new']},
          {page: (page) => tick(page, 2), replay: ['tick 2']},
          {page: (page) => page.keyboard.press('ArrowLeft'), replay: ['key left']},
          {page: (page) => tick(page, 2), replay: ['tick 2']},
        ];
        for (const {name, close} of CLOSINGS) {
          steps.push(
              {page: info.open, replay: [info.command]},
              // The box has the keys, and no tick reaches the game while it is open: only the
              // clock moves on.
              {page: (page) => page.keyboard.press('ArrowUp'), replay: []}, {
                page: (page) => tick(page, 4),
                replay: ['wait 480'],
                frame: `under-${name.replaceAll(' ', '-')}`
              },
              {
                page: async (page) => {
                  const box = page.locator(info.box);
                  await assertOpen(box, true, name);
                  assert.equal(await box.getAttribute('aria-label'), info.label);
                  assert.match(await box.locator(info.textOf).innerText(), info.text);
                  if (close) {
                    await close(page);
                  } else {
                    await box.getByRole('button', {name: info.button, exact: true}).click();
                  }
                  await assertOpen(box, false, name);
                  // The keys are the game's again, and the key that closed the box was not.
                  assert.equal(await page.evaluate(() => document.activeElement.id), 'screen');
                },
                replay: [],
              },
              {
                page: (page) => tick(page, 2),
                replay: ['tick 2'],
                frame: `after-${name.replaceAll(' ', '-')}`
              });
        }
        const {context} = await matchFreshPage(steps);
        await context.close();
      });
}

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
    const {context} = await matchFreshPage([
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
      const {context} = await matchFreshPage([
        {page: (page) => page.keyboard.press('F2'), replay: ['command new']},
        {page: (page) => tick(page, 3), replay: ['tick 3']},
        {page: (page) => page.keyboard.press('ArrowLeft'), replay: ['key left']},
        {page: (page) => tick(page, 1), replay: ['tick 1']},
        {page: (page) => page.keyboard.press('Alt+ArrowUp'), replay: []},
        {page: (page) => tick(page, 2), replay: ['tick 2'], frame: 'after-alt-arrow'},
        {page: (page) => page.keyboard.press('q'), replay: ['key 81']},
        {page: (page) => tick(page, 2), replay: ['tick 2'], frame: 'after-q'},
        {page: (page) => page.keyboard.press('ArrowLeft'), replay: ['key left']},
        {page: (page) => tick(page, 1), replay: ['tick 1']},
        // F10 gives the keys to the menu bar, as on Windows: last.
        {page: (page) => page.keyboard.press('F10'), replay: []},
        {page: (page) => tick(page, 2), replay: ['tick 2'], frame: 'after-f10'},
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
  assert.equal(await fullscreen(), 'game');
  await page.keyboard.press('F11');
  await page.waitForFunction(() => document.fullscreenElement === null);
  await page.getByRole('button', {name: 'Fullscreen'}).click();
  await page.waitForFunction(() => document.fullscreenElement !== null);
  assert.equal(await fullscreen(), 'game');
  // Fullscreen is the game alone: the menu bar goes, and a box its key opens shows above it.
  assert.equal(await page.locator('#menu-bar').isVisible(), false);
  const room = await page.locator('#room').boundingBox();
  assert.deepEqual([room.y, room.height], [0, 400]);
  await page.keyboard.press('F1');
  const box = page.locator('#about-box');
  await box.waitFor({state: 'visible'});
  const {x, y, width, height} = await box.boundingBox();
  assert.equal(
      await page.evaluate(
          ([x, y]) =>
              document.getElementById('about-box').contains(document.elementFromPoint(x, y)),
          [x + width / 2, y + height / 2]),
      true);
  await page.keyboard.press('Escape');
  await box.waitFor({state: 'hidden'});
  assert.equal(await fullscreen(), 'game');
  await page.keyboard.press('F11');
  await page.waitForFunction(() => document.fullscreenElement === null);
  assert.equal(await page.locator('#menu-bar').isVisible(), true);
  await context.close();
});

function toRgb(frame) {
  const rgb = Buffer.alloc(frame.width * frame.height * 3);
  for (let i = 0; i < frame.width * frame.height; i += 1)
    frame.rgba.copy(rgb, 3 * i, 4 * i, 4 * i + 3);
  return {width: frame.width, height: frame.height, rgb};
}

async function assertOpen(dialog, open, what) {
  assert.equal(await dialog.evaluate((element) => element.open), open, what);
}

// Every text the announcement takes, in order, from the page's start.
function recordAnnouncements() {
  window.announced = [];
  new MutationObserver(() => {
    const news = document.getElementById('screen-news');
    if (news && news.textContent) window.announced.push(news.textContent);
  }).observe(document, {childList: true, characterData: true, subtree: true});
}

test(
    'the picture in words: described always, once; announced only when the player acts or the game moves on',
    async () => {
      const {page, context, errors} = await openGame(shared, {initScript: recordAnnouncements});
      const announced = () => page.evaluate(() => window.announced.filter((text, i, all) => text !== all[i - 1]));
      const canvas = page.locator('#screen');
      const describedBy = await canvas.getAttribute('aria-describedby');
      const described = page.locator(`#${describedBy}`);
      const news = page.locator('[aria-live=polite]');
      assert.equal(await news.count(), 1);
      const description = () => page.evaluate(async () => {
        const canvas = document.getElementById('screen');
        return document.getElementById(canvas.getAttribute('aria-describedby')).textContent;
      });
      // Idle on the attract screens, which take turns by themselves: nothing is said.
      const shown = () => page.evaluate(() => document.getElementById('screen-text').textContent);
      for (const screen of ['high-score table', 'title screen']) {
        for (let ticks = 0; !(await shown()).includes(screen); ticks += 10) {
          assert.ok(ticks < 300, `no ${screen} after 300 ticks`);
          await tick(page, 10);
        }
      }
      assert.deepEqual(await announced(), []);
      await page.keyboard.press('F2');
      await tick(page, 1);
      await page.keyboard.press('ArrowLeft');
      await tick(page, 2);
      await described.filter({hasText: /^Playing maze 1, 3 lives left\. Score \d+\.$/})
          .waitFor({state: 'attached'});
      assert.deepEqual(await announced(), ['Playing maze 1, 3 lives left.']);
      // The text is in the page once: the picture's description, whose element is hidden, and the
      // announcement, which empties itself once said.
      const tree = await page.locator('body').ariaSnapshot();
      assert.doesNotMatch(tree, /Score \d+/, tree);
      await page.waitForFunction(() => document.getElementById('screen-news').textContent === '');
      assert.doesNotMatch(await page.locator('body').ariaSnapshot(), /Playing maze/);
      const scoreBefore = await description();
      // Pills eaten change the score in the description, not the announcement.
      await tick(page, 10);
      await page.waitForFunction(
          (before) => document.getElementById('screen-text').textContent !== before, scoreBefore);
      assert.deepEqual(await announced(), ['Playing maze 1, 3 lives left.']);
      await page.keyboard.press('p');
      await tick(page, 1);
      await page.waitForFunction(() => window.announced.some((text) => /^Paused in maze 1/.test(text)));
      assert.deepEqual(errors, []);
      await context.close();
    });

test(
    'the menu bar by keyboard: F10 or Alt reaches it, arrows go through it, Escape leaves it',
    async () => {
      const {page, context, errors} = await openGame(shared);
      const focused = () => page.evaluate(() => document.activeElement.textContent);
      await page.keyboard.press('F10');
      assert.equal(await focused(), 'File');
      await page.keyboard.press('ArrowRight');
      assert.equal(await focused(), 'Help');
      await page.keyboard.press('ArrowRight');
      assert.equal(await focused(), 'File');
      await page.keyboard.press('Escape');
      assert.equal(await page.evaluate(() => document.activeElement.id), 'screen');
      await page.keyboard.press('Alt');
      assert.equal(await focused(), 'File');
      await page.keyboard.press('ArrowLeft');
      await page.keyboard.press('ArrowDown');
      assert.equal(await page.getByRole('menuitem', {name: 'About'}).isVisible(), true);
      const items = await page.locator('.menu-items:not([hidden]) .menu-item').allTextContents();
      for (let i = 1; i < items.length && !/^About/.test(await focused()); i += 1)
        await page.keyboard.press('ArrowDown');
      await page.keyboard.press('Enter');
      await page.locator('#about-box').waitFor({state: 'visible'});
      await page.keyboard.press('Escape');
      await page.locator('#about-box').waitFor({state: 'hidden'});
      await page.waitForFunction(() => document.activeElement.id === 'screen');
      assert.deepEqual(errors, []);
      await context.close();
    });

// The keys people try first, and a click on the picture: each starts a game between games, as
// F2 does, and the page says how; in a game the keys are keys and a click is nothing.
const STARTERS = [
  {name: 'Enter', start: (page) => page.keyboard.press('Enter'), inGame: ['key 13']},
  {name: 'Space', start: (page) => page.keyboard.press(' '), inGame: ['key 32']},
  {name: 'a click on the picture', start: (page) => page.locator('#screen').click(), inGame: []},
];

for (const {name, start, inGame} of STARTERS) {
  test(`${name} starts a game between games, as the hint says, and only then`, async () => {
    const hint = async (page, shown) => {
      const locator = page.locator('#start-hint');
      await locator.waitFor({state: shown ? 'visible' : 'hidden'});
      if (shown) assert.equal(await locator.innerText(), 'Press Enter or F2 to play');
    };
    const {context} = await matchFreshPage([
      {page: (page) => tick(page, 2), replay: ['tick 2']},
      {page: (page) => hint(page, true), replay: []},
      {page: start, replay: ['command new']},
      {page: (page) => tick(page, 3), replay: ['tick 3'], frame: 'started'},
      {page: (page) => hint(page, false), replay: []},
      {page: (page) => page.keyboard.press('ArrowLeft'), replay: ['key left']},
      {page: (page) => tick(page, 2), replay: ['tick 2']},
      {page: start, replay: inGame},
      {page: (page) => tick(page, 3), replay: ['tick 3'], frame: 'in-the-game'},
    ]);
    await context.close();
  });
}
