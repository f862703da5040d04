// The screen takes the largest size the space below the controls allows,
// in the window's device pixels, at every zoom and on phones and tablets:
// cells of whole device pixels, the line that says how a run ended still in
// the window, nothing to scroll sideways, and one device pixel more a cell
// would not fit. Zooming in grows the controls: at 200 % the screen keeps
// at least 0.8 of its width at 100 % in the same window. A resize or a zoom
// while a program runs fits it again, seamless, and the pointer and the
// cursor keep to their cells under the scale.
import assert from "node:assert/strict";
import { after, before, test } from "node:test";

import {
  cellCentre, cellSelector, clickCell, cursor, deviceShot, emulateWindow, needs, numberedLines, output, settle,
  start, stderr, waitForEnd, waitForRow,
} from "./harness.mjs";
import { seamAcross } from "./seams.mjs";

let run;
before(async () => { run = await start(); });
after(async () => { await run?.close(); });
// Where the engine cannot change a running browser's scale, a browser at
// each, started by the first window at it; where it cannot make a running
// one a phone, a phone's browser started so.
const scaled = new Map();
after(async () => { for (const r of scaled.values()) await r.close(); });

// Where the engine makes no phone at all.
const noPhone = needs("mobile") && needs("touch");

async function runAt(window) {
  const { width, height, scale, mobile } = window;
  const phone = mobile && needs("mobile");
  if (!phone && (!needs("zoom") || scale === run.scale)) return run;
  const name = phone ? `${width} x ${height} at ${scale}x` : scale;
  if (!scaled.has(name)) {
    scaled.set(name, await start(phone ? {
      device: { viewport: { width, height }, deviceScaleFactor: scale, isMobile: true, hasTouch: true },
    } : { scale }));
  }
  return scaled.get(name);
}

// The skip of a window the engine cannot make.
const cannot = (window) => needs("scales", window.scale) || (window.mobile && noPhone) ||
  (window.width < 448 && needs("narrowWindows"));

const RATIOS = [1, 1.25, 1.5, 1.75, 2, 2.5, 3];
const FIRST_ROW = 5;  // the pager's window starts at row 5, column 1
const RUNS = { full: 0xdb, double: 0xcd };
const file = Buffer.concat(Object.values(RUNS).flatMap((b) => [Buffer.alloc(60, b), Buffer.from("\n")]));

// A tab on `query` in `window` (emulateWindow's), once row `row` shows `text`.
async function openIn(window, query, row, text, on) {
  const run = on ?? await runAt(window);
  const page = await run.context.newPage();
  page.on("pageerror", (error) => console.error(`page error: ${error.message}`));
  await emulateWindow(page, window);
  await page.goto(`${run.url}/index.html?${query}`);
  await waitForRow(page, row, text);
  await settle(page);
  return page;
}

async function openPagerIn(window, on) {
  (on ?? await runAt(window)).file("runs.txt", file);
  return openIn(window, "program=filepager&file=files/runs.txt", FIRST_ROW, "\u2588", on);
}

// The screen's size and the page's measures, in CSS pixels.
function measures(page) {
  return page.evaluate(() => {
    const box = (id) => document.getElementById(id).getBoundingClientRect();
    const body = getComputedStyle(document.body);
    const cells = [...document.querySelectorAll("#screen > .row:first-child > span")].map((c) => c.getBoundingClientRect());
    const { left, top, width, height } = box("screen");
    return {
      scale: devicePixelRatio, left, top, width, height,
      cellLefts: cells.map((c) => c.left),
      endingBottom: box("ending").bottom,
      windowHeight: document.documentElement.clientHeight,
      windowWidth: document.documentElement.clientWidth,
      scrollWidth: document.scrollingElement.scrollWidth,
      margins: parseFloat(body.marginLeft) + parseFloat(body.marginRight),
    };
  });
}

const whole = (x) => Math.abs(x - Math.round(x)) < 1e-3;

// Checks that the screen in `page` is the largest that fits; returns its
// cell's width in device pixels and what stops it growing.
async function checkLargest(page, label) {
  const m = await measures(page);
  const cell = m.width * m.scale / 80;
  assert.ok(whole(cell), `${label}: cells of ${cell} device pixels`);
  assert.ok(Math.abs(m.height * m.scale - 50 * cell) < 1e-3, `${label}: cells twice as high as wide`);
  for (const [i, x] of m.cellLefts.entries())
    assert.ok(whole(x * m.scale) && whole((x - m.left) * m.scale / cell - i),
              `${label}: cell ${i} starts at device pixel ${x * m.scale}`);
  assert.ok(m.scrollWidth <= m.windowWidth, `${label}: the page is ${m.scrollWidth} wide in a window of ${m.windowWidth}`);
  assert.ok(m.left >= 0 && m.left + m.width <= m.windowWidth,
            `${label}: the screen from ${m.left} to ${m.left + m.width} fits across`);
  assert.ok(m.endingBottom <= m.windowHeight + 1e-3,
            `${label}: the ending line, down to ${m.endingBottom}, fits a window ${m.windowHeight} high`);
  // One device pixel more a cell: 80 more across, 50 more down.
  const tooWide = m.width + 80 / m.scale > m.windowWidth - m.margins + 1e-3;
  const tooHigh = m.endingBottom + 50 / m.scale > m.windowHeight + 1e-3;
  assert.ok(tooWide || tooHigh, `${label}: cells of ${cell + 1} device pixels would fit too`);
  return { cell, width: m.width * m.scale, windowWidth: m.windowWidth * m.scale, tooWide, tooHigh };
}

for (const [width, height] of [[1280, 800], [1920, 1080]]) {
  test(`the largest screen at every zoom in a window of ${width} x ${height} device pixels`, async (t) => {
    const widths = new Map();
    for (const scale of RATIOS) {
      const window = { width: Math.round(width / scale), height: Math.round(height / scale), scale };
      await t.test(`at ${scale}x`, { skip: cannot(window) }, async () => {
        const page = await openPagerIn(window);
        widths.set(scale, (await checkLargest(page, `${width} x ${height} at ${scale}x`)).width);
        await page.close();
      });
    }
    t.diagnostic(`screen widths in device pixels: ${[...widths].map(([s, w]) => `${s}x ${Math.round(w)}`).join(", ")}`);
    assert.ok(widths.get(2) >= 0.8 * widths.get(1), `at 200 % ${widths.get(2)} against ${widths.get(1)} at 100 %`);
  });
}

// Upright the width binds and the screen fills it; on its side the height
// the controls leave binds.
const DEVICES = [
  { name: "a phone upright", window: { width: 390, height: 844, scale: 3, mobile: true }, upright: true },
  { name: "a phone on its side", window: { width: 844, height: 390, scale: 3, mobile: true }, upright: false },
  { name: "a tablet upright", window: { width: 820, height: 1180, scale: 2, mobile: true }, upright: true },
  { name: "a tablet on its side", window: { width: 1180, height: 820, scale: 2, mobile: true }, upright: false },
];

test("on phones and tablets, the screen fills the width upright and the height on its side",
     { skip: noPhone }, async (t) => {
  for (const { name, window, upright } of DEVICES) {
    const page = await openPagerIn(window);
    assert.deepEqual(await page.evaluate(() => [innerWidth, innerHeight]), [window.width, window.height],
                     `${name}: the page's viewport`);
    const fit = await checkLargest(page, name);
    t.diagnostic(`${name}: ${Math.round(fit.width)} of ${fit.windowWidth} device pixels wide, ` +
                 `cells of ${Math.round(fit.cell)}`);
    if (upright) {
      assert.ok(fit.width >= 0.9 * fit.windowWidth, `${name}: ${fit.width} of ${fit.windowWidth} device pixels wide`);
    } else {
      assert.ok(fit.tooHigh, `${name}: the height stops the screen growing`);
    }
    await page.close();
  }
});

// The pixels down the middle of cell (row, column), in device pixels.
async function crossSection(page, row, column) {
  const box = await page.locator(cellSelector(row, column)).boundingBox();
  const image = await deviceShot(page, box);
  return [...Array(image.height).keys()].map((y) => image.pixel(image.width >> 1, y));
}

test("a resize or a zoom while a program runs fits the screen again, seamless", async (t) => {
  const page = await openPagerIn({ width: 1280, height: 800, scale: 1 });
  const rows = await page.$$eval("#screen > .row", (r) => r.map((row) => row.textContent));
  const changes = [
    { width: 1024, height: 640, scale: 1.25 },  // zoomed to 125 % in the same window
    { width: 640, height: 400, scale: 2 },
    { width: 731, height: 457, scale: 1.75 },
    { width: 1600, height: 700, scale: 1 },  // a wider, lower window
    { width: 1600, height: 900, scale: 1 },  // only higher
    { width: 512, height: 320, scale: 2.5 },
    { width: 427, height: 900, scale: 3 },
  ];
  for (const window of changes) {
    const label = `${window.width} x ${window.height} at ${window.scale}x`;
    const skip = cannot(window) || (window.scale !== 1 && needs("zoom"));
    await t.test(label, { skip }, () => fitsAgain(page, window, label));
  }
  assert.deepEqual(await page.$$eval("#screen > .row", (r) => r.map((row) => row.textContent)), rows,
                   "the program's screen is the same");
  await page.close();
});

let twin;
after(async () => { await twin?.close(); });

async function fitsAgain(page, window, label) {
    await emulateWindow(page, window);
    await settle(page);
    const { width } = await checkLargest(page, label);
    // At 1x in a browser of its own, as WebKit needs, whose session has
    // one page at a time (it runs no other scale of these).
    if (window.scale === 1) twin ??= await start();
    const fresh = await openPagerIn(window, window.scale === 1 ? twin : undefined);
    assert.equal(width, (await checkLargest(fresh, `${label}, loaded so`)).width, `${label}: as a page loaded in it`);
    // The double line's bands lie where that page's do: drawn for the new
    // cells, not stretched from the old.
    assert.deepEqual(await crossSection(page, FIRST_ROW + 1, 10), await crossSection(fresh, FIRST_ROW + 1, 10),
                     `${label}: a \u2550 cell as in a page loaded in it`);
    await fresh.close();
    for (const [i, name] of Object.keys(RUNS).entries()) {
      const { drawn, height, seam } = await seamAcross(page, FIRST_ROW + i, 2, 58);
      assert.ok(drawn > 0, `${label}: the ${name} run is drawn`);
      if (name === "full") assert.equal(drawn, height, `${label}: a full block fills its cells`);
      assert.equal(seam, "", `${label}: the ${name} run`);
    }
}

// mousedemo prints each left press at 8 units a cell: under the scale a
// click lands on the cell it is on, the cursor is drawn in its cell and a
// selection takes the cells dragged over.
test("the pointer, the cursor and a selection keep to their cells at fractional scales", async (t) => {
  for (const scale of [1.25, 1.75, 2.5, 3]) {
    const window = { width: Math.round(1280 / scale), height: Math.round(800 / scale), scale };
    await t.test(`at ${scale}x`, { skip: cannot(window) }, () => keepToCells(window, scale));
  }
});

async function keepToCells(window, scale) {
    const page = await openIn(window, "program=mousedemo", 0, "");
    const clicks = [
      [5, 10, "pressed :  x = 80, y = 40"], [24, 79, "pressed :  x = 632, y = 192"], [0, 0, "pressed :  x = 0, y = 0"],
    ];
    for (const [line, [r, c, expected]] of clicks.entries()) {
      await clickCell(page, r, c);
      await page.waitForFunction((n) => document.querySelector("#output").textContent.split("\n").length > n + 1, line);
      assert.equal((await output(page)).split("\n")[line], expected, `the click at ${r},${c} at ${scale}x`);
    }
    await page.close();
    const demo = await openIn(window, "program=screendemo", 9, "line 5");
    const at = await cursor(demo);
    assert.ok(at.inCell && at.cover > 0 && at.cover <= 0.3, `screendemo's underline at ${scale}x: ${JSON.stringify(at)}`);
    await demo.close();
    // Shift and a drag select from the cell pressed to the one released on.
    (await runAt(window)).file("lines.txt", numberedLines(40));
    const pager = await openIn(window, "program=filepager&file=files/lines.txt", 5, "Line 1 ");
    // Pressed in the middle of a cell, released in the first quarter of one,
    // where the browser's own caret ends the selection before it.
    const from = await cellCentre(pager, 5, 1);
    const end = await pager.locator(cellSelector(6, 4)).boundingBox();
    const to = { x: end.x + end.width / 4, y: end.y + end.height / 2 };
    await pager.keyboard.down("Shift");
    await pager.mouse.move(from.x, from.y);
    await pager.mouse.down();
    await pager.mouse.move(to.x, to.y, { steps: 4 });
    await pager.mouse.up();
    await pager.keyboard.up("Shift");
    assert.match(await pager.evaluate(() => getSelection().toString()), /^Line 1 of the sample +\n Lin$/,
                 `the selection at ${scale}x`);
    await pager.close();
}

// A message longer than the panel is wide wraps in it, and the panel lies
// under the screen, centred, of its width.
test("the output panel is the screen's width under it and wraps a long message", async (t) => {
  const name = `${"a_long_name_".repeat(20)}missing.txt`;  // no place to break a line
  for (const window of [{ width: 1280, height: 800, scale: 1 }, { width: 390, height: 844, scale: 3, mobile: true }]) {
    const label = `${window.width} x ${window.height} at ${window.scale}x`;
    await t.test(label, { skip: cannot(window) }, () => wrapsIn(window, label, name));
  }
});

async function wrapsIn(window, label, name) {
    const run = await runAt(window);
    const page = await run.context.newPage();
    await emulateWindow(page, window);
    await page.goto(`${run.url}/index.html?program=filepager&file=files/${name}`);
    assert.equal((await waitForEnd(page)).status, 1);
    assert.match(await stderr(page), new RegExp(`${name}: No such file or directory`));
    const [screen, panel, doc] = await page.evaluate(() => {
      const box = (id) => document.getElementById(id).getBoundingClientRect().toJSON();
      const panel = document.getElementById("output");
      return [box("screen"), { ...box("output"), scrollWidth: panel.scrollWidth, clientWidth: panel.clientWidth },
              { scrollWidth: document.scrollingElement.scrollWidth, clientWidth: document.documentElement.clientWidth }];
    });
    assert.ok(Math.abs(panel.left - screen.left) < 0.5 && Math.abs(panel.width - screen.width) < 0.5,
              `${label}: the panel from ${panel.left}, ${panel.width} wide, ` +
              `under the screen from ${screen.left}, ${screen.width} wide`);
    // Centred but for the nudge onto a device pixel, up to 4 CSS pixels.
    assert.ok(Math.abs(screen.left - (doc.clientWidth - screen.right)) <= 8, `${label}: the screen is centred`);
    assert.ok(panel.scrollWidth <= panel.clientWidth,
              `${label}: the message runs ${panel.scrollWidth} wide in ${panel.clientWidth}`);
    assert.ok(doc.scrollWidth <= doc.clientWidth, `${label}: nothing to scroll sideways`);
    await page.close();
}
