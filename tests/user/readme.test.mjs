// Runs every command of README.md as written, from the top of a fresh tree with no build/
// (scripts/user-test makes one), one after another in the order they stand, so that the
// README cannot drift from what the tree does, nor tell a step after a command that needs
// it. The commands are the lines of its ```sh blocks (readme-commands.mjs). The setup and
// the test suite itself are left out (see suitePrograms); every other command must exit 0
// with nothing on standard error and show its result: what it prints, or the new file it
// writes. A command that opens gaugeview's window is closed as a user closes it, once the
// window shows.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { existsSync, readdirSync, readFileSync, rmSync } from 'node:fs';
import { join } from 'node:path';
import { shellBlocks } from './readme-commands.mjs';
import { described, runShell, runWindowed, top } from './run.mjs';

const readme = readFileSync(join(top, 'README.md'), 'utf8');
// Read before any command runs: configured, the tree would hold the build's cache.
const built = existsSync(join(top, 'build/CMakeCache.txt'));
const readScript = (script) => readFileSync(join(top, script), 'utf8');

// These run the command they are given: that command is the one judged.
const wrappers = new Set(['scripts/with-wine', 'scripts/wine-run']);

// The programs a command line runs: one a pipeline stage or list member, past variable
// settings and wrappers.
const programsOf = (command) =>
  command.split(/&&|\|\||[;|]/).map((part) => {
    const words = part.trim().split(/\s+/).filter((word) => !/^\w+=/.test(word));
    while (wrappers.has(words[0])) words.shift();
    return words[0];
  });

// The setup and the test suite: scripts/setup, the test runner ctest, and scripts/test with
// every script it runs, followed through the scripts those run. scripts/test runs all of
// them, this test among them, so they are not run again from here.
function suitePrograms() {
  const found = new Set(['scripts/setup', 'ctest']);
  const visit = (script) => {
    if (found.has(script)) return;
    found.add(script);
    const code = readScript(script).split('\n').filter((line) => !line.trim().startsWith('#')).join('\n');
    for (const [name] of code.matchAll(/\bscripts\/(?:lib\/)?[\w-]+/g)) if (!wrappers.has(name)) visit(name);
  };
  visit('scripts/test');
  return found;
}

const suite = suitePrograms();
const blocks = shellBlocks(readme);
const commands = blocks.flat();
const isSuite = (command) => programsOf(command).some((program) => suite.has(program));
// The programs that open a window and stay until it is closed.
const windowed = new Set(['scripts/view']);
const isWindowed = (command) => programsOf(command).some((program) => windowed.has(program));

// The files a command says it writes, and how to tell that it wrote them.
const isPng = (path) => readFileSync(path).subarray(0, 8).equals(Buffer.from('\x89PNG\r\n\x1a\n', 'latin1'));
// A --png that ends in a separator is a folder: --all-windows writes a picture of each window there.
const outputChecks = [
  { option: '--png', written: (path) => (path.endsWith('/') ? readdirSync(path).some((name) => isPng(join(path, name))) : isPng(path)) },
  { option: '--extract', written: (path) => readdirSync(path).some((name) => name.endsWith('.bmp')) },
];
const outputsOf = (command) => {
  const words = command.split(/\s+/);
  return outputChecks.flatMap(({ option, written }) => {
    const at = words.indexOf(option);
    return at < 0 ? [] : [{ path: join(top, words[at + 1]), written }];
  });
};

test('every shell block of the README is read, and only the setup and the test suite are left out', () => {
  assert.equal(blocks.length, readme.match(/^\s*```sh$/gm).length);
  assert.deepEqual(blocks.filter((block) => block.length === 0), [], 'a shell block without a command');
  assert.deepEqual(
    commands.filter(isSuite).flatMap(programsOf).filter((p) => !suite.has(p) && p.startsWith('scripts/')),
    [],
    'a left-out line also runs a program that is not part of the setup or the test suite',
  );
});

test('the commands run on a fresh tree, not built before the first of them', () => {
  assert.equal(built, false, `${top} is built already: scripts/user-test runs this test on a fresh tree`);
});

test('every command of the README runs as written, in the order they stand', async (t) => {
  for (const command of commands.filter((c) => !isSuite(c))) {
    await t.test(command, () => {
      const outputs = outputsOf(command);
      for (const { path } of outputs) rmSync(path, { recursive: true, force: true });
      const result = isWindowed(command) ? runWindowed(command) : runShell(command);
      assert.equal(result.status, 0, described(command, result));
      assert.equal(result.stderr, '', described(command, result));
      for (const { path, written } of outputs) assert.ok(existsSync(path) && written(path), `${command}: ${path} not written`);
      // A window's showing is the result of a command that opens one (windowed.sh waits for it).
      if (outputs.length === 0 && !isWindowed(command)) assert.notEqual(result.stdout.trim(), '', `${command}: printed nothing`);
      if (command.split(/\s+/).includes('--json')) assert.doesNotThrow(() => JSON.parse(result.stdout), `${command}: not JSON`);
    });
  }
});

test('commands stand in shell blocks, not in running text, where they would not be run', () => {
  const prose = readme.replace(/^\s*```[\s\S]*?^\s*```/gm, '');
  const inline = [...prose.matchAll(/`([^`\n]+)`/g)].map((m) => m[1]);
  const commandLike = inline.filter((code) => /\s/.test(code) && /^(scripts\/|cmake |ctest |gaugehost )/.test(code.replace(/^(\w+=\S*\s+)+/, '')));
  assert.deepEqual(commandLike, []);
});

test('the by-hand test run is the one scripts/test runs', () => {
  const byHand = commands.filter((c) => programsOf(c).includes('ctest'));
  assert.equal(byHand.length, 1, 'one by-hand ctest command');
  // In scripts/test the ctest command ends with the quoted command line around it.
  const run = readScript('scripts/test').match(/\bctest [^'\n]*/)?.[0];
  assert.equal(byHand[0].slice(byHand[0].indexOf('ctest ')), run);
});

test("the README lists the steps of scripts/test in the order the script runs them", () => {
  // The steps: the scripts and ctest that scripts/test names, in the order they stand.
  const code = readScript('scripts/test').split('\n').filter((line) => !line.trim().startsWith('#')).join('\n');
  const steps = [...code.matchAll(/\bscripts\/[\w-]+|\bctest\b/g)].map((m) => m[0]).filter((s) => !wrappers.has(s));
  // In the README: the names in the lead of each item of the list after "runs, in this order".
  const list = readme.slice(readme.indexOf('`scripts/test` runs, in this order:')).split('\n\n')[1];
  const listed = list
    .split(/^\d+\. /m)
    .filter(Boolean)
    .flatMap((item) => [...item.slice(0, item.indexOf(':')).matchAll(/`([^`]+)`/g)].map((m) => m[1]));
  assert.deepEqual(listed, steps);
});
