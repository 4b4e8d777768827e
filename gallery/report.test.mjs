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
import { modulesOf, readmePicturePath, readStates } from './states.mjs';
import { animationOf } from './apng.mjs';
import { readmeRecordings, recordingPath } from './recordings.mjs';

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
  const modules = modulesOf(states);
  assert.equal(modules.length, 6);
  assert.deepEqual(await page.locator('section.gauge').evaluateAll((s) => s.map((e) => e.dataset.module)), modules);
  for (const module of modules) {
    const section = page.locator(`section.gauge[data-module="${module}"]`);
    const drawn = await section.locator('table.states img').evaluateAll((imgs) => imgs.map((img) => img.complete && img.naturalWidth > 0));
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
  assert.equal(sections.length, 8, "six gauges and the example panel's two windows");
  assert.deepEqual(links, sections);
});

test('every window of the example panel is composed over its background by day and by night', async () => {
  for (const { id, size } of [
    { id: 'panel', size: [640, 480] },
    { id: 'panel-window01', size: [160, 120] },
  ]) {
    const pictures = page.locator(`section#${id} figure:not(.recording) img`);
    const sizes = await pictures.evaluateAll((imgs) => imgs.map((img) => img.complete && [img.naturalWidth, img.naturalHeight]));
    assert.deepEqual(sizes, [size, size], id);
    const [day, night] = await Promise.all(
      ['day', 'night'].map(async (light) => readFile(`build/gallery/pictures/${id}-${light}.png`)),
    );
    assert.ok(!day.equals(night), `${id}: the night picture is the day picture`);
    // The background's black corner is see-through, its middle drawn.
    const corners = await pictures.first().evaluate((img) => {
      const canvas = document.createElement('canvas');
      [canvas.width, canvas.height] = [img.naturalWidth, img.naturalHeight];
      const context = canvas.getContext('2d');
      context.drawImage(img, 0, 0);
      const alpha = (x, y) => context.getImageData(x, y, 1, 1).data[3];
      return [alpha(0, 0), alpha(img.naturalWidth >> 1, img.naturalHeight - 5)];
    });
    assert.deepEqual(corners, [0, 255], `${id}: the corner's and the bottom middle's alpha`);
  }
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
    modulesOf(states),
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

// What each scenario's caption lists among the key events its run sent, as its comment says.
const sent = {
  wheellamps: ['0.50 s: key event 0x10022, value 0: gear handle toggled', '6.00 s: key event 0x10022'],
  powerquad: [
    'key event 0x1011c 19 times, values 1030 to 16384',
    'values 16384 to -4096: power lever set',
    'key event 0x10183',
    'key event 0x1017f',
    'values 457 to 0: power lever set',
  ],
  speeddial: ['Key events sent:\nnone'],
  wheelhandle: ['0.50 s: key event 0x10022', '3.00 s: key event 0x10022'],
  ignitepanel: ['0.50 s: key event 0x102b0', '1.50 s: key event 0x101a4, value 0: fuel on', '4.00 s: key event 0x101a3, value 0: fuel off'],
  splitswitch: ['0.50 s: key event 0x101fc, value 0', '2.00 s: key event 0x101fc, value 12', '3.50 s: key event 0x101fc, value 0'],
  panel: ['key event 0x10022', 'fuel on', 'starter pressed', 'values 1030 to 16384: power lever set', 'to 16384: prop lever set', 'to 16384: condition lever set'],
};

// The selector plate shows no state: its recording stays the same while the selector moves.
const showsNoState = ['splitswitch'];

// A screenshot of an animation, and others after it until one differs, for at most one
// loop of the animation and a second more.
async function changesWhilePlaying(picture, loopSeconds) {
  const first = await picture.screenshot();
  const until = Date.now() + (loopSeconds + 1) * 1000;
  while (Date.now() < until) {
    await new Promise((wake) => setTimeout(wake, 250));
    if (!(await picture.screenshot()).equals(first)) return true;
  }
  return false;
}

test('every gauge and the example panel run their scenario, animated beside the stills', async (t) => {
  const modules = modulesOf(await readStates());
  const recordings = page.locator('figure.recording');
  assert.deepEqual(await recordings.evaluateAll((fs) => fs.map((f) => f.dataset.scenario)), [...modules, 'panel']);
  for (const name of [...modules, 'panel']) {
    await t.test(name, async () => {
      const figure = page.locator(`figure.recording[data-scenario="${name}"]`);
      const inPlace = await figure.evaluate((f) => f.closest('section').id);
      assert.equal(inPlace, name === 'panel' ? 'panel' : `gauge-${name}`);
      const img = figure.locator('img');
      const src = await img.getAttribute('src');
      assert.ok(src.startsWith('data:image/png;base64,'), 'the animation is not embedded');
      const animation = animationOf(Buffer.from(src.slice(src.indexOf(',') + 1), 'base64'));
      assert.ok(animation, 'the picture has no acTL chunk: not an animated PNG');
      assert.ok(animation.frames > 1, `${animation.frames} frame`);
      assert.equal(animation.delays.length, animation.frames, 'a frame without its fcTL chunk');
      assert.ok(await img.evaluate((i) => i.complete && i.naturalWidth > 0), 'the animation did not load');
      const caption = await figure.locator('figcaption').innerText();
      assert.ok(caption.includes(recordingPath(name)), `the command is not shown: "${caption}"`);
      for (const text of sent[name]) assert.ok(caption.includes(text), `got "${caption}", expected it to include "${text}"`);
      const loop = animation.delays.reduce((sum, delay) => sum + delay, 0);
      if (!showsNoState.includes(name)) {
        assert.ok(await changesWhilePlaying(figure.locator('.picture'), loop), 'the picture does not move');
      }
    });
  }
});

test("the README's animations are this run's recordings", async (t) => {
  for (const { fresh, kept } of readmeRecordings) {
    await t.test(kept, async () => {
      const committed = await readFile(kept);
      assert.ok((await readFile(fresh)).equals(committed), `${kept} differs from this recording: scripts/gallery --update-pictures`);
    });
  }
});
