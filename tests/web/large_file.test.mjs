// A 1 GiB file picked with the file chooser: its first page comes at once,
// and the tab's memory is what it is for a small file, since the page reads
// the file in pieces instead of holding it whole.
import assert from "node:assert/strict";
import { closeSync, openSync, ftruncateSync, writeSync } from "node:fs";
import { after, before, test } from "node:test";

import { numberedLines, pageProcess, residentMemory, settle, start, waitForRow } from "./harness.mjs";

const GIB = 1024 ** 3;
let run;
before(async () => { run = await start(); });
after(async () => { await run?.close(); });  // takes the files with it

// Lines, then (sparse, so quick to make) zero bytes up to `size`.
function makeFile(name, size) {
  const path = run.file(name, "");
  const fd = openSync(path, "r+");
  writeSync(fd, numberedLines(40));
  if (size) ftruncateSync(fd, size);
  closeSync(fd);
  return path;
}

// The tab's memory once `path` is on show, after a page turn.
async function memoryShowing(path) {
  const page = await run.context.newPage();
  await page.goto(`${run.url}/index.html`);
  await page.selectOption("#program", "filepager");
  await page.setInputFiles("#file", path);
  await page.click("#run");
  await waitForRow(page, 5, "Line 1 of the sample");
  await page.keyboard.press("Space");
  await waitForRow(page, 5, "Line 16 ");
  await settle(page, 300);
  const bytes = residentMemory(await pageProcess(page));
  await page.close();
  return bytes;
}

test("a 1 GiB file's first page, the memory not growing with the file", async () => {
  const small = await memoryShowing(makeFile("small.txt", 0));
  const large = await memoryShowing(makeFile("large.txt", GIB));
  const mib = (b) => (b / 2 ** 20).toFixed(1);
  console.log(`the tab's renderer: small file ${mib(small)} MiB, 1 GiB file ${mib(large)} MiB`);
  assert.ok(large - small < 64 * 2 ** 20, `${mib(large)} MiB with the 1 GiB file, ${mib(small)} MiB with a small one`);
});
