// The pictures and files of tests/scenarios/expected_screens.txt and the
// scenarios of tests/scenarios/scenarios.txt, which the terminal's and the
// Windows console's end-to-end tests read too (the files give the format).
import { readFileSync } from "node:fs";

function parse(text) {
  const pictures = new Map();
  const files = new Map();
  const scenarios = [];
  let kind = null;
  let name = null;
  let firstRow = 0;
  let lines = [];
  for (const line of text.split("\n")) {
    if (kind === null) {
      if (line === "" || line.startsWith("#")) continue;
      [kind, name, firstRow] = line.split(" ");
      if (!["picture", "lines", "bytes", "scenario"].includes(kind)) throw new Error(`expected screens: ${line}`);
      lines = [];
    } else if (line === "end") {
      if (kind === "picture") pictures.set(name, { firstRow: Number(firstRow), rows: lines });
      else if (kind === "scenario") scenarios.push({ name, steps: lines });
      else if (kind === "lines") files.set(name, Buffer.from(lines.map((l) => `${l}\n`).join(""), "utf8"));
      else files.set(name, Buffer.from(lines));
      kind = null;
    } else if (kind === "scenario") {
      // A step: its words, and the text after its bar.
      if (line === "" || line.startsWith("#")) continue;
      const bar = line.indexOf("|");
      const words = (bar < 0 ? line : line.slice(0, bar)).trim().split(/\s+/);
      lines.push({ words, text: bar < 0 ? "" : line.slice(bar + 1), line });
    } else if (kind === "bytes") {
      for (const word of line.trim().split(/\s+/)) {
        const [first, last = first] = word.split("-").map((h) => parseInt(h, 16));
        for (let b = first; b <= last; ++b) lines.push(b);
      }
    } else if (!line.startsWith("|")) {
      throw new Error(`expected screens: a row without its bar in ${name}`);
    } else {
      lines.push(line.slice(1));
    }
  }
  if (kind !== null) throw new Error(`expected screens: ${name} has no end`);
  return { pictures, files, scenarios };
}

const read = (name) => readFileSync(new URL(`../scenarios/${name}`, import.meta.url), "utf8");
const screens = parse(`${read("expected_screens.txt")}\n${read("scenarios.txt")}`);

// Every scenario, in the file's order: { name, steps: [{ words, text, line }] }.
export const scenarios = screens.scenarios;

export function expectedPicture(name) {
  const picture = screens.pictures.get(name);
  if (!picture) throw new Error(`no picture ${name}`);
  return picture;
}

export function expectedFile(name) {
  const file = screens.files.get(name);
  if (!file) throw new Error(`no file ${name}`);
  return file;
}
