// The README's commands, as its readers take them: the lines of its ```sh blocks. The user
// test runs each; the fuzzers start from the arguments each gives a program.
//
//   node tests/user/readme-commands.mjs PROGRAM   prints the arguments of each command that
//     runs PROGRAM (e.g. gaugehost.exe), a command a line, its arguments split by the byte 0x1F
import { readFileSync } from 'node:fs';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';

// The ```sh blocks, indented ones inside lists included: a list of command lines each.
export function shellBlocks(markdown) {
  const blocks = [];
  let block = null;
  for (const line of markdown.split('\n')) {
    const fence = line.trim().match(/^```(\w*)$/);
    if (fence) block = block === null && fence[1] === 'sh' ? blocks[blocks.push([]) - 1] : null;
    else if (block && line.trim() !== '' && !line.trim().startsWith('#')) block.push(line.trim());
  }
  return blocks;
}

// A command line's words as the shell splits them, quotes taken off; an operator (&&, |, ;, a
// redirection) is a word of its own, marked as such.
function shellWords(command) {
  const words = [];
  for (const [, operator, word] of command.matchAll(/\s*(?:(&&|\|\||[;|<]|\d?>>?)|((?:'[^']*'|"[^"]*"|[^\s'";|&<>])+))/g)) {
    words.push(operator ? { operator } : { word: word.replace(/'([^']*)'|"([^"]*)"/g, '$1$2') });
  }
  return words;
}

// The arguments of each command of the README that runs PROGRAM, the words after its name
// up to the next operator.
export function argumentsOf(markdown, program) {
  const found = [];
  for (const command of shellBlocks(markdown).flat()) {
    const words = shellWords(command);
    for (let i = 0; i < words.length; ++i) {
      if (words[i].word === undefined || !(words[i].word === program || words[i].word.endsWith(`/${program}`))) continue;
      const end = words.findIndex((word, at) => at > i && word.operator);
      found.push(words.slice(i + 1, end === -1 ? words.length : end).map((word) => word.word));
    }
  }
  return found;
}

if (process.argv[1] === fileURLToPath(import.meta.url)) {
  const readme = readFileSync(join(dirname(fileURLToPath(import.meta.url)), '..', '..', 'README.md'), 'utf8');
  for (const words of argumentsOf(readme, process.argv[2])) process.stdout.write(`${words.join('\x1f')}\n`);
}
