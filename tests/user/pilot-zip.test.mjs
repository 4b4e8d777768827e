// The pilots' zip, as a pilot gets it: written by the dist target, unpacked into an empty
// folder, the example panel's backgrounds beside its panel.cfg, its text files with Windows
// line ends, its readme true to the modules beside it, and its tools/gaugehost.exe and
// tools/gaugeview.exe, which need no DLL beside them: gaugehost drawing the example window
// with the readme's own command, and gaugeview opening it with the readme's own, on a virtual
// screen, at the largest scale that fits there.
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { mkdtempSync, readdirSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, relative } from 'node:path';
import { described, runShell, top } from './run.mjs';

const modules = ['ignitepanel', 'powerquad', 'speeddial', 'splitswitch', 'wheelhandle', 'wheellamps'];
const tools = ['tools/gaugehost.exe', 'tools/gaugeview.exe'];
const version = readFileSync(join(top, 'build/CMakeCache.txt'), 'utf8').match(/^CMAKE_PROJECT_VERSION:STATIC=(.*)$/m)[1];
const name = `gauges-${version}`;
let unpacked;
let folder;

const mustRun = (command, cwd) => {
  const result = runShell(command, cwd);
  assert.equal(result.status, 0, described(command, result));
  return result.stdout;
};

before(() => {
  mustRun('scripts/with-wine cmake --build --preset default --target dist');
  unpacked = mkdtempSync(join(tmpdir(), 'pilot-zip-'));
  mustRun(`cmake -E tar xf ${JSON.stringify(join(top, 'build', `${name}.zip`))}`, unpacked);
  folder = join(unpacked, name);
});
after(() => unpacked && rmSync(unpacked, { recursive: true, force: true }));

const filesIn = (dir) =>
  readdirSync(dir, { recursive: true, withFileTypes: true })
    .filter((entry) => entry.isFile())
    .map((entry) => relative(dir, join(entry.path, entry.name)))
    .sort();

test('the zip unpacks to the six modules, panel.cfg with the backgrounds it names, README.txt and the tools', () => {
  const backgrounds = [...readFileSync(join(folder, 'panel.cfg'), 'latin1').matchAll(/^file=(.*)\r$/gm)].map((m) => m[1]);
  assert.ok(backgrounds.length > 0, 'panel.cfg names no background');
  assert.deepEqual(
    filesIn(folder),
    [...modules.map((m) => `${m}.gau`), ...backgrounds, 'README.txt', 'panel.cfg', ...tools].sort(),
  );
});

test('its text files have Windows line ends, and the readme names the version', () => {
  for (const file of ['README.txt', 'panel.cfg']) {
    const text = readFileSync(join(folder, file), 'latin1');
    assert.ok(text.endsWith('\r\n'), `${file}: last line without CRLF`);
    assert.deepEqual(text.match(/[^\r]\n|\r[^\n]/g) ?? [], [], `${file}: a line end that is not CRLF`);
  }
  assert.match(readFileSync(join(folder, 'README.txt'), 'latin1').split('\r\n')[0], new RegExp(`^Panel gauges ${version.replace(/\./g, '\\.')}$`));
});

test("the readme's table gives each module's gauge name and size as the module has them", () => {
  const readme = readFileSync(join(folder, 'README.txt'), 'latin1');
  const list = JSON.parse(mustRun(`${join(top, 'scripts/wine-run')} tools/gaugehost.exe --list . --json`, folder));
  const gauges = list.files.flatMap(({ file, gauges: inFile = [] }) => inFile.map((g) => ({ file, ...g })));
  assert.equal(gauges.length, modules.length);
  for (const { file, name: gauge, size_gauge_px: { width, height } } of gauges) {
    assert.match(readme, new RegExp(`^ *${file} +${gauge} +${width} x +${height}\\r$`, 'm'), `${file}: ${gauge}, ${width} x ${height}`);
  }
});

test('the tools import only DLLs that come with Windows', () => {
  const windows = new Set(['ntdll.dll', 'kernel32.dll', 'user32.dll', 'gdi32.dll', 'advapi32.dll', 'shell32.dll', 'ole32.dll',
    'msvcrt.dll', 'comdlg32.dll', 'comctl32.dll']);
  for (const tool of tools) {
    const dump = mustRun(`i686-w64-mingw32-objdump -p ${JSON.stringify(join(folder, tool))}`);
    const imported = [...dump.matchAll(/DLL Name: (\S+)/g)].map((m) => m[1].toLowerCase());
    assert.ok(imported.includes('kernel32.dll'), `${tool}: imports read: ${imported}`);
    assert.deepEqual(imported.filter((dll) => !windows.has(dll)), [], tool);
  }
});

test("the readme's command draws the example window from the unpacked folder", () => {
  const readme = readFileSync(join(folder, 'README.txt'), 'latin1');
  const line = readme.match(/^ *(tools\\gaugehost\.exe --panel panel\.cfg .*--png (\S+))\r$/m);
  assert.ok(line, 'README.txt shows no command that draws a window');
  const [, command, png] = line;
  mustRun(command.replace('tools\\gaugehost.exe', `${join(top, 'scripts/wine-run')} tools/gaugehost.exe`), folder);
  const picture = readFileSync(join(folder, png));
  assert.equal(picture.toString('latin1', 1, 4), 'PNG');
  // The window's size_mm=640,480, in pixels: the IHDR record's width and height.
  assert.deepEqual([picture.readUInt32BE(16), picture.readUInt32BE(20)], [640, 480]);
});

test("the readme's gaugeview command opens the example window at the largest scale that fits the screen", () => {
  const readme = readFileSync(join(folder, 'README.txt'), 'latin1');
  const line = readme.match(/^ *(tools\\gaugeview\.exe --panel panel\.cfg)\r$/m);
  assert.ok(line, 'README.txt shows no command that opens the example window');
  const [program, ...args] = line[1].split(' ');
  // The window at scale 2 is 640 x 2 + 260 pixels wide: at 3 it would be wider than the screen.
  const command = [join(top, 'tests/user/zipped-window.sh'), '.', '1920x1200', '2', program.replace('\\', '/'), ...args];
  mustRun(command.map((word) => JSON.stringify(word)).join(' '), folder);
});
