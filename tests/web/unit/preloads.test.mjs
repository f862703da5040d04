// The page names every module of its script for the browser to fetch at
// once: found only through imports, they come a level at a time, and the
// program's own fetch starts after the last.
import assert from "node:assert/strict";
import { readdirSync, readFileSync } from "node:fs";
import { test } from "node:test";

const page = new URL("../../../pc/web/page/", import.meta.url);

test("index.html preloads or starts each module of js/, each once, and nothing else", () => {
  const html = readFileSync(new URL("index.html", page), "utf8");
  const named = /<link rel="modulepreload" href="([^"]+)">|<script type="module"[^>]* src="(js\/[^"]+)">/g;
  const preloaded = [...html.matchAll(named)].map((m) => m[1] ?? m[2]).sort();
  const modules = readdirSync(new URL("js/", page)).filter((name) => name.endsWith(".js")).map((name) => `js/${name}`).sort();
  assert.deepEqual(preloaded, modules);
});
