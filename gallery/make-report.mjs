// Draws every gauge of the state table by day and by night through gaugehost and writes the
// gallery's report, build/gallery/index.html: one self-contained page (pictures as data:
// URIs, no network) with each gauge's states, its mouse areas outlined over every picture
// with their help id, cursor and action on hover, its recorded scenario (recordings.mjs) and
// a table of the module's binary facts; last every window of the example panel, opened from
// the panel's folder that the build writes (build/panel), composed over its background by day
// and by night, the main window also running its scenario. The pictures also stay beside it as files, with
// gaugeview's recording of layout mode (recordings.mjs); with --update-pictures the README's
// pictures and animations in docs/pictures/ are replaced by this run's.
//
// Run from the project's top directory after the build: scripts/gallery does both.
import { copyFile, mkdir, readFile, rm, writeFile } from 'node:fs/promises';
import { modulesOf, readmePicturePath, readStates } from './states.mjs';
import { fileFactsOf, gaugeOf, hex, hoverOf, keyEventsOf, mouseAreasOf, panelSizeOf, resourceIdLabel } from './gaugehost-json.mjs';
import { recordLayoutDrag, recorder, updateReadmeRecordings } from './recordings.mjs';
import { gaugehostBatches } from './gaugehost-batches.mjs';

const gallery = 'build/gallery';
const pictures = `${gallery}/pictures`;

// scripts/gallery checks the arguments and prints the usage; this takes only its one flag.
const args = process.argv.slice(2);
const unknown = args.filter((a) => a !== '--update-pictures');
if (unknown.length > 0) {
  console.error(`make-report: unknown argument: ${unknown[0]} (see scripts/gallery --help)`);
  process.exit(1);
}
const updatePictures = args.includes('--update-pictures');

// Wine starts each program slowly, and every start asks much of the one wineserver, which
// runs on one processor (scripts/with-wine): beyond a few processes side by side, the later
// ones start later than the runs they would take over end, and each loads the gauges and
// their fonts once more.
const processes = 6;
const gaugehostCommand = ['scripts/wine-run', ['build/bin/gaugehost.exe', '--batch', '-']];
const gaugehost = gaugehostBatches(...gaugehostCommand, processes);
// What the README keeps (docs/pictures/) is drawn in every run as its files are: compressed
// small, the rest fast.
const keptGaugehost = (...args) => gaugehost(...args, '--compression', 'small');
const jsonOf = (run) => async (...a) => JSON.parse(await run(...a, '--json'));
const gaugehostJson = jsonOf(gaugehost);

const html = (text) =>
  String(text).replace(/&/g, '&amp;').replace(/</g, '&lt;').replace(/>/g, '&gt;').replace(/"/g, '&quot;');

// The mouse actions an area answers, by its mouse flags, and how gaugehost performs them.
const mouseActions = [
  { flag: 0x20000000, words: 'left click', option: '--click' },
  { flag: 0x00800000, words: 'left drag', option: '--drag' },
];

// The areas a designer points at: every child, and a parent with a tooltip whose children
// are not listed right after it (the whole-gauge tooltip of a gauge without actions).
const pointedAreas = (areas) =>
  areas.filter(
    (area, i) => area.kind === 'child' || (area.kind === 'parent' && area.helpId !== 0 && areas[i + 1]?.kind !== 'child'),
  );

// Where a box lies, in gauge pixels, first to last pixel.
const extent = ({ x, y, width, height }) => `x ${x} to ${x + width - 1}, y ${y} to ${y + height - 1}`;

// The part of a box inside the picture, and the picture's edges the box reaches past.
function clip(box, gauge) {
  const left = Math.max(box.x, 0);
  const top = Math.max(box.y, 0);
  const right = Math.min(box.x + box.width, gauge.width);
  const bottom = Math.min(box.y + box.height, gauge.height);
  const past = [
    box.x < 0 && 'left',
    box.y < 0 && 'top',
    box.x + box.width > gauge.width && 'right',
    box.y + box.height > gauge.height && 'bottom',
  ].filter(Boolean);
  return { visible: { x: left, y: top, width: right - left, height: bottom - top }, past };
}

// What the host says over the area's centre, and what the area's action there sends.
async function describeArea(gau, stateArgs, gauge, area) {
  const { box } = area;
  const x = box.x + Math.floor((box.width - 1) / 2);
  const y = box.y + Math.floor((box.height - 1) / 2);
  const action = mouseActions.find(({ flag }) => area.mouseFlags & flag);
  const act = action ? [action.option, `${x},${y}`] : [];
  const report = await gaugehostJson(gau, ...stateArgs, '--hover', `${x},${y}`, ...act);
  const hover = hoverOf(report);
  const lines = [hover.helpId ? `help ${hex(hover.helpId)}` : 'no help id', `cursor ${hover.cursor} (${hover.cursorName})`];
  const how = action?.words ?? `mouse flags ${hex(area.mouseFlags)}`;
  const sent = keyEventsOf(report).map((k) => `key event ${hex(k.event)}, value ${k.value}`).join('; ') || 'no key event';
  if (area.callsMouseFunction) lines.push(`${how} calls the gauge's mouse function: ${sent} at the area's centre`);
  else if (area.keyEvent) lines.push(`${how} sends key event ${hex(area.keyEvent)}`);
  else lines.push('tooltip only');
  const { visible, past } = clip(box, gauge);
  if (past.length > 0) {
    lines.push(`the area reaches past the picture's ${past.join(' and ')} edge${past.length > 1 ? 's' : ''}: it covers ${extent(box)}; drawn here within the ${gauge.width} x ${gauge.height} picture`);
  }
  return { visible, past, lines };
}

// A fact of gaugehost's dump as HTML: records as two-column tables, lists of records as
// tables with a column per fact, other lists as comma-separated values.
const factCell = (label, value) => (label === resourceIdLabel && Number.isInteger(value) ? hex(value) : (value ?? ''));
function factHtml(fact) {
  if (Array.isArray(fact)) {
    if (fact.length === 0) return '<em>none</em>';
    if (fact.every((item) => item instanceof Map)) {
      const columns = [...new Set(fact.flatMap((item) => [...item.keys()]))];
      const head = columns.map((c) => `<th>${html(c)}</th>`).join('');
      const rows = fact.map((item) => `<tr>${columns.map((c) => `<td>${factHtml(factCell(c, item.get(c)))}</td>`).join('')}</tr>`);
      return `<table class="facts"><tr>${head}</tr>${rows.join('')}</table>`;
    }
    return fact.map(factHtml).join(', ');
  }
  if (fact instanceof Map) {
    const rows = [...fact].map(([label, value]) => `<tr><th>${html(label)}</th><td>${factHtml(value)}</td></tr>`);
    return `<table class="facts">${rows.join('')}</table>`;
  }
  return html(fact);
}

const dataUri = async (file) => `data:image/png;base64,${(await readFile(file)).toString('base64')}`;

// A picture enlarged to a comfortable size, with the areas outlined over it: each drawn
// within the picture, with a solid edge where it reaches past it.
function pictureHtml(uri, alt, size, areas = []) {
  const zoom = Math.max(1, Math.min(4, Math.floor(200 / Math.max(size.width, size.height))));
  const outlines = areas.map(({ visible, past, lines }) => {
    const style = `left:${visible.x * zoom}px;top:${visible.y * zoom}px;width:${visible.width * zoom}px;height:${visible.height * zoom}px`;
    const classes = ['area', ...past.map((edge) => `past-${edge}`)].join(' ');
    return `<div class="${classes}" style="${style}"><span class="tip">${lines.map(html).join('<br>')}</span></div>`;
  });
  return (
    `<div class="picture" style="width:${size.width * zoom}px;height:${size.height * zoom}px">` +
    `<img src="${uri}" alt="${html(alt)}" width="${size.width * zoom}" height="${size.height * zoom}">` +
    `${outlines.join('')}</div>`
  );
}

const lights = ['day', 'night'];
const lightArgs = (light) => (light === 'night' ? ['--night'] : []);

// A picture by day and one by night, drawn by gaugehost with the arguments given: the
// pictures' data URIs, in the order of `lights`. The README keeps the day picture of a state
// it shows.
const dayAndNight = (name, runArgs, readme = false) =>
  Promise.all(
    lights.map(async (light) => {
      const png = `${pictures}/${name}-${light}.png`;
      const draw = readme && light === 'day' ? keptGaugehost : gaugehost;
      await draw(...runArgs, ...lightArgs(light), '--png', png);
      return dataUri(png);
    }),
  );
const picturesHtml = (name, uris, size, areas) => uris.map((uri, i) => pictureHtml(uri, `${name} ${lights[i]}`, size, areas));

// The reports that the report asks for more runs from (a gauge's mouse areas, the panel's
// windows): the processes are kept open until each has come and the runs it leads to are
// asked for, so that those join running processes.
const leadingReports = [];
const askedFrom = (report) => {
  leadingReports.push(report);
  return report;
};

const sectionId = (name) => `gauge-${name}`;
const commandHtml = (caption, runArgs) => `${html(caption)}<br><code>${html(runArgs.join(' '))}</code>`;
const keptGaugehostJson = jsonOf(keptGaugehost);
const recording = recorder({ gaugehostJson, keptGaugehostJson, pictureHtml, commandHtml, html });

async function moduleSection(module, states) {
  const gau = `build/gauges/${module}.gau`;
  const first = states[0].args;
  // The pictures need nothing of the reports: they are drawn alongside them.
  const drawing = Promise.all(states.map((state) => dayAndNight(`${module}-${state.name}`, [gau, ...state.args], state.readme)));
  const reported = gaugehostJson(gau, ...first);
  const motion = recording(module, [gau], reported.then(gaugeOf));
  const [report, dump] = await askedFrom(Promise.all([reported, gaugehostJson(gau, '--dump')]));
  const gauge = gaugeOf(report);
  const areas = await Promise.all(pointedAreas(mouseAreasOf(report)).map((area) => describeArea(gau, first, gauge, area)));
  const rows = (await drawing).map((uris, i) => {
    const state = states[i];
    const drawn = picturesHtml(`${module}-${state.name}`, uris, gauge, areas);
    return `<tr><td class="caption">${commandHtml(state.caption, state.args)}</td>${drawn.map((p) => `<td>${p}</td>`).join('')}</tr>`;
  });
  const title = `${module}: gauge ${gauge.name}, ${gauge.width} x ${gauge.height} pixels`;
  return {
    id: sectionId(module),
    title,
    html:
      `<section class="gauge" id="${sectionId(module)}" data-module="${html(module)}">\n` +
      `<h2>${html(title)}</h2>\n<div class="beside"><table class="states"><tr><th></th>${lights.map((l) => `<th>${l}</th>`).join('')}</tr>\n` +
      `${rows.join('\n')}\n</table>\n${await motion}</div>\n` +
      `<h3>Binary facts of ${html(module)}.gau</h3>\n${factHtml(fileFactsOf(dump))}\n</section>`,
  };
}

// Every window of the example panel, as `--windows` lists them, each gauge in the state the
// README shows, over the window's background: the first is the main window, which also runs
// the panel's scenario (its clicks and drags are points of that window).
async function panelSections(states) {
  const panelFile = 'build/panel/panel.cfg';
  const openArgs = ['--panel', panelFile, '--gauges', 'build/gauges'];
  const stateArgs = states.filter((s) => s.readme).flatMap((s) => s.args);
  // The main window is the file's first, which gaugehost opens where none is named: its runs,
  // the longest of the report, are asked for at once, beside the list of the others.
  const main = windowRuns('panel', openArgs, stateArgs, true);
  const { windows } = await askedFrom(gaugehostJson(...openArgs, '--windows'));
  return Promise.all(
    windows.map((window, i) => {
      const runs = i === 0 ? main : windowRuns(`panel-${window.section.toLowerCase()}`, [...openArgs, '--window', window.section], stateArgs);
      return windowSection(panelFile, window, runs);
    }),
  );
}

// A window's runs, asked for at once: its report and its pictures by day and by night, and
// where `recorded`, the panel's scenario run in it.
function windowRuns(id, panelArgs, stateArgs, recorded = false) {
  const runArgs = [...panelArgs, ...stateArgs];
  const report = gaugehostJson(...runArgs);
  return {
    id,
    runArgs,
    report,
    uris: dayAndNight(id, runArgs),
    motion: recorded ? recording('panel', panelArgs, report.then(panelSizeOf)) : undefined,
  };
}

// The section of the window that --windows lists as `listed`, from its runs.
async function windowSection(panelFile, listed, { id, runArgs, report, uris, motion }) {
  const drawn = await report;
  if (drawn.panel.window !== listed.section) {
    throw new Error(`gaugehost ${runArgs.join(' ')} drew the window ${drawn.panel.window}, not ${listed.section}`);
  }
  const size = panelSizeOf(drawn);
  const figures = picturesHtml(id, await uris, size).map((p, l) => `<figure>${p}<figcaption>${lights[l]}</figcaption></figure>`);
  if (motion) figures.push(await motion);
  const named = listed.title ? `${listed.section}, ${listed.title}` : listed.section;
  const background = listed.background?.file ? `, over its background ${listed.background.file}` : '';
  const title = `The example panel's window ${named}, ${size.width} x ${size.height} pixels`;
  return {
    id,
    title,
    html:
      `<section class="panel" id="${html(id)}" data-window="${html(listed.section)}">\n<h2>${html(title)}</h2>\n` +
      `<p>${commandHtml(`${listed.section} of ${panelFile}${background}, each gauge in the state the README shows:`, runArgs)}</p>\n` +
      `${figures.join('\n')}\n</section>`,
  };
}

const states = await readStates();
const modules = modulesOf(states);
await rm(gallery, { recursive: true, force: true });
await mkdir(pictures, { recursive: true });

// The panel's runs are asked for first: its recording is the longest of all.
const panel = panelSections(states);
const drawn = Promise.all([...modules.map((m) => moduleSection(m, states.filter((s) => s.module === m))), panel]);
gaugehost.holdUntil(Promise.all(leadingReports));
// gaugeview's recording of layout mode, for the README, runs beside gaugehost's drawings.
const [sections] = await Promise.all([drawn.then((all) => all.flat()), recordLayoutDrag()]);
const contents = sections.map(({ id, title }) => `<li><a href="#${id}">${html(title)}</a></li>`);

await writeFile(
  `${gallery}/index.html`,
  `<!DOCTYPE html>
<html lang="en">
<head>
<meta charset="utf-8">
<title>Gauge gallery</title>
<style>
  body { font-family: sans-serif; background: #d8d8d8; margin: 1em 2em; }
  table { border-collapse: collapse; }
  table.states th { text-align: left; padding: 0.3em 0; }
  table.states td { padding: 0.4em 1em 0.4em 0; vertical-align: middle; }
  td.caption { max-width: 22em; }
  figure { display: inline-block; margin: 0 1em 1em 0; }
  table.facts { background: #eee; font-size: 0.9em; }
  table.facts th, table.facts td { border: 1px solid #bbb; padding: 0.15em 0.5em; text-align: left;
                                   vertical-align: top; font-weight: normal; }
  table.facts th { background: #ddd; }
  nav li { margin: 0.15em 0; }
  section { border-top: 2px solid #999; margin-top: 1.5em; }
  /* Pixel for pixel, enlarged; a chequer shows where the gauge draws nothing. */
  .picture { position: relative; }
  .picture img { display: block; image-rendering: pixelated;
                 background: repeating-conic-gradient(#bbb 0 25%, #eee 0 50%) 0 0 / 8px 8px; }
  .area { position: absolute; box-sizing: border-box; outline: 1px dashed #d02020; }
  /* A solid edge where the area reaches past the picture; the hover text gives its extent. */
  .area.past-left { border-left: 3px solid #d02020; }
  .area.past-top { border-top: 3px solid #d02020; }
  .area.past-right { border-right: 3px solid #d02020; }
  .area.past-bottom { border-bottom: 3px solid #d02020; }
  .area:hover { outline: 2px solid #ff3030; background: rgba(255, 48, 48, 0.12); z-index: 2; }
  .tip { display: none; position: absolute; left: 100%; top: 0; margin-left: 6px; width: max-content;
         max-width: 24em; background: #ffffe0; border: 1px solid #444; padding: 0.3em 0.5em;
         font-size: 0.85em; box-shadow: 2px 2px 4px rgba(0, 0, 0, 0.3); }
  .area:hover .tip { display: block; }
  /* A gauge's recorded scenario, beside its stills. */
  .beside { display: flex; align-items: flex-start; gap: 1.5em; }
  .beside figure.recording { flex: 0 1 28em; margin: 0.5em 0 0 0; }
  section.panel figure.recording { max-width: 640px; }
  ul.events { font-size: 0.85em; padding-left: 1.2em; }
</style>
</head>
<body>
<h1>Gauge gallery</h1>
<p>Each gauge drawn by the panel host emulator (gaugehost) in its telling states, by day
and by night. The chequer shows where the gauge draws nothing. Dashed outlines are the
gauge's mouse areas: point at one for its help id, its cursor and the key event or mouse
function it leads to; a solid edge marks where an area reaches past the picture. Beside
each gauge's states, the gauge runs a scenario against the simulated aircraft, recorded as
an animation. Last, every window of the example panel over its background: the main window
composes all six gauges, the gear pop-up the gear handle and lamps; black corners of a
background are see-through.</p>
<nav><h2>Contents</h2>
<ol>
${contents.join('\n')}
</ol></nav>
${sections.map((section) => section.html).join('\n')}
</body>
</html>
`,
);

if (updatePictures) {
  await mkdir('docs/pictures', { recursive: true });
  for (const state of states.filter((s) => s.readme)) {
    await copyFile(`${pictures}/${state.module}-${state.name}-day.png`, readmePicturePath(state));
  }
  await updateReadmeRecordings();
  console.log('gallery: README pictures in docs/pictures/ replaced');
}
console.log(`gallery: ${modules.length} gauges, open ${gallery}/index.html`);
