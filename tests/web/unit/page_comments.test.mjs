// The page's scripts as the build serves them: comment lines left out,
// code and template literals kept to the byte.
import assert from "node:assert/strict";
import { test } from "node:test";

const { withoutCommentLines } = await import(new URL("../../../pc/web/page_comments.mjs", import.meta.url));

test("whole comment lines go, everything else stays", () => {
  const CASES = [
    ["// a\nconst x = 1;\n", "const x = 1;\n"],
    ["  // indented\n\tf();\n", "\tf();\n"],
    ["g(); // after code\n", "g(); // after code\n"],
    ['const url = "http://example.test/a";\n', 'const url = "http://example.test/a";\n'],
    ["const t = `\n// in a template\n  // and indented\n`;\n// gone\n",
     "const t = `\n// in a template\n  // and indented\n`;\n"],
    ["// an odd ` in a comment\nconst a = `x`;\n// gone\n", "const a = `x`;\n"],
    ["const s = `a \\` b\n// still in it\n`;\n", "const s = `a \\` b\n// still in it\n`;\n"],
    ["/* block */\nh();\n", "/* block */\nh();\n"],
  ];
  for (const [source, served] of CASES) assert.equal(withoutCommentLines(source), served, JSON.stringify(source));
});
