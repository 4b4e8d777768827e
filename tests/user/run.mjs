// What the user tests share: the top of the source tree, and running a command there as a
// user would, in a shell, with the output kept.
import { spawnSync } from 'node:child_process';
import { dirname, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';

export const top = resolve(dirname(fileURLToPath(import.meta.url)), '../..');

// The Wine prefix is left for scripts/wine-run to find, as it finds it for a user.
const { WINEPREFIX, ...userEnv } = process.env;

const run = (args, cwd) => {
  const result = spawnSync('bash', args, { cwd, env: userEnv, encoding: 'utf8', maxBuffer: 64 << 20 });
  if (result.error) throw result.error;
  return { status: result.status, stdout: result.stdout, stderr: result.stderr };
};

// Runs a shell command line in `cwd` (default: the top of the tree); gives its exit code
// and what it printed.
export const runShell = (command, cwd = top) => run(['-c', command], cwd);

// The same for a command line that opens gaugeview's window and stays until it is closed:
// run on a virtual screen of its own and closed with Ctrl+Q once the window shows.
export const runWindowed = (command, cwd = top) => run([`${top}/tests/user/windowed.sh`, command], cwd);

// A failed command's output, for an assertion's message.
export const described = (command, { status, stdout, stderr }) =>
  `${command}\nexit code ${status}\nstdout: ${stdout.slice(-2000)}\nstderr: ${stderr.slice(-2000)}`;
