// Runs gaugehost command lines in a few gaugehost processes side by side, each a batch fed
// line by line on its standard input (gaugehost --batch -): under Wine a process start
// costs more than most runs. The runs wait in one queue (see handOutRank), and each process is
// handed the next as it finishes one, so that long and short runs even out by themselves
// and a run asked for late (a hover that needs its gauge's report) joins a running process.
// Each run's output starts with the byte 0x1E, which gaugehost writes out as the run starts:
// a run has ended when the next one's separator arrives, or when its process ends.
import { spawn } from 'node:child_process';
import { closeSync, mkdtempSync, openSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';

const separator = 0x1e;
// The lines a process holds at once: the one it runs and the one it starts next, so that
// it never waits for the next line, and the next line's separator ends the one before.
const linesAhead = 2;

// The order in which queued runs are handed out, a run asked for late placed before those of
// a later rank: first the recordings, the longest (a frame for each of their steps), so that
// none is left to run alone at the end; then the reports that draw nothing, which are short
// and which other runs wait for (a gauge's hovers need its mouse areas), so that those are
// asked for early; then the pictures.
const handOutRank = (args) => (args.includes('--record') ? 0 : args.includes('--png') ? 2 : 1);

// run(...args) resolves to the output of one gaugehost run of those arguments.
export function gaugehostBatches(command, commandArgs, processes) {
  const queue = [];
  const open = new Set();
  // While a caller's promise is pending, processes stay open with nothing queued: it asks for
  // more runs once it settles, which then join them instead of starting processes anew.
  let holding = 0;

  // A process's error output goes to a file, not a pipe: a Windows program that a run starts
  // inherits it (Wine starts explorer.exe for a desktop when none runs, and it stays until
  // the desktop has been idle a while), and a pipe it held would not end with the batch.
  function startProcess() {
    const folder = mkdtempSync(join(tmpdir(), 'gaugehost-batch-'));
    const errors = openSync(join(folder, 'stderr'), 'w');
    const child = spawn(command, commandArgs, { stdio: ['pipe', 'pipe', errors] });
    closeSync(errors);
    const batch = { child, sent: [], begun: false, out: [] };
    open.add(batch);
    child.stdin.on('error', () => {}); // a process that failed is reported when it closes
    child.stdout.on('data', (chunk) => received(batch, chunk));
    child.on('error', (error) => ended(batch, error));
    child.on('close', (code) => {
      const stderr = readFileSync(join(folder, 'stderr'), 'utf8').trim();
      rmSync(folder, { recursive: true });
      if (code === 0 && batch.begun && batch.sent.length === 1) ended(batch, null);
      else ended(batch, new Error(`gaugehost ${batch.sent[0]?.args.join(' ')} failed: ${stderr || `exit code ${code}`}`));
    });
    return batch;
  }

  function received(batch, chunk) {
    for (let from = 0; from < chunk.length; ) {
      const at = chunk.indexOf(separator, from);
      batch.out.push(chunk.subarray(from, at < 0 ? chunk.length : at));
      if (at < 0) break;
      if (batch.begun) finishFirst(batch);
      batch.begun = true;
      from = at + 1;
    }
    dispatch();
  }

  function finishFirst(batch) {
    batch.sent.shift().resolve(Buffer.concat(batch.out).toString('utf8'));
    batch.out = [];
  }

  function ended(batch, failure) {
    if (batch.ended) return; // a process that could not start reports an error, then closes
    batch.ended = true;
    open.delete(batch);
    if (!failure) finishFirst(batch);
    for (const run of batch.sent.splice(0)) run.reject(failure);
    dispatch();
  }

  // Hands queued runs to the open processes with room, starting processes up to the limit.
  // A process left with only the run it is running and nothing queued is told that no more
  // lines come, so that it ends and its last run with it, and is open no longer; first the
  // reactions to the runs just ended have a turn to queue more.
  let closing = false;
  function dispatch() {
    for (const batch of open) feed(batch);
    while (queue.length > 0 && open.size < processes) feed(startProcess());
    if (queue.length === 0 && holding === 0 && !closing) {
      closing = true;
      setImmediate(() => {
        closing = false;
        if (queue.length > 0) return dispatch();
        for (const batch of open) {
          if (batch.sent.length > 1) continue;
          open.delete(batch);
          batch.child.stdin.end();
        }
      });
    }
  }

  function feed(batch) {
    while (batch.sent.length < linesAhead && queue.length > 0) send(batch, queue.shift());
    // Held with nothing queued, a process is given a run of no use whose separator tells
    // that the run before it has ended: that one's output may be what the holder waits for.
    if (holding > 0 && batch.sent.length === 1 && !batch.sent[0].filler) {
      send(batch, { args: ['--version'], filler: true, resolve: () => {}, reject: () => {} });
    }
  }

  function send(batch, run) {
    batch.sent.push(run);
    batch.child.stdin.write(`${run.args.join(' ')}\n`);
  }

  function enqueue(run) {
    const rank = handOutRank(run.args);
    const before = queue.findIndex((queued) => handOutRank(queued.args) > rank);
    queue.splice(before < 0 ? queue.length : before, 0, run);
  }

  // The runs asked for in one turn of the event loop are queued together.
  let asked = [];
  function run(...args) {
    const spaced = args.find((a) => /\s/.test(a));
    if (spaced !== undefined) return Promise.reject(new Error(`gaugehost argument with a space: ${spaced}`));
    return new Promise((resolve, reject) => {
      asked.push({ args, resolve, reject });
      if (asked.length > 1) return;
      setImmediate(() => {
        asked.forEach(enqueue);
        asked = [];
        dispatch();
      });
    });
  }
  // run.holdUntil(promise): the processes wait for the runs asked for once it has settled.
  run.holdUntil = (promise) => {
    holding++;
    const release = () => {
      holding--;
      setImmediate(dispatch);
    };
    promise.then(release, release);
  };
  return run;
}
