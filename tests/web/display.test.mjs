// The screen on the display: it scales to the window, keeping its shape,
// and box-drawing and block characters join with no seam at the browser's
// zooms: in a screenshot in device pixels, a run of them across a row is
// the same in every pixel column, and a stack of them down a column the
// same in every pixel row. A seam, or a cell a pixel wider than its
// neighbours' drawing, breaks that. Corners, tees and crossings, single and
// double, end each arm on their cell's edge in the same pixels as the
// straight line there, leave an edge with no arm blank, and close their
// double lines' inner and outer bands where they meet.
import assert from "node:assert/strict";
import { after, before, test } from "node:test";

import { cellSelector, deviceShot, needs, openPager, settle, start, waitForRow } from "./harness.mjs";
import { cellsBox, seamAcross, seamDown } from "./seams.mjs";

let run;
before(async () => { run = await start(); });
after(async () => { await run?.close(); });
// A browser at each device scale, started by the first test at it: most
// engines set their scale for the whole browser.
const scaled = new Map();
after(async () => { for (const r of scaled.values()) await r.close(); });

const RUN = 40;
const across = { full: 0xdb, double: 0xcd, single: 0xc4, shade: 0xb1, lower: 0xdc };
const lines = Object.values(across).map((b) => Buffer.alloc(RUN, b));
const stack = 6;  // lines of a lone ║, one under the other
// Under the stack, a line of double junctions and one of single ones, each
// led by its straight lines, a blank between every two cells. Their arms
// (up, down, left, right), and for the double ones where the bands lie in
// the middle of the cell: the rows of ═'s two bands and the gap between
// them against the columns of ║'s, "#" drawn and "." not.
const JUNCTIONS = [
  { straight: ["\u2550", "\u2551"], glyphs: {
    "\u2554": ["dr", "###", "#..", "#.#"], "\u2557": ["dl", "###", "..#", "#.#"],
    "\u255a": ["ur", "#.#", "#..", "###"], "\u255d": ["ul", "#.#", "..#", "###"],
    "\u2560": ["udr", "#.#", "#..", "#.#"], "\u2563": ["udl", "#.#", "..#", "#.#"],
    "\u2566": ["dlr", "###", "...", "#.#"], "\u2569": ["ulr", "#.#", "...", "###"],
    "\u256c": ["udlr", "#.#", "...", "#.#"] } },
  { straight: ["\u2500", "\u2502"], glyphs: {
    "\u250c": ["dr"], "\u2510": ["dl"], "\u2514": ["ur"], "\u2518": ["ul"], "\u251c": ["udr"],
    "\u2524": ["udl"], "\u252c": ["dlr"], "\u2534": ["ulr"], "\u253c": ["udlr"] } },
];
const CP437 = {
  "\u2550": 0xcd, "\u2551": 0xba, "\u2554": 0xc9, "\u2557": 0xbb, "\u255a": 0xc8, "\u255d": 0xbc,
  "\u2560": 0xcc, "\u2563": 0xb9, "\u2566": 0xcb, "\u2569": 0xca, "\u256c": 0xce,
  "\u2500": 0xc4, "\u2502": 0xb3, "\u250c": 0xda, "\u2510": 0xbf, "\u2514": 0xc0, "\u2518": 0xd9,
  "\u251c": 0xc3, "\u2524": 0xb4, "\u252c": 0xc2, "\u2534": 0xc1, "\u253c": 0xc5,
};
const junctionLines = JUNCTIONS.map(({ straight, glyphs }) =>
  Buffer.from([...straight, ...Object.keys(glyphs)].flatMap((g) => [CP437[g], 0x20])));
const file = Buffer.concat([...lines, ...Array(stack).fill(Buffer.from([0xba])), ...junctionLines]
  .flatMap((l) => [l, Buffer.from("\n")]));
const FIRST_ROW = 5;  // the pager's window starts at row 5, column 1
const JUNCTION_ROW = FIRST_ROW + lines.length + stack;

// The pager showing `file` in a window of 1024 x 768 CSS pixels at `scale`
// device pixels to one.
async function openAt(scale) {
  if (!scaled.has(scale)) scaled.set(scale, await start({ scale }));
  const at = scaled.get(scale);
  const page = await at.context.newPage();
  at.file("boxes.txt", file);
  await page.goto(`${at.url}/index.html?program=filepager&file=files/boxes.txt`);
  await waitForRow(page, FIRST_ROW, "\u2588");
  await waitForRow(page, JUNCTION_ROW + junctionLines.length - 1, "\u253c");
  await settle(page);
  // The shapes are SVG images, which WebKit on a busy machine draws some
  // frames after the text: each decoded, then two frames more.
  await page.evaluate(async () => {
    const urls = new Set([...document.querySelectorAll("#screen .shape")]
      .map((cell) => /^url\("(.*)"\)$/.exec(getComputedStyle(cell).backgroundImage)?.[1]).filter(Boolean));
    await Promise.all([...urls].map((url) => Object.assign(new Image(), { src: url }).decode()));
    await new Promise((drawn) => requestAnimationFrame(() => requestAnimationFrame(drawn)));
  });
  return page;
}

const BLACK = "000000";
// The runs [from, to) of drawn pixels in a line of them.
function drawnRuns(pixels) {
  const runs = [];
  pixels.forEach((p, i) => {
    if (p === BLACK) return;
    if (runs.length > 0 && runs.at(-1)[1] === i) runs.at(-1)[1] = i + 1;
    else runs.push([i, i + 1]);
  });
  return runs;
}

for (const scale of [1, 1.25, 1.5, 1.75, 2, 2.5, 3]) {
  test(`box and block characters join with no seam at ${scale}x`, { skip: needs("scales", scale) }, async () => {
    const page = await openAt(scale);
    for (const [i, name] of Object.keys(across).entries()) {
      const { drawn, height, seam } = await seamAcross(page, FIRST_ROW + i, 2, RUN - 1);
      assert.ok(drawn > 0, `${name} run at ${scale}x: nothing drawn`);
      if (name === "full") assert.equal(drawn, height, `a full block at ${scale}x fills its cells`);
      assert.equal(seam, "", `${name} run at ${scale}x`);
    }
    const { drawn, seam } = await seamDown(page, 1, FIRST_ROW + lines.length + 1, stack - 2);
    assert.ok(drawn > 0, `\u2551 at ${scale}x: nothing drawn`);
    assert.equal(seam, "", `\u2551 stack at ${scale}x`);
    await page.close();
  });

  // A corner, tee or crossing meets its neighbours where the straight lines
  // do: an arm ends on the cell's edge in the same pixels as ═ or ║ (─ or
  // │) there, an edge with no arm is blank, and double lines close as the
  // pictures in JUNCTIONS draw them.
  test(`corners, tees and crossings join their neighbours at ${scale}x`, { skip: needs("scales", scale) }, async () => {
    const page = await openAt(scale);
    const cells = junctionLines[0].length;
    const box = await cellsBox(page, JUNCTION_ROW, 1, cells, junctionLines.length);
    const image = await deviceShot(page, box);
    const cell = async (line, index) => {
      const b = await page.locator(cellSelector(JUNCTION_ROW + line, 1 + 2 * index)).boundingBox();
      const [x0, y0] = [Math.round((b.x - box.x) * scale), Math.round((b.y - box.y) * scale)];
      const [w, h] = [Math.round(b.width * scale), Math.round(b.height * scale)];
      return {
        w, h,
        column: (x) => [...Array(h).keys()].map((y) => image.pixel(x0 + x, y0 + y)),
        row: (y) => [...Array(w).keys()].map((x) => image.pixel(x0 + x, y0 + y)),
      };
    };
    for (const [line, { straight: [across, down], glyphs }] of JUNCTIONS.entries()) {
      const H = await cell(line, 0);
      const V = await cell(line, 1);
      const edges = {
        u: [V.row(0), (c) => c.row(0)], d: [V.row(V.h - 1), (c) => c.row(c.h - 1)],
        l: [H.column(0), (c) => c.column(0)], r: [H.column(H.w - 1), (c) => c.column(c.w - 1)],
      };
      assert.ok(drawnRuns(edges.r[0]).length > 0 && drawnRuns(edges.d[0]).length > 0,
                `${across} and ${down} at ${scale}x reach their cells' edges`);
      const bands = drawnRuns(H.column(H.w >> 1));
      const columns = drawnRuns(V.row(V.h >> 1));
      for (const [index, [glyph, [arms, ...picture]]] of Object.entries(glyphs).entries()) {
        const c = await cell(line, 2 + index);
        for (const [side, [want, edge]] of Object.entries(edges)) {
          const seen = edge(c);
          if (arms.includes(side)) {
            assert.equal(seen.join(" "), want.join(" "), `${glyph} at ${scale}x: its edge ${side} against ${side === "u" || side === "d" ? down : across}'s`);
          } else {
            assert.deepEqual(drawnRuns(seen), [], `${glyph} at ${scale}x: its edge ${side}, with no arm, is blank`);
          }
        }
        if (picture.length === 0) continue;
        assert.equal(bands.length, 2, `${across} at ${scale}x draws two bands`);
        assert.equal(columns.length, 2, `${down} at ${scale}x draws two bands`);
        const ink = H.column(H.w >> 1)[bands[0][0]];
        const zones = ([a, b]) => [a, [a[1], b[0]], b];
        const seen = zones(bands).map(([y0, y1]) => zones(columns).map(([x0, x1]) => {
          const pixels = new Set();
          for (let y = y0; y < y1; ++y) for (const p of c.row(y).slice(x0, x1)) pixels.add(p);
          return pixels.size !== 1 ? "?" : pixels.has(ink) ? "#" : pixels.has(BLACK) ? "." : "?";
        }).join(""));
        assert.deepEqual(seen, picture, `${glyph} at ${scale}x: the middle of the cell`);
      }
    }
    await page.close();
  });
}

test("the screen scales to the window, keeping its shape", async () => {
  const page = await openPager(run, "boxes.txt", file);
  await waitForRow(page, FIRST_ROW, "\u2588");
  const sizes = [];
  for (const [width, height] of [[640, 480], [1280, 960], [1600, 700]]) {
    await page.setViewportSize({ width, height });
    await page.waitForFunction(([w, h]) => innerWidth === w && innerHeight === h, [width, height]);
    // The resize event comes before the next frame's animation callbacks.
    await page.evaluate(() => new Promise((drawn) => requestAnimationFrame(() => requestAnimationFrame(drawn))));
    await settle(page);
    const box = await page.locator("#screen").boundingBox();
    assert.ok(box.x >= 0 && box.x + box.width <= width && box.y + box.height <= height,
      `the screen ${JSON.stringify(box)} fits a window of ${width} x ${height}`);
    // 80 cells of 8 by 25 of 16: the PC's character boxes.
    assert.ok(Math.abs(box.width / box.height - (80 * 8) / (25 * 16)) < 0.01,
      `the screen is ${box.width} x ${box.height} in a window of ${width} x ${height}`);
    sizes.push(box.width);
  }
  assert.ok(sizes[1] > sizes[0] * 1.5, `a window twice as large shows it larger: ${sizes.join(", ")}`);
  await page.close();
});
