// The gallery's motion: each gauge's scenario in gallery/scenarios/ and the example panel's
// (panel.txt, in panel pixels of dist/panel.cfg), run by gaugehost against the simulated
// aircraft and recorded as an animated PNG by day. Each becomes a figure of the report:
// the animation, what happens (the comment at the top of the scenario), the command, the
// key events the run sent and the file's size. Also gaugeview's layout mode, recorded by
// the viewer's own recording (tests/viewer/layout_drag_recording.cpp). With
// --update-pictures the panel's recording and layout mode's are the README's animations.
import { execFile } from 'node:child_process';
import { copyFile, readFile } from 'node:fs/promises';
import { promisify } from 'node:util';
import { animationOf } from './apng.mjs';
import { hex, timelineEventsOf } from './gaugehost-json.mjs';

// Every third frame of the clock: smooth enough to follow, and files that stay small.
const recordEvery = 3;

export const scenarioPath = (name) => `gallery/scenarios/${name}.txt`;
export const recordingPath = (name) => `build/gallery/pictures/${name}-scenario.png`;
// The scenario whose recording the README keeps.
const readmeScenario = 'panel';
const layoutDragPath = 'build/gallery/pictures/layout-drag.png';
// The README's animations: each one's recording of this run and the file the README keeps.
export const readmeRecordings = [
  { fresh: recordingPath(readmeScenario), kept: 'docs/pictures/panel-scenario.png' },
  { fresh: layoutDragPath, kept: 'docs/pictures/layout-drag.png' },
];

// The example panel's gear lamps dragged in gaugeview's layout mode, as the README shows it.
export const recordLayoutDrag = () =>
  promisify(execFile)('scripts/wine-run', [
    'build/bin/layout_drag_recording.exe', 'build/gauges', 'build/panel/panel.cfg', layoutDragPath,
  ]);

// What the scenario shows: the comment lines it starts with.
async function captionOf(name) {
  const leading = [];
  for (const line of (await readFile(scenarioPath(name), 'utf8')).split('\n')) {
    if (!line.startsWith('#')) break;
    leading.push(line.replace(/^#\s?/, ''));
  }
  return leading.join(' ');
}

// The key events as a designer reads them: the events a drag sends frame after frame
// become one line, from its first value to its last.
function eventLines(events) {
  const runs = [];
  for (const event of events) {
    const run = runs.at(-1);
    if (run && run.event === event.event && run.effect === event.effect && event.frame === run.last.frame + 1) {
      run.last = event;
      run.count++;
    } else runs.push({ ...event, first: event, last: event, count: 1 });
  }
  const time = (seconds) => `${seconds.toFixed(2)} s`;
  return runs.map(({ event, effect, first, last, count }) =>
    count === 1
      ? `${time(first.seconds)}: key event ${hex(event)}, value ${first.value}: ${effect}`
      : `${time(first.seconds)} to ${time(last.seconds)}: key event ${hex(event)} ${count} times, values ${first.value} to ${last.value}: ${effect}`,
  );
}

// Records the scenario `name` with gaugehost's run arguments (the module, or the panel's
// options) and returns its figure, drawn at `size` (a promise: the recording starts before
// the size is known). The helpers are the report's own: the gaugehost runners, the one for
// what the README keeps compressed small, the enlarged picture and the command caption, and
// HTML escaping.
export const recorder =
  ({ gaugehostJson, keptGaugehostJson, pictureHtml, commandHtml, html }) =>
  async (name, runArgs, size) => {
    const args = [...runArgs, '--scenario', scenarioPath(name), '--record-every', String(recordEvery), '--record', recordingPath(name)];
    const run = name === readmeScenario ? keptGaugehostJson : gaugehostJson;
    const [report, caption, drawnSize] = await Promise.all([run(...args), captionOf(name), size]);
    const bytes = await readFile(recordingPath(name));
    const { frames, delays } = animationOf(bytes);
    const seconds = delays.reduce((sum, delay) => sum + delay, 0);
    const uri = `data:image/png;base64,${bytes.toString('base64')}`;
    const lines = eventLines(timelineEventsOf(report));
    const events = (lines.length > 0 ? lines : ['none']).map((line) => `<li>${html(line)}</li>`);
    return (
      `<figure class="recording" data-scenario="${html(name)}">${pictureHtml(uri, `${name} running its scenario`, drawnSize)}` +
      `<figcaption>${commandHtml(caption, args)}<br>Key events sent:<ul class="events">${events.join('')}</ul>` +
      `${frames} frames over ${seconds.toFixed(1)} s, ${(bytes.length / 1024).toFixed(1)} KiB</figcaption></figure>`
    );
  };

export const updateReadmeRecordings = () => Promise.all(readmeRecordings.map(({ fresh, kept }) => copyFile(fresh, kept)));
