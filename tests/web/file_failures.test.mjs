// Files that fail as Linux words it: a file of the site removed after its
// first page fails while read, `Input/output error`; a folder dropped on
// the page is `Is a directory`.
import assert from "node:assert/strict";
import { mkdirSync, unlinkSync, writeFileSync } from "node:fs";
import { join } from "node:path";
import { after, before, test } from "node:test";

import {
  cellCentre, dropPaths, needs, numberedLines, open, start, stderr, waitForEnd, waitForRow,
} from "./harness.mjs";

let run;
before(async () => { run = await start(); });
after(async () => { await run?.close(); });

test("a file of the site removed after its first page ends the run with Input/output error", async () => {
  // Longer than the piece the page fetches first (64 KiB), so later pages
  // are fetched after the file is gone.
  const path = run.file("vanishing.txt", numberedLines(4000));
  const page = await open(run, "program=filepager&file=files/vanishing.txt");
  await waitForRow(page, 5, "Line 1 ");
  unlinkSync(path);
  for (let pages = 0; pages < 300; ++pages) {
    if (await page.$eval("#status", (s) => s.hasAttribute("data-status"))) break;
    await page.keyboard.press("Space");
  }
  const end = await waitForEnd(page);
  assert.equal(end.status, 1);
  assert.equal(await stderr(page), "filepager: error reading files/vanishing.txt: Input/output error\n");
  await page.close();
});

test("a folder dropped on the page says Is a directory", { skip: needs("drops") }, async () => {
  const folder = join(run.dir, "dropped folder");
  mkdirSync(folder);
  writeFileSync(join(folder, "inside.txt"), numberedLines(20));
  const page = await run.context.newPage();
  await page.goto(`${run.url}/index.html`);
  await page.waitForSelector("#screen:not([hidden])");
  const { x, y } = await cellCentre(page, 12, 40);
  await dropPaths(page, [folder], x, y);
  const end = await waitForEnd(page);
  assert.equal(end.status, 1);
  assert.equal(await stderr(page), "filepager: cannot open dropped folder: Is a directory\n");
  await page.close();
});
