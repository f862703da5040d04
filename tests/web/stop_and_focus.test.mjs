// Stop, shown while a program runs and only then, ends the run as Ctrl-C
// does; while the screen has the focus every key is the program's, Tab and
// Esc too, and the key named beside the screen moves the focus on, to
// controls that keep their keys. A ring shows while the screen has them.
import assert from "node:assert/strict";
import { after, before, test } from "node:test";

import { frames, needs, numberedLines, open, screenRows, settle, start, waitForEnd, waitForRow } from "./harness.mjs";

let run;
before(async () => {
  run = await start();
  run.file("lines.txt", numberedLines(100));
});
after(async () => { await run?.close(); });

const stopShown = (page) => page.$eval("#stop", (stop) => !stop.hidden && stop.getClientRects().length > 0);
const focused = (page) => page.evaluate(() => document.activeElement.id);
const ring = (page) => page.$eval("#screen", (screen) => getComputedStyle(screen).outlineStyle);

test("Stop shows only while a program runs and ends it with 130, the screen as before the run", async () => {
  const idle = await run.context.newPage();
  await idle.goto(`${run.url}/index.html`);
  await idle.waitForSelector("#screen:not([hidden])");
  assert.equal(await stopShown(idle), false, "Stop with nothing running");
  await idle.close();

  for (const query of ["program=screendemo", "program=filepager&file=files/lines.txt"]) {
    const page = await open(run, query);
    assert.equal(await stopShown(page), true, query);
    await page.click("#stop");
    const end = await waitForEnd(page);
    const program = query.match(/=(\w+)/)[1];
    assert.deepEqual([end.status, end.text], [130, `${program} ended with status 130 (stopped)`]);
    assert.equal(await stopShown(page), false, `${query}: Stop after the end`);
    assert.deepEqual((await screenRows(page)).filter((r) => r !== ""), [], `${query}: the run's screen stayed`);
    assert.equal(await focused(page), "again", "Stop's focus went nowhere");
    // Run again runs with Stop again; a run that ends by itself hides it.
    await page.click("#again");
    await page.waitForFunction(() => Number(document.querySelector("#screen").dataset.frames) > 0);
    assert.equal(await stopShown(page), true, `${query}: no Stop in the run again`);
    await page.close();
  }
  const ends = await open(run, "program=filepager");
  assert.equal((await waitForEnd(ends)).status, 2);
  assert.equal(await stopShown(ends), false, "Stop after a run that ended by itself");
  await ends.close();
});

test("Stop while the program's code still loads ends the run as soon as it starts", async () => {
  const page = await run.context.newPage();
  let loaded;
  const loading = new Promise((resolve) => { loaded = resolve; });
  await page.route("**/screendemo.wasm", async (route) => {
    await loading;
    await route.continue();
  });
  await page.goto(`${run.url}/index.html?program=screendemo`);
  await page.waitForFunction(() => !document.querySelector("#stop").hidden);
  await page.click("#stop");
  loaded();
  const end = await waitForEnd(page);
  assert.equal(end.status, 130);
  // Its first key read was the Stop: the screen is as before the run.
  assert.deepEqual((await screenRows(page)).filter((r) => r !== ""), []);
  await page.close();
});

test("every key goes to the program from the screen, and the focus key moves on to Stop", async (t) => {
  const page = await open(run, "program=screendemo");
  await waitForRow(page, 9, "line 5");
  await settle(page);
  assert.match(await page.$eval("#focus-key", (hint) => hint.textContent), /Ctrl\+\. moves on from the screen/);
  assert.equal(await focused(page), "screen");
  await t.test("a ring while the screen has the keys", { skip: needs("windowFocus") }, async () => {
    assert.equal(await ring(page), "solid");
  });
  // Tab and Esc are the program's: each is a step of the demonstration.
  await page.keyboard.press("Tab");
  await waitForRow(page, 4, "is a test");
  await page.keyboard.press("Escape");
  await page.waitForFunction(() => document.querySelectorAll("#screen > .row")[4].textContent.trim() === "");
  assert.equal(await focused(page), "screen", "Tab or Esc took the focus from the screen");

  // Ctrl with Alt is AltGr, which types a character (here the program's
  // next step): not the focus key.
  await page.keyboard.press("Control+Alt+Period");
  assert.equal(await focused(page), "screen", "AltGr+. moved the focus");
  await settle(page);
  const shown = await frames(page);
  await page.keyboard.press("Control+Period");
  assert.equal(await focused(page), "stop");
  await t.test("no ring on the screen without the keys", { skip: needs("windowFocus") }, async () => {
    assert.equal(await ring(page), "none");
  });
  // A control keeps its keys: Shift+Tab moves back from Stop to the screen,
  // the program sees none. (Tab from Stop, the last control, leaves the
  // page for the browser's own bar, and Firefox gives it no keys after.)
  await page.keyboard.press("Shift+Tab");
  assert.equal(await focused(page), "screen", "Shift+Tab is kept from Stop");
  await settle(page);
  assert.equal(await frames(page), shown, "the program took keys meant for the page");
  // Back on Stop, Enter presses it.
  await page.keyboard.press("Control+Period");
  assert.equal(await focused(page), "stop");
  await page.keyboard.press("Enter");
  assert.equal((await waitForEnd(page)).status, 130);
  await page.close();
});
