// Keys and the pointer as a terminal takes them: Alt with a letter is no
// Ctrl, so Alt+C turns a page and does not end the run; a Shift-click with
// no drag selects nothing, so Ctrl-C after it ends the run with 130; and
// keys typed while the program loads, Tab among them, are kept from the
// browser and leave the focus where it is.
import assert from "node:assert/strict";
import { readFileSync } from "node:fs";
import { after, before, test } from "node:test";

import { cellSelector, numberedLines, openPager, row, settle, start, waitForEnd, waitForRow } from "./harness.mjs";

let run;
before(async () => { run = await start(); });
after(async () => { await run?.close(); });

// Row 5 of the sample's fourth page: its line 46, as the pager's window cuts it.
const SAMPLE_LINE_46 = readFileSync(new URL("../../samples/harbour.txt", import.meta.url), "latin1")
  .split("\n")[45].slice(0, 60).trimEnd();

const ended = (page) => page.$eval("#status", (s) => s.hasAttribute("data-status"));

test("Alt with C, or with any letter, is a key of its own, never Ctrl's", async () => {
  const keys = ["Alt+c", "Alt+Shift+C", "Alt+KeyC", "Alt+z", "Alt+d"];
  const page = await openPager(run, "alt.txt", numberedLines(15 * keys.length + 20));
  await waitForRow(page, 5, "Line 1 ");
  let first = 16;
  for (const key of keys) {
    await page.keyboard.press(key);
    await waitForRow(page, 5, ` Line ${first} `).catch(async () => {
      assert.fail(`${key}: row 5 shows '${await row(page, 5)}', the status '${await page.textContent("#status")}'`);
    });
    assert.equal(await ended(page), false, `${key} ended the run`);
    first += 15;
  }
  await page.keyboard.press("Control+c");
  assert.equal((await waitForEnd(page)).status, 130, "and Ctrl-C still ends it");
  await page.close();
});

test("a Shift-click without a drag selects nothing: Ctrl-C then ends the run with 130", async () => {
  // Where in the cell the click lands: its centre, its left edge, its right.
  const places = [["the centre", 0.5], ["the left edge", 0.05], ["the right edge", 0.95]];
  for (const [where, across] of places) {
    const page = await openPager(run, "click.txt", numberedLines(60));
    await waitForRow(page, 5, "Line 1 ");
    const box = await page.locator(cellSelector(5, 4)).boundingBox();
    const [x, y] = [box.x + box.width * across, box.y + box.height / 2];
    await page.keyboard.down("Shift");
    await page.mouse.move(x, y);
    await page.mouse.down();
    await page.mouse.up();
    await page.keyboard.up("Shift");
    await settle(page, 200);
    assert.equal(await row(page, 5), " Line 1 of the sample", `a Shift-click at ${where} reached the program`);
    const selected = await page.evaluate(() => {
      const selection = getSelection();
      return { text: selection.toString(), collapsed: selection.rangeCount === 0 || selection.isCollapsed };
    });
    assert.deepEqual(selected, { text: "", collapsed: true }, `a Shift-click at ${where} left a selection`);
    await page.keyboard.press("Control+c");
    const end = await Promise.race([waitForEnd(page), page.waitForTimeout(3000).then(() => null)]);
    assert.equal(end?.status, 130, `Ctrl-C after a Shift-click at ${where} did not end the run`);
    await page.close();
  }
});

test("keys typed while the program loads, Tab among them, stay from the browser and the focus stays", async () => {
  run.file("typed-ahead.txt", numberedLines(80));
  // Started by the address (the focus on the page itself) and by a button
  // (the focus on it): three keys turn three pages once the program is up.
  const starts = [
    ["the address", "?program=filepager&file=files/typed-ahead.txt", null, " Line 46 "],
    ["the sample's button", "", "#sample", SAMPLE_LINE_46],
  ];
  for (const [how, query, button, fourthPage] of starts) {
    const page = await run.context.newPage();
    // Last to see each keydown: whether the page kept it from the browser.
    await page.addInitScript(() => {
      window.keys = [];
      addEventListener("keydown", (event) => keys.push([event.key, event.defaultPrevented]));
    });
    await page.route("**/filepager.wasm", async (route) => {
      await new Promise((later) => setTimeout(later, 600));
      await route.continue();
    });
    await page.goto(`${run.url}/index.html${query}`, { waitUntil: "domcontentloaded" });
    if (button) await page.click(button);
    const focused = () => page.evaluate(() => document.activeElement?.id || document.activeElement?.nodeName);
    const before = await focused();
    for (const key of ["Tab", "Shift+Tab", "Tab"]) await page.keyboard.press(key);
    assert.equal(await page.$eval("#screen", (s) => Number(s.dataset.frames)), 0, `${how}: the program had loaded before the keys`);
    assert.equal(await focused(), before, `${how}: the keys moved the focus`);
    await waitForRow(page, 5, fourthPage);
    assert.ok(["screen", before].includes(await focused()), `${how}: the focus went to ${await focused()}`);
    const reached = await page.evaluate(() => keys.filter(([, kept]) => !kept).map(([key]) => key));
    assert.deepEqual(reached.filter((key) => key !== "Shift"), [], `${how}: keys that reached the browser`);
    await page.close();
  }
});
