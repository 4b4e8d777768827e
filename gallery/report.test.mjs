// Checks the gallery's report (build/gallery/index.html, written by make-report.mjs) in
// headless Chromium, as a panel designer would use it, and the README's pictures against
// this run's drawings. Run from the project's top directory after scripts/gallery.
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { existsSync } from 'node:fs';
import { readFile } from 'node:fs/promises';
import { delimiter, join, resolve } from 'node:path';
import { pathToFileURL } from 'node:url';
import { chromium } from 'playwright-core';
import { readmePicturePath, readStates } from './states.mjs';

const report = resolve('build/gallery/index.html');
const screenshot = 'build/gallery/report-test.png';

// Debian's chromium, found on PATH: the test brings no browser of its own.
function chromiumOnPath() {
  for (const dir of (process.env.PATH ?? '').split(delimiter)) {
    for (const name of ['chromium', 'chromium-browser']) {
      if (existsSync(join(dir, name))) return join(dir, name);
    }
  }
  throw new Error('chromium is not on PATH (scripts/setup installs it)');
}

let browser;
let page;
const requests = [];
before(async () => {
  browser = await chromium.launch({
    executablePath: chromiumOnPath(),
    // Chromium's sandbox cannot start as root; Playwright then passes --no-sandbox.
    chromiumSandbox: process.getuid?.() !== 0,
    args: ['--disable-gpu', '--no-first-run', '--disable-background-networking', '--disable-component-update', '--disable-sync'],
  });
  page = await browser.newPage({ viewport: { width: 1400, height: 1000 } });
  page.on('request', (request) => requests.push(request.url()));
  await page.goto(pathToFileURL(report).href, { waitUntil: 'load' });
});
after(async () => browser?.close());

test('the report shows every gauge of the state table with all its pictures drawn', async () => {
  const states = await readStates();
  const modules = [...new Set(states.map((s) => s.module))];
  assert.equal(modules.length, 6);
  assert.deepEqual(await page.locator('section.gauge').evaluateAll((s) => s.map((e) => e.dataset.module)), modules);
  for (const module of modules) {
    const section = page.locator(`section.gauge[data-module="${module}"]`);
    const drawn = await section.locator('img').evaluateAll((imgs) => imgs.map((img) => img.complete && img.naturalWidth > 0));
    assert.equal(drawn.length, 2 * states.filter((s) => s.module === module).length, `${module}: pictures`);
    assert.ok(drawn.every(Boolean), `${module}: a picture did not load`);
    const facts = await section.locator('h3 + table.facts').innerText();
    for (const fact of ['size in bytes', 'exported names', 'Linkage', 'ImportTable', 'resource id', '0x1000', 'bits per pixel', module === 'speeddial' ? 'wsprintfA' : 'imports']) {
      assert.ok(facts.includes(fact), `${module}: binary facts without "${fact}"`);
    }
    const labels = await section.locator('table.facts th').allInnerTexts();
    assert.deepEqual(labels.filter((label) => /_/.test(label)), [], `${module}: facts labelled with gaugehost's own names`);
  }
});

test('the contents lead to every gauge and to the example panel', async () => {
  const links = await page.locator('nav a').evaluateAll((as) => as.map((a) => a.getAttribute('href')));
  const sections = await page.locator('section[id]').evaluateAll((s) => s.map((e) => `#${e.id}`));
  assert.equal(sections.length, 7, 'six gauges and the panel');
  assert.deepEqual(links, sections);
});

test('the example panel is composed by day and by night, all six gauges drawn', async () => {
  const pictures = page.locator('section#panel img');
  const sizes = await pictures.evaluateAll((imgs) => imgs.map((img) => img.complete && [img.naturalWidth, img.naturalHeight]));
  assert.deepEqual(sizes, [[640, 480], [640, 480]]);
  const [day, night] = await Promise.all(
    ['day', 'night'].map(async (light) => readFile(`build/gallery/pictures/panel-${light}.png`)),
  );
  assert.ok(!day.equals(night), 'the night picture is the day picture');
});

test('every mouse area is drawn within its picture; one that reaches past it says how far', async () => {
  const spills = await page.locator('.picture').evaluateAll((pictures) =>
    pictures.flatMap((picture) => {
      const p = picture.getBoundingClientRect();
      return [...picture.querySelectorAll('.area')]
        .map((area) => area.getBoundingClientRect())
        .filter((a) => a.left < p.left || a.top < p.top || a.right > p.right || a.bottom > p.bottom)
        .map(() => picture.querySelector('img').alt);
    }),
  );
  assert.deepEqual(spills, []);

  // The gear handle's click area covers x 0 to 24, y 0 to 124 of a 15 x 75 picture.
  const area = page.locator('section.gauge[data-module="wheelhandle"] .area').first();
  assert.deepEqual(await area.evaluate((a) => [...a.classList].filter((c) => c.startsWith('past-'))), ['past-right', 'past-bottom']);
  await area.hover();
  const shown = await area.locator('.tip').innerText();
  assert.ok(shown.includes('x 0 to 24, y 0 to 124'), `got "${shown}"`);
});

test('the report is one file: nothing is fetched but the page itself', () => {
  assert.deepEqual(
    requests.filter((url) => !url.startsWith('data:')),
    [pathToFileURL(report).href],
  );
});

test("pointing at a mouse area shows its help id, cursor and action", async (t) => {
  // The first area of each gauge, as its first picture shows it.
  const cases = [
    { module: 'wheellamps', texts: ['help 0xa014', 'cursor 5 (hand)', 'left click sends key event 0x10022'] },
    { module: 'powerquad', texts: ['help 0xa814', "left drag calls the gauge's mouse function: key event 0x1011c"] },
    { module: 'speeddial', texts: ['help 0xa809', 'tooltip only'] },
    { module: 'wheelhandle', texts: ['help 0xab30', 'left click sends key event 0x10022'] },
    { module: 'ignitepanel', texts: ['help 0xac01', 'left click sends key event 0x102b0'] },
    { module: 'splitswitch', texts: ['help 0xa106', 'cursor 2 (down arrow)', 'key event 0x101fc, value 0'] },
  ];
  for (const { module, texts } of cases) {
    await t.test(module, async () => {
      const area = page.locator(`section.gauge[data-module="${module}"] .area`).first();
      const tip = area.locator('.tip');
      assert.equal(await tip.isVisible(), false, 'tooltip shown before hovering');
      await area.hover();
      assert.equal(await tip.isVisible(), true, 'tooltip hidden while hovering');
      const shown = await tip.innerText();
      for (const text of texts) assert.ok(shown.includes(text), `got "${shown}", expected it to include "${text}"`);
      if (module === 'powerquad') await page.screenshot({ path: screenshot });
    });
  }
});

test('the README pictures are those of a fresh drawing', async (t) => {
  const states = await readStates();
  const shown = states.filter((s) => s.readme);
  assert.deepEqual(
    shown.map((s) => s.module),
    [...new Set(states.map((s) => s.module))],
    'one README state per gauge',
  );
  for (const state of shown) {
    await t.test(`${state.module} ${state.name}`, async () => {
      const fresh = await readFile(`build/gallery/pictures/${state.module}-${state.name}-day.png`);
      const committed = await readFile(readmePicturePath(state));
      assert.ok(fresh.equals(committed), `${readmePicturePath(state)} differs from this drawing: scripts/gallery --update-pictures`);
    });
  }
});
