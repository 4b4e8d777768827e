// Draws every gauge of the state table by day and by night through gaugehost and writes the
// gallery's report, build/gallery/index.html: one self-contained page (pictures as data:
// URIs, no network) with each gauge's states, its mouse areas outlined over every picture
// with their help id, cursor and action on hover, and a table of the module's binary facts.
// The pictures also stay beside it as files; with --update-pictures the README's pictures
// in docs/pictures/ are replaced by this run's.
//
// Run from the project's top directory, inside scripts/with-wine (WINEPREFIX set), after
// the build: scripts/gallery does both.
import { execFile } from 'node:child_process';
import { copyFile, mkdir, readFile, rm, writeFile } from 'node:fs/promises';
import { existsSync } from 'node:fs';
import { promisify } from 'node:util';
import { cpus } from 'node:os';
import { readmePicturePath, readStates } from './states.mjs';

const run = promisify(execFile);
const gallery = 'build/gallery';
const pictures = `${gallery}/pictures`;

const usage = 'usage: node gallery/make-report.mjs [--update-pictures]';
const args = process.argv.slice(2);
if (args.includes('--help')) {
  console.log(`${usage}\nWrites ${gallery}/index.html; --update-pictures also replaces docs/pictures/.`);
  process.exit(0);
}
const unknown = args.filter((a) => a !== '--update-pictures');
if (unknown.length > 0) {
  console.error(`make-report: unknown argument: ${unknown[0]}\n${usage}`);
  process.exit(1);
}
const updatePictures = args.includes('--update-pictures');

// Wine starts each program slowly but runs many side by side well.
const limit = Math.max(2, Math.min(8, cpus().length));
let running = 0;
const waiting = [];
async function gaugehost(...gaugehostArgs) {
  while (running >= limit) await new Promise((wake) => waiting.push(wake));
  running++;
  try {
    const { stdout } = await run('scripts/wine-run', ['build/bin/gaugehost.exe', ...gaugehostArgs], {
      maxBuffer: 64 << 20,
    });
    return stdout;
  } catch (error) {
    throw new Error(`gaugehost ${gaugehostArgs.join(' ')} failed: ${error.stderr?.trim() || error.message}`);
  } finally {
    running--;
    waiting.shift()?.();
  }
}
const gaugehostJson = async (...a) => JSON.parse(await gaugehost(...a, '--json'));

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
    (area, i) =>
      area.kind === 'child' || (area.kind === 'parent' && Number(area.help_id) !== 0 && areas[i + 1]?.kind !== 'child'),
  );

// What the host says over the area's centre, and what the area's action there sends.
async function describeArea(gau, stateArgs, area) {
  const box = area.box_drawn_px;
  const x = Math.floor((2 * box.x + box.width - 1) / 2);
  const y = Math.floor((2 * box.y + box.height - 1) / 2);
  const action = mouseActions.find(({ flag }) => Number(area.mouse_flags) & flag);
  const act = action ? [action.option, `${x},${y}`] : [];
  const report = await gaugehostJson(gau, ...stateArgs, '--hover', `${x},${y}`, ...act);
  const help = Number(report.hover.help_id) ? `help ${report.hover.help_id}` : 'no help id';
  const lines = [help, `cursor ${report.hover.cursor} (${report.hover.cursor_name})`];
  const how = action?.words ?? `mouse flags ${area.mouse_flags}`;
  const sent = report.key_events.map((k) => `key event ${k.event}, value ${k.value}`).join('; ') || 'no key event';
  if (area.mouse_function) lines.push(`${how} calls the gauge's mouse function: ${sent} at the area's centre`);
  else if (Number(area.key_event)) lines.push(`${how} sends key event ${area.key_event}`);
  else lines.push('tooltip only');
  return { box, lines };
}

// Resource ids in hex, as the gauges name their bitmaps (bitmap 0x1000).
const factCell = (name, value) => (name === 'id' && Number.isInteger(value) ? `0x${value.toString(16)}` : (value ?? ''));

// A fact of gaugehost's dump as HTML: records as two-column tables, lists of records as
// tables with a column per field, other lists as comma-separated values.
function factHtml(fact) {
  if (Array.isArray(fact)) {
    if (fact.length === 0) return '<em>none</em>';
    if (fact.every((item) => item && typeof item === 'object' && !Array.isArray(item))) {
      const columns = [...new Set(fact.flatMap(Object.keys))];
      const head = columns.map((c) => `<th>${html(c)}</th>`).join('');
      const rows = fact.map((item) => `<tr>${columns.map((c) => `<td>${factHtml(factCell(c, item[c]))}</td>`).join('')}</tr>`);
      return `<table class="facts"><tr>${head}</tr>${rows.join('')}</table>`;
    }
    return fact.map(factHtml).join(', ');
  }
  if (fact && typeof fact === 'object') {
    const rows = Object.entries(fact).map(([name, value]) => `<tr><th>${html(name)}</th><td>${factHtml(value)}</td></tr>`);
    return `<table class="facts">${rows.join('')}</table>`;
  }
  return html(fact);
}

const dataUri = async (file) => `data:image/png;base64,${(await readFile(file)).toString('base64')}`;

// A picture enlarged to a comfortable size, with the areas outlined over it.
function pictureHtml(uri, alt, gauge, areas) {
  const zoom = Math.max(1, Math.min(4, Math.floor(200 / Math.max(gauge.width, gauge.height))));
  const outlines = areas.map(({ box, lines }) => {
    const style = `left:${box.x * zoom}px;top:${box.y * zoom}px;width:${box.width * zoom}px;height:${box.height * zoom}px`;
    return `<div class="area" style="${style}"><span class="tip">${lines.map(html).join('<br>')}</span></div>`;
  });
  return (
    `<div class="picture" style="width:${gauge.width * zoom}px;height:${gauge.height * zoom}px">` +
    `<img src="${uri}" alt="${html(alt)}" width="${gauge.width * zoom}" height="${gauge.height * zoom}">` +
    `${outlines.join('')}</div>`
  );
}

async function moduleSection(module, states) {
  const gau = `build/gauges/${module}.gau`;
  const first = states[0].args;
  const [report, dump] = await Promise.all([gaugehostJson(gau, ...first), gaugehostJson(gau, '--dump')]);
  // A single gauge's run is a panel of that one gauge; its areas are a tree, listed here in order.
  const [placed] = report.gauges;
  const gauge = { name: placed.gauge, width: placed.box_panel_px.width, height: placed.box_panel_px.height };
  const listed = (tree) => tree.flatMap((area) => [area, ...listed(area.children ?? [])]);
  const areas = await Promise.all(pointedAreas(listed(placed.mouse_areas)).map((area) => describeArea(gau, first, area)));
  const rows = await Promise.all(
    states.map(async (state) => {
      const cells = await Promise.all(
        ['day', 'night'].map(async (light) => {
          const png = `${pictures}/${module}-${state.name}-${light}.png`;
          await gaugehost(gau, ...state.args, ...(light === 'night' ? ['--night'] : []), '--png', png);
          return `<td>${pictureHtml(await dataUri(png), `${module} ${state.name} ${light}`, gauge, areas)}</td>`;
        }),
      );
      const caption = `${html(state.caption)}<br><code>${html(state.args.join(' '))}</code>`;
      return `<tr><td class="caption">${caption}</td>${cells.join('')}</tr>`;
    }),
  );
  const { name, width, height } = gauge;
  return (
    `<section class="gauge" data-module="${html(module)}">\n<h2>${html(module)}: gauge ${html(name)}, ${width} x ${height} pixels</h2>\n` +
    `<table class="states"><tr><th></th><th>day</th><th>night</th></tr>\n${rows.join('\n')}\n</table>\n` +
    `<h3>Binary facts of ${html(module)}.gau</h3>\n${factHtml(dump.file)}\n</section>`
  );
}

const states = await readStates();
const modules = [...new Set(states.map((s) => s.module))];
await rm(gallery, { recursive: true, force: true });
await mkdir(pictures, { recursive: true });

const built = modules.filter((m) => existsSync(`build/gauges/${m}.gau`));
const notes = modules
  .filter((m) => !built.includes(m))
  .map((m) => {
    console.log(`gallery: ${m} skipped: build/gauges/${m}.gau does not exist yet`);
    return `<p class="note">${html(m)}: not built yet, skipped.</p>`;
  });
const sections = await Promise.all(built.map((m) => moduleSection(m, states.filter((s) => s.module === m))));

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
  table.facts { background: #eee; font-size: 0.9em; }
  table.facts th, table.facts td { border: 1px solid #bbb; padding: 0.15em 0.5em; text-align: left;
                                   vertical-align: top; font-weight: normal; }
  table.facts th { background: #ddd; }
  section.gauge { border-top: 2px solid #999; margin-top: 1.5em; }
  /* Pixel for pixel, enlarged; a chequer shows where the gauge draws nothing. */
  .picture { position: relative; }
  .picture img { display: block; image-rendering: pixelated;
                 background: repeating-conic-gradient(#bbb 0 25%, #eee 0 50%) 0 0 / 8px 8px; }
  .area { position: absolute; box-sizing: border-box; outline: 1px dashed #d02020; }
  .area:hover { outline: 2px solid #ff3030; background: rgba(255, 48, 48, 0.12); z-index: 2; }
  .tip { display: none; position: absolute; left: 100%; top: 0; margin-left: 6px; width: max-content;
         max-width: 24em; background: #ffffe0; border: 1px solid #444; padding: 0.3em 0.5em;
         font-size: 0.85em; box-shadow: 2px 2px 4px rgba(0, 0, 0, 0.3); }
  .area:hover .tip { display: block; }
  .note { color: #803030; }
</style>
</head>
<body>
<h1>Gauge gallery</h1>
<p>Each gauge drawn by the panel host emulator (gaugehost) in its telling states, by day
and by night. The chequer shows where the gauge draws nothing. Dashed outlines are the
gauge's mouse areas: point at one for its help id, its cursor and the key event or mouse
function it leads to.</p>
${notes.join('\n')}
${sections.join('\n')}
</body>
</html>
`,
);

if (updatePictures) {
  await mkdir('docs/pictures', { recursive: true });
  for (const state of states.filter((s) => s.readme && built.includes(s.module))) {
    await copyFile(`${pictures}/${state.module}-${state.name}-day.png`, readmePicturePath(state));
  }
  console.log('gallery: README pictures in docs/pictures/ replaced');
}
console.log(`gallery: ${built.length} gauges, open ${gallery}/index.html`);
