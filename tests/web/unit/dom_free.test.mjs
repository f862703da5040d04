// The modules meant to run in node too keep the DOM out: no browser global
// in their code, and imports only of each other.
import assert from "node:assert/strict";
import { readFileSync } from "node:fs";
import { test } from "node:test";

const DOM_FREE = ["blink.js", "event_queue.js", "file_answers.js", "file_errors.js", "glyph_shapes.js", "layout.js"];
const BROWSER = /\b(document|window|location|navigator|fetch|matchMedia|getSelection|HTMLElement|Node|Blob|URLSearchParams)\b/;

test("the DOM-free modules name no browser global and import only each other", async () => {
  for (const name of DOM_FREE) {
    const url = new URL(`../../../pc/web/page/js/${name}`, import.meta.url);
    const code = readFileSync(url, "utf8").replace(/\/\/.*$/gm, "");
    assert.doesNotMatch(code, BROWSER, name);
    for (const [, from] of code.matchAll(/from\s+"([^"]+)"/g))
      assert.ok(DOM_FREE.includes(from.replace(/^\.\//, "")), `${name} imports ${from}`);
    await import(url);
  }
});
