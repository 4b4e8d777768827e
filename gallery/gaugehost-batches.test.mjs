// Checks the batch runner of the gallery (gaugehost-batches.mjs): against a stand-in batch
// program, that every run gets its own output however the runs are shared out, asked for
// early or late, that a failing run is reported and that a program a run leaves behind does
// not hold the run up, the order runs are handed out in, and that a process held for the
// runs a run leads to ends that run and takes them; and against gaugehost itself, that a batch fed line by line writes
// out each run's separator before its input ends, which the runner waits for. Run from the
// project's top directory after the build.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { spawn } from 'node:child_process';
import { rm } from 'node:fs/promises';
import { gaugehostBatches } from './gaugehost-batches.mjs';

// A batch program in the way of gaugehost --batch -: for each line the separator, then
// "ran <line>" a moment later; a line "fail" ends it with exit code 2 and a message, a line
// "linger" leaves a program behind that keeps its error output for a minute, as Wine's
// explorer.exe may, and tells its process id, and a line "pid" tells its own.
const standIn = `
const { spawn } = require('node:child_process');
const lines = require('node:readline').createInterface({ input: process.stdin });
const todo = [];
let busy = false;
const next = () => {
  if (busy || todo.length === 0) return;
  const line = todo.shift();
  if (line === 'fail') { process.stderr.write('stand-in: the run failed'); process.exit(2); }
  busy = true;
  process.stdout.write('\\x1e');
  if (line === 'linger') {
    const left = spawn(process.execPath, ['-e', 'setTimeout(() => {}, 60000)'], { detached: true, stdio: ['ignore', 'ignore', 'inherit'] });
    left.unref();
    process.stdout.write('ran linger ' + left.pid);
    busy = false;
    return next();
  }
  const told = line === 'pid' ? line + ' ' + process.pid : line;
  setTimeout(() => { process.stdout.write('ran ' + told); busy = false; next(); }, Number(line.split(' ')[1]) || 1);
};
lines.on('line', (line) => { todo.push(line); next(); });
`;
const standInBatches = (processes) => gaugehostBatches(process.execPath, ['-e', standIn], processes);
// A runner that waits for ever fails the test instead of holding it.
const noHang = { timeout: 30_000 };

test('every run gets its own output, over fewer processes than runs', noHang, async () => {
  const run = standInBatches(3);
  const runs = Array.from({ length: 20 }, (_, i) => [`run${i}`, String((i * 7) % 5)]);
  const outputs = await Promise.all(runs.map((args) => run(...args)));
  assert.deepEqual(outputs, runs.map((args) => `ran ${args.join(' ')}`));
});

test('a run asked for once the others have ended is run too', noHang, async () => {
  const run = standInBatches(2);
  assert.equal(await run('first', '3'), 'ran first 3');
  const [late, later] = await Promise.all([run('late', '1'), run('later', '2')]);
  assert.deepEqual([late, later], ['ran late 1', 'ran later 2']);
});

test('a run that fails is reported with what the program said', noHang, async () => {
  const run = standInBatches(1);
  await assert.rejects(Promise.all([run('fine', '1'), run('fail')]), /stand-in: the run failed/);
});

test('a program that a run leaves behind holding its error output does not hold the run', noHang, async () => {
  const output = await standInBatches(1)('linger');
  const left = Number(output.split(' ')[2]);
  assert.doesNotThrow(() => process.kill(left, 0), 'the run ended while the program it left still runs');
  process.kill(left);
});

test('recordings are handed out before reports that draw nothing, and those before pictures', noHang, async () => {
  const run = standInBatches(1);
  const order = [];
  const ask = (...args) => run(...args).then(() => order.push(args[0]));
  const first = [ask('picture1', '--png', 'a.png'), ask('report1', '--json'), ask('recording1', '--record', 'r.png')];
  // Asked later, while pictures still wait: handed out before them.
  await new Promise(setImmediate);
  await Promise.all([...first, ask('report2', '--json'), ask('recording2', '--record', 's.png'), ask('picture2', '--png', 'b.png')]);
  // The process takes two lines at once: the first recording and the first report.
  assert.deepEqual(order, ['recording1', 'report1', 'recording2', 'report2', 'picture1', 'picture2']);
});

// As the report asks for a gauge's hovers once its report has come.
test('held until a run ends, its process ends that run and takes the runs asked for then', noHang, async () => {
  const run = standInBatches(1);
  const first = run('pid');
  run.holdUntil(first);
  const [firstOutput, laterOutput] = await Promise.all([first, first.then(() => run('pid'))]);
  assert.equal(laterOutput, firstOutput, 'the later run went to the same process');
});

test('a spaced argument is refused before any process starts', async () => {
  await assert.rejects(standInBatches(1)('two words'), /argument with a space: two words/);
});

// gaugehost fed two lines and no end of input, the second a run that prints nothing: both
// separators, and the first run's output between them, must arrive while the input stays
// open, as the runner waits for them.
test('gaugehost writes out a run and the next run\'s separator before its input ends', { timeout: 120_000 }, async () => {
  const picture = 'build/batches-test.png';
  const child = spawn('scripts/with-wine', ['scripts/wine-run', 'build/bin/gaugehost.exe', '--batch', '-']);
  const closed = new Promise((resolve) => child.on('close', resolve));
  let out = '';
  const twoRuns = new Promise((resolve) => {
    child.stdout.on('data', (chunk) => {
      out += chunk;
      if (out.split('\x1e').length === 3) resolve();
    });
  });
  child.stdin.write(`--version\nbuild/gauges/wheellamps.gau --png ${picture}\n`);
  await twoRuns;
  const [before, first, second] = out.split('\x1e');
  assert.deepEqual([before, second], ['', '']);
  assert.match(first, /^gaugehost \S+\r?\n$/);
  child.stdin.end();
  assert.equal(await closed, 0);
  await rm(picture);
});
