// The script runner's own page: a script typed in runs as glomper-replay runs it beside the
// game's media, and a line it cannot understand ends the run as it ends the program.
import assert from 'node:assert/strict';
import {test} from 'node:test';

import path from 'node:path';

import {serveSite} from './browser.mjs';
import {runReplay, sharedBrowser, SITE_DIR} from './harness.mjs';

const shared = sharedBrowser();

test('the replay page runs a typed script as glomper-replay does', async () => {
  const page = await shared.browser.newPage();
  const errors = [];
  page.on('pageerror', (error) => errors.push(error.message));
  // The runner's page sits beside the site, not in it.
  const replaySite = await serveSite(path.join(SITE_DIR, '..', 'replay'));
  await page.goto(`${replaySite.url}/index.html`);
  const cases = [
    {script: ['command new', 'key left', 'tick 30', 'dump', 'musicend', 'tick 2', 'dump'], exit: 0},
    {script: ['tick 3', 'dump', 'no such line'], exit: 2},
  ];
  for (const {script, exit} of cases) {
    await page.locator('#script').fill(script.join('\n'));
    await page.getByRole('button', {name: 'Run'}).click();
    await page.locator('#exit').filter({hasText: 'exit code'}).waitFor();
    assert.equal(await page.locator('#exit').innerText(), `exit code ${exit}`);
    const shown = await page.locator('#output').textContent();
    const lines = shown.split('\n').filter(Boolean);
    const dumps = lines.filter((line) => line.startsWith('{')).map((line) => JSON.parse(line));
    const native = runReplay(exit === 0 ? script : script.slice(0, -1));
    assert.deepEqual(dumps, native.dumps);
    if (exit !== 0) assert.match(shown, /line 3: cannot understand "no such line"/);
    await page.locator('#exit').evaluate((element) => {
      element.textContent = '';
    });
  }
  assert.deepEqual(errors, []);
  await page.close();
  await replaySite.close();
});
