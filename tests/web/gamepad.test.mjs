// A gamepad, scripted in the page as navigator.getGamepads, connected in the middle of the attract
// screens: its buttons and stick play as the commands and keys glomper-replay is given.
import assert from 'node:assert/strict';
import {test} from 'node:test';

import {
  matchReplay,
  openGame,
  pressPad,
  scriptGamepads,
  setPad,
  sharedBrowser,
  tick
} from './harness.mjs';

const shared = sharedBrowser();

const press = (name) => (page) => pressPad(page, name);

test('a pad connected on the attract screens starts, steers and pauses a game', async () => {
  const connect = async (page) => {
    await tick(page, 2);
    await setPad(page);
    await page.evaluate(() => window.dispatchEvent(new Event('gamepadconnected')));
  };
  const steps = [
    {page: connect, replay: ['tick 2']},
    {page: press('south'), replay: ['command new']},
    {page: (page) => tick(page, 2), replay: ['tick 2'], frame: 'started'},
    {page: press('left'), replay: ['key left']},
    {page: (page) => tick(page, 4), replay: ['tick 4'], frame: 'pad-left'},
    // In a game the bottom button does nothing.
    {page: press('south'), replay: []},
    {page: (page) => setPad(page, {stick: [0.9, 0.2]}), replay: ['key right']},
    {page: (page) => tick(page, 3), replay: ['tick 3']},
    {page: (page) => setPad(page), replay: []},
    {page: (page) => tick(page, 1), replay: ['tick 1'], frame: 'stick-right'},
    {page: press('start'), replay: ['command pause']},
    {page: (page) => tick(page, 3), replay: ['tick 3'], frame: 'paused'},
    {page: press('east'), replay: ['command pause']},
    {page: (page) => tick(page, 2), replay: ['tick 2'], frame: 'resumed'},
  ];
  const game = await openGame(shared, {initScript: scriptGamepads});
  const replay = await matchReplay(game, steps, {dumps: true});
  const x = (index) => replay.dumps[index].player.x;
  assert.ok(x(4) < x(2), 'the d-pad moved the player left');
  assert.ok(x(9) > x(4), 'the stick moved the player right');
  // Back mutes.
  await game.page.keyboard.press('Shift');
  await press('back')(game.page);
  assert.equal(await game.page.evaluate(() => window.glomperTest.audio().muted), true);
  assert.deepEqual(game.errors, []);
  await game.context.close();
});
