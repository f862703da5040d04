// The consumer's own program in the installed page, as ?program=hello: its
// line and text in their colours, its blinking star, its block cursor, where
// it moves and its colour, that of the character under it, its line of
// output written at the end, and its status.
import assert from "node:assert/strict";
import { after, before, test } from "node:test";

import {
  cellColours, cellPictures, cursor, open, output, row, settle, start, waitForEnd, waitForRow,
} from "../web/harness.mjs";

let run;
before(async () => { run = await start(); });
after(async () => { await run?.close(); });

test("a program built against the installed package runs in the installed page", async () => {
  const page = await open(run, "program=hello");
  await waitForRow(page, 10, "drawn by an installed Screen");
  await settle(page);
  assert.equal(await row(page, 9), `${" ".repeat(20)}${"\u2550".repeat(40)}`);
  assert.equal(await row(page, 10), `${" ".repeat(26)}drawn by an installed Screen  *`);
  for (const [r, c] of [[9, 20], [10, 30], [11, 59]]) {
    assert.deepEqual(await cellColours(page, r, c), { fg: 15, bg: 1 }, `white on blue at ${r},${c}`);
  }
  // The star blinks, on the box's own blue: bit 7 is blink, not a bright background.
  assert.deepEqual(await cellColours(page, 10, 56), { fg: 14, bg: 1 });
  assert.ok(await cellPictures(page, 10, 56) >= 2, "the star is there and gone in turn");
  assert.equal(await cellPictures(page, 10, 30), 1, "a cell without bit 7 does not blink");
  const shown = await cursor(page);
  assert.deepEqual([shown.shape, shown.row, shown.column, shown.inCell], ["block", 15, 40, true]);
  assert.deepEqual([shown.colour, (await cellColours(page, 15, 40)).fg], [10, 10],
                   "the cursor in the colour of the green mark under it");
  assert.ok(shown.cover > 0.9, `a block covers ${shown.cover} of its cell`);
  assert.ok(await cellPictures(page, 15, 40) >= 2, "the cursor blinks");
  assert.equal(await output(page), "", "nothing is written before the end");
  await page.keyboard.press("x");
  await page.waitForFunction(() => document.querySelector("#cursor").dataset.row === "20", null, { timeout: 5000 })
    .catch(() => {});
  const moved = await cursor(page);
  assert.deepEqual([moved.shape, moved.row, moved.column, moved.inCell], ["underline", 20, 10, true],
                   "the cursor as the program left it after the first key");
  assert.deepEqual([moved.colour, (await cellColours(page, 20, 10)).fg], [12, 12],
                   "the moved cursor in the colour of the red mark under it");
  assert.equal(await output(page), "", "nothing is written before the end");
  await page.keyboard.press("y");
  await page.waitForFunction(() => getComputedStyle(document.querySelector("#cursor")).backgroundColor ===
                             "rgb(255, 255, 85)", null, { timeout: 5000 }).catch(() => {});
  const recoloured = await cursor(page);
  assert.deepEqual([recoloured.colour, recoloured.row, recoloured.column, (await cellColours(page, 20, 10)).fg],
                   [14, 20, 10, 14], "the cursor in the colour of the mark turned yellow under it");
  assert.equal(await output(page), "", "nothing is written before the end");
  await page.keyboard.press("z");
  const end = await waitForEnd(page);
  assert.equal(end.status, 0);
  assert.match(end.text, /hello ended with status 0/);
  assert.equal(await output(page), "hello from an installed Screen: key taken\n");
  await page.close();
});
