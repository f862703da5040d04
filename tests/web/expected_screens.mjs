// The pictures and files of tests/scenarios/expected_screens.txt, the one list of
// what the programs show that the terminal's and the Windows console's
// end-to-end tests read too (tests/scenarios/expected_screens.h gives the format).
import { readFileSync } from "node:fs";

function parse(text) {
  const pictures = new Map();
  const files = new Map();
  let kind = null;
  let name = null;
  let firstRow = 0;
  let lines = [];
  for (const line of text.split("\n")) {
    if (kind === null) {
      if (line === "" || line.startsWith("#")) continue;
      [kind, name, firstRow] = line.split(" ");
      if (!["picture", "lines", "bytes"].includes(kind)) throw new Error(`expected screens: ${line}`);
      lines = [];
    } else if (line === "end") {
      if (kind === "picture") pictures.set(name, { firstRow: Number(firstRow), rows: lines });
      else if (kind === "lines") files.set(name, Buffer.from(lines.map((l) => `${l}\n`).join(""), "utf8"));
      else files.set(name, Buffer.from(lines));
      kind = null;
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
  return { pictures, files };
}

const screens = parse(readFileSync(new URL("../scenarios/expected_screens.txt", import.meta.url), "utf8"));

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
