// How a run starts and ends in the page: the open-failure messages of the
// page's own names with their statuses (the scenarios have the usage), --help and --version, a file of a site that ignores ranges, a
// file given through the file chooser, a drop or the address and run again
// (and changed or removed before it), a run again after the program's code
// failed to load, keys typed before the program has loaded, and Ctrl-C, which ends a run with 130 unless screen text is
// selected (by Shift and a drag too), when it copies.
import assert from "node:assert/strict";
import { mkdirSync, unlinkSync } from "node:fs";
import { join } from "node:path";
import { after, before, test } from "node:test";

import { expectedFile, expectedPicture } from "./expected_screens.mjs";
import {
  cellCentre, differences, frames, needs, numberedLines, open, openPager, output, screenRows, settle, start,
  stderr, waitForEnd, waitForRow,
} from "./harness.mjs";

let run;
before(async () => { run = await start(); });
after(async () => { await run?.close(); });

test("a run that cannot page says why on standard error, with its status", async (t) => {
  const cases = [
    {
      query: "program=filepager&file=files/missing.txt",
      message: "filepager: cannot open files/missing.txt: No such file or directory\n",
      status: 1,
    },
    {  // a name is quoted as on Linux: a line feed in it shows as \n
      query: "program=filepager&file=files/no%0Asuch",
      message: "filepager: cannot open files/no\\nsuch: No such file or directory\n",
      status: 1,
    },
    {  // a folder named without its slash, which the server redirects to one
      query: "program=filepager&file=files/folder",
      message: "filepager: cannot open files/folder: Is a directory\n",
      status: 1,
    },
    {  // a name as long as Linux refuses (4096 bytes), refused before any server sees it
      query: `program=filepager&file=${"n/".repeat(2048)}`,
      message: `filepager: cannot open ${"n/".repeat(2048)}: File name too long\n`,
      status: 1,
    },
    {  // and a part of a name longer than Linux takes (255 bytes)
      query: `program=filepager&file=files/${"n".repeat(256)}`,
      message: `filepager: cannot open files/${"n".repeat(256)}: File name too long\n`,
      status: 1,
    },
    {  // another site's file is refused, never fetched (a loopback address all the same, on a
       // port no browser bans: Firefox neither fetches from one it bans, such as 9, nor reports it)
      query: "program=filepager&file=http://127.0.0.2:8/x.txt",
      message: "filepager: cannot open http://127.0.0.2:8/x.txt: Permission denied\n",
      status: 1,
    },
  ];
  mkdirSync(join(run.dir, "files", "folder"));
  const elsewhere = [];
  const note = (request) => {
    if (!request.url().startsWith(`${run.url}/`)) elsewhere.push(request.url());
  };
  run.context.on("request", note);
  if (needs("requests")) t.diagnostic(`not watched for requests to another site: ${needs("requests")}`);
  for (const c of cases) {
    const page = await open(run, c.query);
    const end = await waitForEnd(page);
    assert.equal(end.status, c.status, c.query);
    assert.match(end.text, new RegExp(`filepager ended with status ${c.status}`), c.query);
    assert.equal(await stderr(page), c.message, c.query);
    await page.close();
  }
  run.context.off("request", note);
  if (!needs("requests")) assert.deepEqual(elsewhere, [], "fetched from another site");
});

test("--help and --version are answered in the output panel, and after -- a name is a file's", async () => {
  for (const program of ["filepager", "screendemo", "mousedemo"]) {
    for (const option of ["--help", "--version"]) {
      const page = await open(run, `program=${program}&arg=${option}`);
      const end = await waitForEnd(page);
      const said = await output(page);
      assert.equal(end.status, 0, `${program} ${option}`);
      assert.equal(await stderr(page), "", `${program} ${option}`);
      if (option === "--version") {
        assert.match(said, new RegExp(`^${program} \\d+\\.\\d+\n$`));
      } else {
        assert.ok(said.startsWith(`usage: ${program}`), said);
        assert.ok(said.endsWith(`The manual page: ${program}(1).\n`), said);
      }
      await page.close();
    }
  }
  const page = await open(run, "program=filepager&arg=--&arg=--help");
  assert.equal((await waitForEnd(page)).status, 1);
  assert.equal(await stderr(page), "filepager: cannot open --help: No such file or directory\n");
  await page.close();
});

test("a file of a site that ignores ranges is paged all the same", async () => {
  run.file("whole.txt", expectedFile("twenty"));
  const page = await open(run, "program=filepager&file=whole-files/whole.txt");
  await waitForRow(page, 5, "Line 1 of the sample");
  await settle(page);
  assert.equal(await differences(page, expectedPicture("pager-first")), "");
  await page.keyboard.press("Space");
  await waitForRow(page, 5, "Line 16 ");
  await settle(page);
  assert.equal(await differences(page, expectedPicture("pager-second")), "");
  await page.keyboard.press("Space");
  assert.equal((await waitForEnd(page)).status, 0);
  await page.close();
});

test("a file picked with the file chooser is paged, by the pick, a run again and the Run button", async () => {
  const path = run.file("picked.txt", expectedFile("twenty"));
  const page = await run.context.newPage();
  await page.goto(`${run.url}/index.html`);
  // Picking the file starts a run; each of the others starts one more.
  const starts = [
    ["the pick", () => page.setInputFiles("#file", path)],
    ["run again", () => page.click("#again")],
    ["the Run button", () => page.click("#run")],
  ];
  for (const [how, begin] of starts) {
    await begin();
    await page.waitForSelector("#status:not([data-status])", { state: "attached" });
    await waitForRow(page, 5, "Line 1 of the sample");
    await settle(page);
    assert.equal(await differences(page, expectedPicture("pager-first")), "", how);
    await page.keyboard.press("Space");
    await waitForRow(page, 5, "Line 16 ");
    await page.keyboard.press("Space");
    assert.equal((await waitForEnd(page)).status, 0, how);
    assert.ok(await page.isVisible("#again"), `the page offers to run again after ${how}`);
  }
  await page.close();
});

test("Ctrl-C copies selected screen text, and otherwise ends the run with 130", async () => {
  await run.context.grantPermissions(["clipboard-read", "clipboard-write"], { origin: run.url });
  const page = await openPager(run, "long.txt", numberedLines(60));
  await waitForRow(page, 5, "Line 1 of the sample");
  // Select rows 5 and 6 as a drag would.
  await page.evaluate(() => {
    const rows = document.querySelectorAll("#screen > .row");
    const range = document.createRange();
    range.setStartBefore(rows[5].firstChild);
    range.setEndAfter(rows[6].lastChild);
    getSelection().removeAllRanges();
    getSelection().addRange(range);
  });
  await page.keyboard.press("Control+c");
  await settle(page, 200);
  assert.equal(await page.$eval("#status", (s) => s.hasAttribute("data-status")), false, "the run goes on");
  const copied = await page.evaluate(() => navigator.clipboard.readText());
  assert.match(copied, /Line 1 of the sample\s*\n\s*Line 2 of the sample/, "the rows were copied, a line each");
  await waitForRow(page, 5, "Line 1 of the sample");  // and no page was turned

  await page.evaluate(() => getSelection().removeAllRanges());
  await page.keyboard.press("Control+c");
  const end = await waitForEnd(page);
  assert.equal(end.status, 130);
  assert.match(end.text, /filepager ended with status 130/);
  // The screen is given back as it was before the run, as a terminal's.
  assert.deepEqual((await screenRows(page)).filter((r) => r !== ""), [], "the screen after Ctrl-C");
  await page.close();
});

test("a picked file removed before a run again is missing, as on Linux", async () => {
  const path = run.file("gone.txt", expectedFile("twenty"));
  const page = await run.context.newPage();
  await page.goto(`${run.url}/index.html`);
  await page.setInputFiles("#file", path);
  await waitForRow(page, 5, "Line 1 of the sample");
  await page.keyboard.press("Control+c");
  await waitForEnd(page);
  unlinkSync(path);
  await page.click("#again");
  await page.waitForSelector("#status[data-status]:not([data-status='130'])", { state: "attached" });
  assert.equal((await waitForEnd(page)).status, 1);
  assert.equal(await stderr(page), "filepager: cannot open gone.txt: No such file or directory\n");
  await page.close();
});

test("a file of the site is opened afresh by a run again: changed, then removed", async () => {
  run.file("changing.txt", numberedLines(3));
  const page = await open(run, "program=filepager&file=files/changing.txt");
  await waitForRow(page, 5, "Line 1 of the sample");
  await page.keyboard.press("Control+c");
  await waitForEnd(page);
  run.file("changing.txt", "Changed since\n");
  await page.click("#again");
  await waitForRow(page, 5, "Changed since");
  await page.keyboard.press("Control+c");
  await waitForEnd(page);
  unlinkSync(join(run.dir, "files", "changing.txt"));
  await page.click("#again");
  await page.waitForSelector("#status[data-status]:not([data-status='130'])", { state: "attached" });
  assert.equal(await stderr(page), "filepager: cannot open files/changing.txt: No such file or directory\n");
  await page.close();
});

test("a file dropped on the screen or elsewhere on the page is paged, not opened by the browser", async () => {
  for (const where of ["#screen", "#output"]) {
    const page = await run.context.newPage();
    await page.goto(`${run.url}/index.html`);
    const kept = await page.evaluate(([where, text]) => {
      const files = new DataTransfer();
      files.items.add(new File([text], "dropped.txt"));
      const target = document.querySelector(where);
      const over = new DragEvent("dragover", { bubbles: true, cancelable: true, dataTransfer: files });
      const drop = new DragEvent("drop", { bubbles: true, cancelable: true, dataTransfer: files });
      target.dispatchEvent(over);
      target.dispatchEvent(drop);
      return over.defaultPrevented && drop.defaultPrevented;
    }, [where, numberedLines(20)]);
    assert.ok(kept, `a drop on ${where} is left to the browser, which opens the file instead of the page`);
    await waitForRow(page, 5, "Line 1 of the sample");
    await page.close();
  }
});

test("a program whose code failed to load is fetched afresh by a run again", async () => {
  run.file("retried.txt", expectedFile("twenty"));
  const page = await run.context.newPage();
  // The page asks for the code again once when its first fetch fails: both
  // fail, until the page has said so.
  let failing = true;
  let fetched = 0;
  await page.route("**/filepager.wasm", (route) => {
    if (failing) return route.abort();
    ++fetched;
    return route.continue();
  });
  await page.goto(`${run.url}/index.html?program=filepager&file=files/retried.txt`);
  await page.waitForSelector("#again", { state: "visible" });
  assert.equal(await page.textContent("#status"), "filepager could not be loaded from the site");
  assert.equal(await page.$eval("#status", (s) => s.hasAttribute("data-status")), false, "no status without a run");
  failing = false;
  await page.click("#again");
  await waitForRow(page, 5, "Line 1 of the sample");
  await settle(page);
  assert.equal(await differences(page, expectedPicture("pager-first")), "");
  assert.ok(fetched > 0, "the code was not fetched again");
  await page.close();
});

test("keys typed while the program loads wait for it, as a terminal holds them", async () => {
  run.file("ahead.txt", numberedLines(60));
  const page = await run.context.newPage();
  // The program's code comes late, so the keys surely come first.
  await page.route("**/filepager.wasm", async (route) => {
    await new Promise((later) => setTimeout(later, 500));
    await route.continue();
  });
  await page.goto(`${run.url}/index.html?program=filepager&file=files/ahead.txt`, { waitUntil: "domcontentloaded" });
  await page.keyboard.press("Space");
  await page.keyboard.press("PageDown");
  assert.equal(await frames(page), 0, "the program had started before the keys");
  await waitForRow(page, 5, "Line 31 ");
  await page.close();
});

test("Shift and a drag of the left button select screen text, and Ctrl-C copies it", async () => {
  await run.context.grantPermissions(["clipboard-read", "clipboard-write"], { origin: run.url });
  const page = await openPager(run, "drag.txt", numberedLines(60));
  await waitForRow(page, 5, "Line 1 of the sample");
  const from = await cellCentre(page, 5, 1);
  const to = await cellCentre(page, 6, 20);
  await page.keyboard.down("Shift");
  await page.mouse.move(from.x, from.y);
  await page.mouse.down();
  await page.mouse.move(to.x, to.y, { steps: 4 });
  await page.mouse.up();
  await page.keyboard.up("Shift");
  await page.keyboard.press("Control+c");
  await settle(page, 200);
  assert.equal(await page.$eval("#status", (s) => s.hasAttribute("data-status")), false, "the run goes on");
  // Each row without its trailing blanks, as a terminal copies it.
  assert.match(await page.evaluate(() => navigator.clipboard.readText()), /^Line 1 of the sample\n Line 2 of/);
  await waitForRow(page, 5, "Line 1 of the sample");  // and no page was turned
  await page.close();
});
