// The gallery's state table (states.txt), read once for the report and for its tests.
import { readFile } from 'node:fs/promises';

// Lines of "module | state | README | caption | gaugehost arguments"; '#' starts a comment.
export async function readStates() {
  const text = await readFile(new URL('states.txt', import.meta.url), 'utf8');
  return text
    .split('\n')
    .filter((line) => line.trim() !== '' && !line.startsWith('#'))
    .map((line) => {
      const fields = line.split('|').map((field) => field.trim());
      if (fields.length !== 5) throw new Error(`states.txt: expected 5 fields separated by |, got: ${line}`);
      const [module, name, readme, caption, args] = fields;
      return { module, name, readme: readme === 'yes', caption, args: args === '' ? [] : args.split(/\s+/) };
    });
}

// The committed README picture of a state marked for the README: its day picture.
// The gauges of the state table, each once, in the table's order.
export const modulesOf = (states) => [...new Set(states.map((s) => s.module))];

export const readmePicturePath = (state) => `docs/pictures/${state.module}.png`;
