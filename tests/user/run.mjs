// What the user tests share: the top of the source tree, and running a command there as a
// user would, in a shell, with the output kept.
import { spawnSync } from 'node:child_process';
import { dirname, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';

export const top = resolve(dirname(fileURLToPath(import.meta.url)), '../..');

// The Wine prefix is left for scripts/wine-run to find, as it finds it for a user.
const { WINEPREFIX, ...userEnv } = process.env;

// Runs a shell command line in `cwd` (default: the top of the tree); gives its exit code
// and what it printed.
export function runShell(command, cwd = top) {
  const result = spawnSync('bash', ['-c', command], { cwd, env: userEnv, encoding: 'utf8', maxBuffer: 64 << 20 });
  if (result.error) throw result.error;
  return { status: result.status, stdout: result.stdout, stderr: result.stderr };
}

// A failed command's output, for an assertion's message.
export const described = (command, { status, stdout, stderr }) =>
  `${command}\nexit code ${status}\nstdout: ${stdout.slice(-2000)}\nstderr: ${stderr.slice(-2000)}`;
