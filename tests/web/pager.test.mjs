// filepager in the page, beyond the scenarios every home runs
// (scenarios.test.mjs): a file of the site longer than the piece the page
// fetches first and an empty one, every key that turns a page and is kept
// from the browser, and a tap.
import assert from "node:assert/strict";
import { after, before, test } from "node:test";

import {
  cellCentre, clickCell, frames, needs, numberedLines, openPager, row, screenRows, settle, start, tap, waitForEnd,
  waitForRow,
} from "./harness.mjs";

let run;
before(async () => { run = await start(); });
after(async () => { await run?.close(); });

test("a file of the site is read past its first piece, and an empty one is a blank window", async () => {
  const blankRows = (count) => Array(count).fill("");
  const lines = (first, last) => numberedLines(last).split("\n").slice(first - 1, last).map((l) => ` ${l}`);
  const cases = [
    {  // the page fetches a file of the site 64 KiB at a time; the long line's rest is skipped, as on Linux
      name: "past-first-piece.txt",
      bytes: "x".repeat(70000) + "\n" + numberedLines(20),
      screen: [...blankRows(5), ` ${"x".repeat(60)}`, ...lines(1, 14), ...blankRows(5)],
      keys: ["Space", "Space"],
      served: 65536,
    },
    { name: "empty.txt", bytes: "", screen: blankRows(25), keys: ["q"] },
  ];
  for (const c of cases) {
    const page = await openPager(run, c.name, c.bytes);
    await settle(page, 200);
    assert.deepEqual(await screenRows(page), c.screen, c.name);
    assert.equal(await page.$eval("#status", (s) => s.hasAttribute("data-status")), false, `${c.name} waits for a key`);
    for (const key of c.keys) await page.keyboard.press(key);
    assert.equal((await waitForEnd(page)).status, 0, c.name);
    if (c.served !== undefined) {
      const served = run.served(`/files/${c.name}`);
      assert.ok(served > c.served, `${c.name}: only ${served} bytes were served`);
    }
    await page.close();
  }
});

test("each key and extended key turns one page", async () => {
  const keys = [
    "ArrowDown", "ArrowUp", "ArrowLeft", "ArrowRight", "Home", "End", "PageUp", "PageDown", "Insert", "Delete",
    "F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10", "F11", "F12", "Shift+F2", "Control+F3", "Alt+F6",
    "Escape", "Enter", "Backspace", "Tab", "Space", "Control+a", "Alt+x", "a",
  ];
  // The last key shows the last 5 lines.
  const page = await openPager(run, "many.txt", numberedLines(15 * keys.length + 5));
  await waitForRow(page, 5, "Line 1 ");
  // Last to see each keydown: whether the page kept it from the browser
  // (F5 would reload, Tab move the focus, Space scroll, Alt open a menu).
  await page.evaluate(() => {
    window.keptFromBrowser = [];
    addEventListener("keydown", (event) => keptFromBrowser.push([event.key, event.defaultPrevented]));
  });
  let first = 16;
  for (const key of keys) {
    const before = await frames(page);
    await page.keyboard.press(key);
    const expected = ` Line ${first} of the sample`;
    await waitForRow(page, 5, expected).catch(async () => {
      assert.fail(`${key}: row 5 shows '${await row(page, 5)}'`);
    });
    await settle(page);
    assert.equal(await row(page, 5), expected, `${key} turned more than one page`);
    assert.ok((await frames(page)) > before);
    first += 15;
  }
  const kept = await page.evaluate(() => keptFromBrowser.filter(([, kept]) => !kept).map(([key]) => key));
  const modifiers = ["Shift", "Control", "Alt"];  // alone, they are no key of the PC
  assert.deepEqual(kept.filter((key) => !modifiers.includes(key)), [], "keys that also reached the browser");
  await page.keyboard.press("q");  // after the last page
  assert.equal((await waitForEnd(page)).status, 0);
  await page.close();
});

// The scenario pager-click has the buttons' pages (tests/scenarios/scenarios.txt).
test("a tap turns one page, as a left press does, and a right press opens no menu", async (t) => {
  const page = await openPager(run, "fifty.txt", numberedLines(50));
  await waitForRow(page, 5, "Line 1 ");
  if (needs("buttons")) {
    t.diagnostic(`no right press tried: ${needs("buttons")}`);
  } else {
    // Last to see the context menu's event: whether the page kept the menu off.
    await page.evaluate(() => {
      window.menus = [];
      addEventListener("contextmenu", (event) => menus.push(event.defaultPrevented));
    });
    await clickCell(page, 10, 10, "right");
    await settle(page, 300);
    assert.deepEqual(await page.evaluate(() => menus), [true], "a right press opened the context menu");
  }
  await clickCell(page, 12, 30, "left");
  await waitForRow(page, 5, "Line 16 ");
  const { x, y } = await cellCentre(page, 12, 30);
  if (needs("touch")) {
    t.diagnostic(`no tap, a left press in its place: ${needs("touch")}`);
    await page.mouse.click(x, y);
  } else {
    await tap(page, x, y);
  }
  await waitForRow(page, 5, "Line 31 ");
  await settle(page, 300);
  assert.equal(await row(page, 5), " Line 31 of the sample", "a tap turned more than one page");
  await clickCell(page, 12, 30, "left");
  await waitForRow(page, 5, "Line 46 ");
  await clickCell(page, 12, 30, "left");
  assert.equal((await waitForEnd(page)).status, 0);
  await page.close();
});
