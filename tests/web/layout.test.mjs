// The page's layout on phones standing and lying down and on desktop screens: every control
// where a finger or a pointer aimed at its centre hits it and nothing else, touch targets and
// text a phone can use, the picture taking the height a phone lying down has for it, and
// fullscreen giving the game the whole screen.
import assert from 'node:assert/strict';
import {test} from 'node:test';

import {openGame, sharedBrowser} from './harness.mjs';

const shared = sharedBrowser();

const PHONE = {deviceScaleFactor: 3, hasTouch: true, isMobile: true};
const PHONE_SIZES = [[568, 320], [780, 300], [844, 390], [390, 844]];
const DESKTOP_SIZES = [[1366, 768], [3840, 2160]];
const CASES = [
  ...PHONE_SIZES.map(([width, height]) => ({name: `${width}x${height} phone`, phone: true, width, height})),
  ...[...PHONE_SIZES, ...DESKTOP_SIZES].map(
      ([width, height]) => ({name: `${width}x${height} without touch`, phone: false, width, height})),
];
// The smallest target a finger can hit, and the smallest text a phone's reader can read, in CSS px.
const TARGET = 44;
const TEXT = 16;

// Each visible control of the page (its buttons and the picture): what it is, its box, what an
// aim at its centre hits, and its text size.
const controls = (page, within = 'body') => page.evaluate((within) => {
  const found = [...document.querySelector(within).querySelectorAll('button, canvas, input')];
  return found.filter((element) => element.checkVisibility()).map((element) => {
    const {x, y, width, height} = element.getBoundingClientRect();
    const hit = document.elementFromPoint(x + width / 2, y + height / 2);
    return {
      name: element.id || element.getAttribute('aria-label') || element.textContent.trim(),
      box: {x, y, width, height},
      hits: hit !== null && (hit === element || element.contains(hit)),
      hitInstead: hit ? hit.id || hit.textContent.trim().slice(0, 20) : null,
      fontSize: parseFloat(getComputedStyle(element).fontSize),
    };
  });
}, within);

const overlap = (a, b) => Math.max(0, Math.min(a.x + a.width, b.x + b.width) - Math.max(a.x, b.x)) *
    Math.max(0, Math.min(a.y + a.height, b.y + b.height) - Math.max(a.y, b.y));

function assertReachable(found, {width, height, phone}, what) {
  for (const control of found) {
    const {x, y, width: w, height: h} = control.box;
    const where = `${what}: ${control.name} at ${x},${y} ${w}x${h}`;
    assert.ok(x >= 0 && y >= 0 && x + w <= width + 0.5 && y + h <= height + 0.5, `${where} is off the screen`);
    assert.ok(control.hits, `${where}: its centre hits ${control.hitInstead}`);
    if (phone && control.name !== 'screen') {
      assert.ok(w >= TARGET && h >= TARGET, `${where} is smaller than ${TARGET} px`);
      assert.ok(control.fontSize >= TEXT, `${where}: text of ${control.fontSize} px`);
    }
  }
  for (const [i, a] of found.entries()) {
    for (const b of found.slice(i + 1)) {
      assert.ok(overlap(a.box, b.box) < 1, `${what}: ${a.name} and ${b.name} overlap`);
    }
  }
}

for (const {name, phone, width, height} of CASES) {
  test(`${name}: every control hit at its centre, nothing over another`, async () => {
    const {page, context, errors} =
        await openGame(shared, {viewport: {width, height}, ...(phone ? PHONE : {})});
    const found = await controls(page);
    assert.ok(found.length >= (phone ? 11 : 5), found.map((control) => control.name).join(', '));
    assertReachable(found, {width, height, phone}, name);
    if (phone) {
      // The footer's text is a phone's too.
      const sizes = await page.locator('footer p').evaluateAll(
          (texts) => texts.filter((text) => text.checkVisibility()).map((text) => parseFloat(getComputedStyle(text).fontSize)));
      assert.ok(sizes.length > 0 && sizes.every((size) => size >= TEXT), `${name}: footer text ${sizes}`);
    }
    assert.deepEqual(errors, []);
    await context.close();
  });
}

test('a phone lying down: the picture takes the height the menu leaves; fullscreen, the whole screen', async () => {
  const viewport = {width: 844, height: 390};
  const {page, context} = await openGame(shared, {viewport, ...PHONE});
  const menu = await page.locator('#menu-bar').boundingBox();
  const picture = () => page.locator('#screen').boundingBox();
  const left = viewport.height - menu.height;
  assert.ok((await picture()).height >= 0.9 * left, `${(await picture()).height} of ${left}`);
  await page.getByRole('button', {name: 'Fullscreen'}).tap();
  await page.waitForFunction(() => document.fullscreenElement !== null);
  await page.waitForFunction(() => !document.getElementById('menu-bar').checkVisibility());
  await page.waitForFunction(
      (least) => document.getElementById('screen').getBoundingClientRect().height >= least,
      0.9 * viewport.height);
  // The pad and the commands are still beside it, each hit at its centre.
  const found = await controls(page, '#game');
  assert.deepEqual(found.map((control) => control.name).sort(),
                   ['Down', 'Left', 'Right', 'Up', 'screen', 'touch-new-game', 'touch-pause']);
  assertReachable(found, {...viewport, phone: true}, 'fullscreen');
  await context.close();
});

test('the boxes on a phone: buttons a finger can hit, text to read, inside the screen', async () => {
  for (const viewport of [{width: 390, height: 844}, {width: 568, height: 320}]) {
    const {page, context} = await openGame(shared, {viewport, ...PHONE});
    for (const [open, box] of [['F1', '#about-box'], ['Shift+F1', '#version-box']]) {
      const what = `${box} at ${viewport.width}x${viewport.height}`;
      await page.keyboard.press(open);
      await page.locator(box).waitFor({state: 'visible'});
      const found = await controls(page, box);
      assert.ok(found.length > 0, what);
      assertReachable(found, {...viewport, phone: true}, what);
      const texts = await page.locator(`${box} .client`).evaluate(
          (client) => [...client.querySelectorAll('*')].filter((element) => element.childElementCount === 0 && element.textContent.trim())
                          .map((element) => parseFloat(getComputedStyle(element).fontSize)));
      assert.ok(texts.every((size) => size >= TEXT), `${what}: text ${texts}`);
      await page.keyboard.press('Escape');
      await page.locator(box).waitFor({state: 'hidden'});
    }
    // The box that shows a table before Load takes it.
    await page.locator('#load-table').setInputFiles(
        {name: 'HIGHSCORE.DAT', mimeType: 'application/octet-stream', buffer: Buffer.alloc(280)});
    await page.locator('#load-table-box').waitFor({state: 'visible'});
    const what = `#load-table-box at ${viewport.width}x${viewport.height}`;
    assertReachable(await controls(page, '#load-table-box'), {...viewport, phone: true}, what);
    await context.close();
  }
});

test('nothing moves after the first paint on a phone', async () => {
  for (const viewport of [{width: 390, height: 844}]) {
    const {page, context} = await openGame(shared, {
      viewport,
      ...PHONE,
      initScript: () => {
        window.shifts = [];
        new PerformanceObserver(
            (list) => window.shifts.push(...list.getEntries().map((entry) => entry.value)))
            .observe({type: 'layout-shift', buffered: true});
      },
    });
    await page.evaluate(() => window.glomperTest.tick(3));
    // The first touch hides the sound notice, which keeps its room.
    await page.getByRole('button', {name: 'Left', exact: true}).tap();
    await page.evaluate(() => new Promise(requestAnimationFrame));
    assert.deepEqual(await page.evaluate(() => window.shifts), [], `${viewport.width}x${viewport.height}`);
    await context.close();
  }
});
