// mousedemo in the page: a line in the output panel for every left press
// and every right or middle release, at 8 units a cell; a middle release
// confines the pointer to columns 5-20 and rows 5-10 and a right one frees
// it again; a key ends it.
import assert from "node:assert/strict";
import { after, before, test } from "node:test";

import { clickCell, needs, open, output, start, waitForEnd } from "./harness.mjs";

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

test("prints each event's line and keeps the pointer in its limits", { skip: needs("buttons") }, () => clicking([
  [0, 5, 10, "left", "pressed :  x = 80, y = 40"],
  [1, 20, 3, "right", "released :  x = 24, y = 160"],
  [2, 2, 70, "middle", "middle :  x = 560, y = 16"],
  [3, 20, 70, "left", "pressed :  x = 160, y = 80"],  // held to column 20, row 10
  [4, 0, 0, "left", "pressed :  x = 40, y = 40"],
  [5, 24, 79, "right", "released :  x = 160, y = 80"],  // then free again
  [6, 24, 79, "left", "pressed :  x = 632, y = 192"],
]));

// Where only the left button can be pressed, its lines at the corners.
test("prints a left press's line at the screen's corners", () => clicking([
  [0, 0, 0, "left", "pressed :  x = 0, y = 0"],
  [1, 24, 79, "left", "pressed :  x = 632, y = 192"],
  [2, 5, 10, "left", "pressed :  x = 80, y = 40"],
]));
