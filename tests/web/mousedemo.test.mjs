// mousedemo in the page: a left press's line in the output panel at the
// screen's corners, where only the left button can be pressed (the
// scenario mousedemo-lines has the others').
import assert from "node:assert/strict";
import { after, before, test } from "node:test";

import { clickCell, open, output, start, waitForEnd } from "./harness.mjs";

let run;
before(async () => { run = await start(); });
after(async () => { await run?.close(); });

// Clicks at cells, each with the line it prints, then a key.
async function clicking(clicks) {
  const page = await open(run, "program=mousedemo");
  for (const [line, r, c, button, expected] of clicks) {
    await clickCell(page, r, c, button);
    await page.waitForFunction((n) => document.querySelector("#output").textContent.split("\n").length > n + 1, line)
      .catch(async () => assert.fail(`no line after the ${button} click at ${r},${c}: '${await output(page)}'`));
    assert.equal((await output(page)).split("\n")[line], expected, `the ${button} click at ${r},${c}`);
  }
  await page.keyboard.press("q");
  assert.equal((await waitForEnd(page)).status, 0);
  assert.equal(await output(page), clicks.map((c) => `${c[4]}\n`).join(""), "exactly the lines, in order");
  await page.close();
}

// Where only the left button can be pressed, its lines at the corners.
test("prints a left press's line at the screen's corners", () => clicking([
  [0, 0, 0, "left", "pressed :  x = 0, y = 0"],
  [1, 24, 79, "left", "pressed :  x = 632, y = 192"],
  [2, 5, 10, "left", "pressed :  x = 80, y = 40"],
]));
