// The page on a phone: the touch controls' place and size, and a game started, steered and
// paused by touch alone, each step checked against glomper-replay given the same commands and
// keys.
import assert from 'node:assert/strict';
import {test} from 'node:test';

import {matchReplay, openGame, sharedBrowser, tick} from './harness.mjs';

const shared = sharedBrowser();
const PHONE = {viewport: {width: 390, height: 844}, deviceScaleFactor: 3, hasTouch: true, isMobile: true};

const box = (page, selector) => page.locator(selector).boundingBox();

// A finger drawn across the picture's middle by (dx, dy) CSS pixels, in steps.
async function swipe(page, dx, dy) {
  const picture = await box(page, '#screen');
  const x = picture.x + picture.width / 2;
  const y = picture.y + picture.height / 2;
  const session = await page.context().newCDPSession(page);
  const touch = (type, points) => session.send('Input.dispatchTouchEvent', {type, touchPoints: points});
  await touch('touchStart', [{x, y}]);
  for (let step = 1; step <= 5; step += 1)
    await touch('touchMove', [{x: x + (dx * step) / 5, y: y + (dy * step) / 5}]);
  await touch('touchEnd', []);
  await session.detach();
}

// A finger that lands on the first of `buttons` and slides over the others without lifting.
async function slide(page, buttons) {
  const session = await page.context().newCDPSession(page);
  const touch = (type, points) => session.send('Input.dispatchTouchEvent', {type, touchPoints: points});
  for (const [index, name] of buttons.entries()) {
    const {x, y, width, height} = await page.getByRole('button', {name, exact: true}).boundingBox();
    await touch(index === 0 ? 'touchStart' : 'touchMove', [{x: x + width / 2, y: y + height / 2}]);
  }
  await touch('touchEnd', []);
  await session.detach();
}

test('the touch controls: named, big enough, below the picture upright and beside it lying', async () => {
  for (const [viewport, beside] of [[{width: 390, height: 844}, false], [{width: 844, height: 390}, true]]) {
    const {page, context} = await openGame(shared, {...PHONE, viewport});
    const picture = await box(page, '#screen');
    for (const name of ['Left', 'Up', 'Right', 'Down', 'New Game', 'Pause Game']) {
      const button = page.getByRole('button', {name, exact: true});
      assert.equal(await button.isVisible(), true, name);
      const place = await button.boundingBox();
      assert.ok(place.width >= 48 && place.height >= 48, `${name}: ${place.width}x${place.height}`);
      if (beside) {
        assert.ok(place.x >= picture.x + picture.width - 0.5, `${name} beside the picture`);
      } else {
        assert.ok(place.y >= picture.y + picture.height - 0.5, `${name} below the picture`);
      }
    }
    // Nothing on the game area scrolls, zooms or selects.
    const style = await page.locator('#game').evaluate((element) => {
      const {touchAction, userSelect} = getComputedStyle(element);
      return {touchAction, userSelect};
    });
    assert.deepEqual(style, {touchAction: 'none', userSelect: 'none'});
    await context.close();
  }
});

test('the controls stay hidden without touch', async () => {
  const {page, context} = await openGame(shared);
  assert.equal(await page.locator('#touch-controls').isVisible(), false);
  await context.close();
});

test('New Game, the pad, a swipe and Pause Game by touch play as the same commands and keys', async () => {
  const steps = [
    {page: (page) => page.tap('#touch-new-game'), replay: ['command new']},
    {page: (page) => tick(page, 2), replay: ['tick 2'], frame: 'new-game'},
    {page: (page) => page.tap('[aria-label=Left]'), replay: ['key left']},
    {page: (page) => tick(page, 4), replay: ['tick 4'], frame: 'pad-left'},
    {page: (page) => swipe(page, 90, 12), replay: ['key right']},
    {page: (page) => tick(page, 4), replay: ['tick 4'], frame: 'swiped-right'},
    {page: (page) => page.tap('#touch-pause'), replay: ['command pause']},
    {page: (page) => tick(page, 3), replay: ['tick 3'], frame: 'paused'},
    {page: (page) => page.tap('#touch-pause'), replay: ['command pause']},
    {page: (page) => swipe(page, -10, -80), replay: ['key up']},
    {page: (page) => tick(page, 2), replay: ['tick 2'], frame: 'swiped-up'},
    // A thumb that lands on Left and slides onto Down, then Right, steers each way in turn.
    {page: (page) => slide(page, ['Left', 'Down', 'Right']), replay: ['key left', 'key down', 'key right']},
    {page: (page) => tick(page, 2), replay: ['tick 2'], frame: 'slid-right'},
  ];
  const game = await openGame(shared, {...PHONE, initScript: () => {
    window.contexts = 0;
    const Original = AudioContext;
    window.AudioContext = class extends Original {
      constructor(...args) {
        super(...args);
        window.contexts += 1;
      }
    };
  }});
  const replay = await matchReplay(game, steps, {dumps: true});
  // The first touch started the sound.
  assert.equal(await game.page.evaluate(() => window.contexts), 1);
  assert.equal(await game.page.locator('#sound-notice').isVisible(), false);
  // The touches did what the keys do: the player went left, then right, and stood still paused.
  const at = (index) => replay.dumps[index].player.x;
  assert.ok(at(3) < at(1), 'the pad moved the player left');
  assert.ok(at(5) > at(3), 'the swipe moved the player right');
  assert.equal(at(7), at(6), 'paused');
  assert.deepEqual(game.errors, []);
  await game.context.close();
});
