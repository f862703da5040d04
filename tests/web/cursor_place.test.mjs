// The underline cursor where a PC's BIOS puts it, at every zoom: scan lines
// 13 and 14 of the cell's 16, that is from 13/16 of its height to 15/16,
// each edge rounded to a device pixel, across the whole cell, in a
// screenshot in device pixels.
import assert from "node:assert/strict";
import { after, test } from "node:test";

import { cellSelector, devicePixels, needs, settle, start, waitForRow } from "./harness.mjs";

// A browser at each device scale, started by the first test at it: most
// engines set their scale for the whole browser.
const runs = new Map();
after(async () => { for (const run of runs.values()) await run.close(); });

const BLACK = "000000";

// screendemo's first wait, its underline cursor at (0, 0) on a blank cell,
// in a window of 1024 x 768 CSS pixels at `scale` device pixels to one.
async function openAt(scale) {
  if (!runs.has(scale)) runs.set(scale, await start({ scale }));
  const run = runs.get(scale);
  const page = await run.context.newPage();
  await page.goto(`${run.url}/index.html?program=screendemo`);
  await waitForRow(page, 9, "line 5");
  await settle(page);
  return page;
}

// Cell (row, column) in device pixels, as often as it takes to see the
// cursor on it (it blinks), up to `tries` screenshots: the rows of pixels
// it draws as strings of "#" (the cursor's colour) and "." (black), and
// anything else seen; a shot with nothing else, if one comes.
async function cellPixels(page, rowIndex, column, tries = 30) {
  const box = await page.locator(cellSelector(rowIndex, column)).boundingBox();
  let seen = null;
  for (let shot = 0; shot < tries; ++shot) {
    const image = await devicePixels(page, box);
    const { width, height } = image;
    const rows = [];
    const others = new Set();
    for (let y = 0; y < height; ++y) {
      let line = "";
      for (let x = 0; x < width; ++x) {
        const p = image.pixel(x, y);
        line += p === "aaaaaa" ? "#" : p === BLACK ? "." : "?";
        if (p !== "aaaaaa" && p !== BLACK) others.add(p);
      }
      rows.push(line);
    }
    if (rows.some((line) => line !== ".".repeat(width))) {
      seen = { width, height, rows, others: [...others] };
      // A loaded machine's WebKit now and then hands over a shot taken as
      // the blink flips, the cursor half faded: a cell drawn wrong is drawn
      // so in every shot, so another is taken.
      if (others.size === 0) return seen;
    }
    await page.waitForTimeout(40);
  }
  if (seen) return seen;
  assert.fail(`the cursor never showed in ${tries} screenshots`);
}

for (const scale of [1, 1.25, 1.5, 1.75, 2, 2.5, 3]) {
  test(`the underline cursor covers scan lines 13 and 14 of 16 at ${scale}x, to a device pixel`,
       { skip: needs("scales", scale) }, async () => {
    const page = await openAt(scale);
    assert.equal(await page.$eval("#cursor", (c) => c.dataset.shape), "underline");
    const cell = await cellPixels(page, 0, 0);
    const [top, bottom] = [Math.round(cell.height * 13 / 16), Math.round(cell.height * 15 / 16)];
    const wanted = cell.rows.map((_, y) => (y >= top && y < bottom ? "#" : ".").repeat(cell.width));
    // A "?" is a colour of neither: the cursor blended with the black.
    assert.deepEqual(cell.rows, wanted, `a cell of ${cell.width} x ${cell.height} device pixels at ${scale}x: ` +
                     `rows ${top}-${bottom - 1} drawn, and no colour but the two (seen also ${cell.others})`);
    await page.close();
  });
}
