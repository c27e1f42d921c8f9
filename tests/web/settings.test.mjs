// The remembered settings: every value the page reads from storage is one it writes, or it is
// taken as the setting's default; a junk value breaks neither the sound nor the keys, and the
// next change writes a good one over it. (The table's key has its own cases in scores.)
import assert from 'node:assert/strict';
import {test} from 'node:test';

import {openGame, sharedBrowser, tick} from './harness.mjs';

const shared = sharedBrowser();

const storing = (entries) =>
    `for (const [key, value] of ${JSON.stringify(entries)}) localStorage.setItem(key, value);`;

// Each stored text and the setting it must give: [muted, volume].
const CASES = [
  {key: 'glomper.muted', text: '1', gives: [true, 1]},
  {key: 'glomper.muted', text: '0', gives: [false, 1]},
  ...['loud', 'true', '', ' 1', '__proto__', 'constructor', '2'].map(
      (text) => ({key: 'glomper.muted', text, gives: [false, 1]})),
  {key: 'glomper.volume', text: '0.3', gives: [false, 0.3]},
  {key: 'glomper.volume', text: '0', gives: [false, 0]},
  ...['loud', 'NaN', 'Infinity', '-1', '2', '1.5', '0.55', '1e0', '', ' 0.5', '0x1'].map(
      (text) => ({key: 'glomper.volume', text, gives: [false, 1]})),
];

test('each stored setting, good or junk, gives a setting the page can play with', async () => {
  for (const {key, text, gives} of CASES) {
    const what = `${key} = ${JSON.stringify(text)}`;
    const {page, context, errors} = await openGame(shared, {initScript: storing([[key, text]])});
    const audio = () => page.evaluate(() => {
      const sound = window.glomperTest.audio();
      return {
        muted: sound.muted,
        volume: sound.volume,
        started: sound.started,
        gain: sound.master?.gain.value ?? null
      };
    });
    assert.deepEqual(Object.values(await audio()).slice(0, 2), gives, what);
    // The first key starts the sound and runs its command; + and - step from the setting.
    await page.keyboard.press('F2');
    await tick(page, 2);
    const started = await audio();
    assert.equal(started.started, true, what);
    // The gain is a 32-bit float.
    assert.equal(started.gain, Math.fround(gives[0] ? 0 : gives[1]), what);
    await page.locator('#screen-text').filter({hasText: /^Playing maze 1/}).waitFor({
      state: 'attached'
    });
    await page.keyboard.press('-');
    const softer = String(Math.max(0, Math.round((gives[1] - 0.1) * 10) / 10));
    assert.equal(await page.evaluate(() => localStorage.getItem('glomper.volume')), softer, what);
    await page.keyboard.press('m');
    assert.equal(
        await page.evaluate(() => localStorage.getItem('glomper.muted')), gives[0] ? '0' : '1',
        what);
    assert.deepEqual(errors, [], what);
    await context.close();
  }
});
