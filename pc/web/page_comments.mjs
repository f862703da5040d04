// The page's script as the build serves it: each module with its lines
// that are only a comment left out, which the browser would fetch for
// nothing (the sources keep them). Only whole lines go: a `//` after code,
// or inside a template literal that spans lines, stays.
//
//   node pc/web/page_comments.mjs SOURCE.js SERVED.js
import { readFileSync, writeFileSync } from "node:fs";
import { argv } from "node:process";
import { fileURLToPath } from "node:url";

export function withoutCommentLines(text) {
  let inTemplate = false;
  const kept = [];
  for (const line of text.split("\n")) {
    if (!inTemplate && /^\s*\/\//.test(line)) continue;
    kept.push(line);
    // A backtick not escaped opens or closes a template literal.
    if ((line.match(/(?<!\\)`/g) ?? []).length % 2 === 1) inTemplate = !inTemplate;
  }
  return kept.join("\n");
}

if (argv[1] === fileURLToPath(import.meta.url)) {
  writeFileSync(argv[3], withoutCommentLines(readFileSync(argv[2], "utf8")));
}
