// A 1 GiB file, picked with the file chooser or named in the address as a
// file of the site: its first page comes at once, and the tab's memory is
// what it is for a small file, since the page reads the file in pieces
// (Blob.slice, HTTP ranges) instead of holding it whole; of a file of the
// site, only those pieces are fetched. (Chromium keeps a large Blob on
// disk, so a whole download would not show in the memory.)
import assert from "node:assert/strict";
import { truncateSync } from "node:fs";
import { after, before, test } from "node:test";

import { engine, numberedLines, open, pageMemory, settle, start, waitForRow } from "./harness.mjs";

const GIB = 1024 ** 3;
let run;
before(async () => { run = await start(); });
after(async () => { await run?.close(); });  // takes the files with it

// Lines, then (sparse, so quick to make) zero bytes up to `size`.
function makeFile(name, size) {
  const path = run.file(name, numberedLines(40));
  if (size) truncateSync(path, size);
  return path;
}

const ways = {
  async picked(name, path) {
    const page = await run.context.newPage();
    await page.goto(`${run.url}/index.html`);
    await page.setInputFiles("#file", path);  // which starts the run
    return page;
  },
  site: (name) => open(run, `program=filepager&file=files/${name}`),
};

// The tab's memory once the file is on show, after a page turn.
async function memoryShowing(way, name, size) {
  const page = await ways[way](name, makeFile(name, size));
  await waitForRow(page, 5, "Line 1 of the sample");
  await page.keyboard.press("Space");
  await waitForRow(page, 5, "Line 16 ");
  await settle(page, 300);
  const bytes = await pageMemory(page);
  await page.close();
  return bytes;
}

for (const way of Object.keys(ways)) {
  test(`a 1 GiB file ${way === "site" ? "of the site" : way}: its first pages, read in pieces`, async () => {
    // A page first: in an engine whose figure is that of all its processes
    // that render pages, the first page in the browser starts them.
    await memoryShowing(way, `first-${way}.txt`, 0);
    const small = await memoryShowing(way, `small-${way}.txt`, 0);
    const large = await memoryShowing(way, `large-${way}.txt`, GIB);
    const mib = (b) => (b / 2 ** 20).toFixed(1);
    console.log(`${engine}, what renders the tab, file ${way}: small file ${mib(small)} MiB, 1 GiB file ${mib(large)} MiB`);
    assert.ok(large - small < 64 * 2 ** 20, `${mib(large)} MiB with the 1 GiB file, ${mib(small)} MiB with a small one`);
    if (way === "site") {
      const served = run.served(`/files/large-${way}.txt`);
      assert.ok(served > 0 && served < 2 ** 20, `${served} bytes of the 1 GiB file were fetched for two pages`);
    }
  });
}
