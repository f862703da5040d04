// A page that waits costs what an empty tab does: while the pager waits no
// timer fires and no script runs, and once a run has ended nothing more is
// drawn, its cursor gone and its blinking characters still. Counted in a
// trace of a few seconds (events, not timings); the renderer's task time
// is printed beside them for the record.
import assert from "node:assert/strict";
import { after, before, test } from "node:test";

import {
  cellPictures, needs, numberedLines, open, openPager, settle, start, trace, waitForEnd, waitForRow,
} from "./harness.mjs";

let run;
before(async () => { run = await start(); });
after(async () => { await run?.close(); });

const SECONDS = 5;
const CATEGORIES = ["toplevel", "devtools.timeline", "disabled-by-default-devtools.timeline",
                    "disabled-by-default-devtools.timeline.frame"];

// What `page` did in SECONDS of doing nothing: its timers fired, script
// calls, animation frames and frames drawn, and its renderer's task time.
async function idleCost(page) {
  await page.waitForTimeout(300);
  const { events, pid } = await trace(page, CATEGORIES, () => page.waitForTimeout(SECONDS * 1000));
  assert.ok(pid !== undefined, "the trace named no renderer for the page");
  const count = (name) => events.filter((e) => e.pid === pid && e.name === name && e.ph !== "E" && e.ph !== "e").length;
  const taskMs = events.filter((e) => e.pid === pid && e.name === "RunTask" && e.ph === "X")
    .reduce((sum, e) => sum + e.dur / 1000, 0);
  return { timers: count("TimerFire"), calls: count("FunctionCall"), animationFrames: count("FireAnimationFrame"),
           drawn: count("DrawFrame"), taskMs: Math.round(taskMs * 10) / 10 };
}

let emptyTab;
async function emptyTabCost() {
  if (!emptyTab) {
    run.file("empty.html", "<!doctype html><title>empty</title>");
    const page = await run.context.newPage();
    await page.goto(`${run.url}/files/empty.html`);
    emptyTab = await idleCost(page);
    console.log(`# an empty tab, ${SECONDS} s: ${JSON.stringify(emptyTab)}`);
    await page.close();
  }
  return emptyTab;
}

// Counts, in the page's `fired`, the calls of the callbacks its scripts hand
// the timers and requestAnimationFrame: an init script, before them.
function countCallbacks() {
  window.fired = { timers: 0, animationFrames: 0 };
  const wrap = (name, kind) => {
    const real = window[name];
    window[name] = function (callback, ...rest) {
      const counted = typeof callback !== "function" ? callback : function (...args) {
        ++window.fired[kind];
        return callback.apply(this, args);
      };
      return real.call(this, counted, ...rest);
    };
  };
  wrap("setTimeout", "timers");
  wrap("setInterval", "timers");
  wrap("requestAnimationFrame", "animationFrames");
}

// The same waits in every engine, by what the page's own scripts ask of the
// browser: no timer of theirs fires, no animation frame.
test("while a program waits for a key, none of the page's timers or animation frames fires", async () => {
  run.file("counted.txt", numberedLines(40));
  const waits = [
    ["filepager", "program=filepager&file=files/counted.txt", (page) => waitForRow(page, 5, "Line 1 ")],
    ["screendemo, its cursor shown", "program=screendemo", (page) => waitForRow(page, 9, "line 5")],
  ];
  for (const [name, query, ready] of waits) {
    const page = await run.context.newPage();
    await page.addInitScript(countCallbacks);
    await page.goto(`${run.url}/index.html?${query}`);
    await ready(page);
    await settle(page);
    await page.waitForTimeout(300);
    const before = await page.evaluate(() => ({ ...window.fired }));
    await page.waitForTimeout(3000);
    const after = await page.evaluate(() => ({ ...window.fired }));
    console.log(`# ${name} waiting, 3 s: ${JSON.stringify(before)} before, ${JSON.stringify(after)} after`);
    assert.deepEqual(after, before, `${name} waiting: timers and animation frames fired`);
    await page.keyboard.press("Control+c");
    await waitForEnd(page);
    await page.close();
  }
});

test("while a program waits for a key, no timer fires and no script runs", { skip: needs("trace") }, async () => {
  const waits = [
    ["filepager", () => openPager(run, "waiting.txt", numberedLines(40)), (page) => waitForRow(page, 5, "Line 1 ")],
    ["screendemo, its cursor shown", () => open(run, "program=screendemo"), (page) => waitForRow(page, 9, "line 5")],
  ];
  for (const [name, begin, ready] of waits) {
    const page = await begin();
    await ready(page);
    await settle(page);
    const cost = await idleCost(page);
    console.log(`# ${name} waiting, ${SECONDS} s: ${JSON.stringify(cost)}`);
    assert.deepEqual([cost.timers, cost.calls, cost.animationFrames], [0, 0, 0],
                     `${name} waiting: timers fired, script calls, animation frames`);
    await page.keyboard.press("Control+c");
    await waitForEnd(page);
    await page.close();
  }
});

// The cursor gone and the blink stopped, seen on the page in every engine;
// what is drawn then, counted in a trace where there is one.
test("after a run ends nothing is drawn: no cursor, no blink, an empty tab's cost", async (t) => {
  const ends = [
    // Its cursor blinks until the last key.
    ["screendemo to its end", () => open(run, "program=screendemo"), async (page) => {
      await waitForRow(page, 9, "line 5");
      for (let key = 0; key < 4; ++key) await page.keyboard.press("k");
    }],
    // A cell that blinks when the run ends, as a program may leave one: the
    // pager's last page with one cell given what bit 7 of its look gives.
    ["filepager left blinking", () => openPager(run, "ending.txt", numberedLines(10)), async (page) => {
      await waitForRow(page, 5, "Line 1 ");
      await page.evaluate(() => {
        window.blinking = [...document.querySelectorAll("#screen > .row")[5].children].find((c) => c.textContent === "L");
        window.blinking.classList.add("blink");
        window.blinking.id = "blinking";
      });
      assert.ok(await cellPictures(page, 5, 1) >= 2, "the cell does not blink while the program runs");
      await page.keyboard.press("Control+c");
    }],
  ];
  for (const [name, begin, end] of ends) {
    const page = await begin();
    await end(page);
    await waitForEnd(page);
    if (name.startsWith("filepager")) {
      // Ctrl-C gave the screen back blank: the cell as a run may leave it.
      await page.evaluate(() => { window.blinking.textContent = "L"; window.blinking.className = "f7 b0 blink"; });
      // Drawn so before the first shot: a loaded machine may show the last
      // flip of the run a frame longer.
      await page.evaluate(() => new Promise((drawn) => requestAnimationFrame(() => requestAnimationFrame(drawn))));
      await page.waitForTimeout(100);
      assert.equal(await cellPictures(page, 5, 1), 1, "a blinking cell still blinks after the run");
      assert.equal(await page.$eval("#blinking", (c) => c.textContent), "L");
    }
    assert.equal(await page.$eval("#cursor", (c) => getComputedStyle(c).display), "none", `${name}: the cursor shows`);
    await t.test(`${name}: no more frames, timers or script than an empty tab`, { skip: needs("trace") }, async () => {
      const empty = await emptyTabCost();
      const cost = await idleCost(page);
      console.log(`# ${name}, then ${SECONDS} s: ${JSON.stringify(cost)}`);
      assert.ok(cost.drawn <= empty.drawn, `${name}: ${cost.drawn} frames drawn, an empty tab ${empty.drawn}`);
      assert.deepEqual([cost.timers, cost.calls, cost.animationFrames], [0, 0, 0],
                       `${name}: timers, calls, animation frames`);
    });
    await page.close();
  }
});
