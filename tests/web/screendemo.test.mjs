// screendemo in the page: its green block and five lines, its three
// scrolls, one a key, their colours read back as the browser paints them,
// and the cursor the BIOS leaves, an underline at the top left.
import assert from "node:assert/strict";
import { after, before, test } from "node:test";

import { expectedPicture } from "./expected_screens.mjs";
import { cellColours, cursor, differences, open, row, settle, start, waitForEnd, waitForRow } from "./harness.mjs";

let run;
before(async () => { run = await start(); });
after(async () => { await run?.close(); });

test("shows each step after each key, in its colours", async () => {
  const page = await open(run, "program=screendemo");
  await waitForRow(page, 9, "line 5");
  await settle(page);
  assert.equal(await differences(page, expectedPicture("screendemo-drawn")), "");
  // White on green on the block (columns 1-15, rows 5-9), and the rest of
  // each line in the colours the screen had.
  for (let r = 5; r <= 9; ++r) {
    for (const c of [1, 8, 15]) assert.deepEqual(await cellColours(page, r, c), { fg: 15, bg: 2 }, `${r},${c}`);
    assert.deepEqual(await cellColours(page, r, 16), { fg: 7, bg: 0 }, `${r},16`);
    assert.equal((await cellColours(page, r, 0)).bg, 0, `${r},0`);
  }
  const start = await cursor(page);
  assert.deepEqual([start.shape, start.row, start.column, start.inCell], ["underline", 0, 0, true]);
  assert.ok(start.cover > 0 && start.cover <= 0.3, `an underline covers ${start.cover} of its cell`);

  await page.keyboard.press("ArrowUp");  // an extended key counts as one
  await waitForRow(page, 4, "is a test");
  await settle(page);
  assert.equal(await differences(page, expectedPicture("screendemo-first-scroll")), "");
  assert.equal((await cellColours(page, 4, 5)).bg, 2, "the moved cells keep their colours");
  assert.equal((await cellColours(page, 3, 5)).bg, 0);

  await page.keyboard.press("k");
  await page.waitForFunction(() => document.querySelectorAll("#screen > .row")[4].textContent.trim() === "");
  await settle(page);
  assert.equal(await differences(page, expectedPicture("screendemo-second-scroll")), "");

  await page.keyboard.press("k");
  await waitForRow(page, 9, "the line last.");
  await settle(page);
  assert.equal(await differences(page, expectedPicture("screendemo-third-scroll")), "");
  assert.equal(await row(page, 24), "", "row 24 is never touched");
  assert.equal((await cursor(page)).shape, "underline");

  await page.keyboard.press("k");
  const end = await waitForEnd(page);
  assert.equal(end.status, 0);
  assert.match(end.text, /screendemo ended with status 0/);
  await page.close();
});
