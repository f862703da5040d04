// The screen's size and place in device pixels at the scales screens and
// zooms give.
import assert from "node:assert/strict";
import { describe, test } from "node:test";
import { pageModule } from "./page_modules.mjs";

const { COLUMNS, cellLayout, exactCellWidth, nudge } = await pageModule("layout.js");

// What the browser lays a width of `w` device pixels out as: CSS pixels in
// 64ths, back in device pixels.
const laidOut = (w, scale) => Math.round(w / scale * 64) / 64 * scale;

describe("exactCellWidth", () => {
  // At 1.25x only multiples of 5 device pixels are whole 64ths of a CSS
  // pixel, at 1.5x and 3x multiples of 3.
  const CASES = [
    [14, 1, 14], [9, 1, 9], [14, 1.25, 10], [15, 1.25, 15], [19, 1.25, 15], [40, 1.25, 40],
    [14, 1.5, 12], [13, 1.5, 12], [12, 1.5, 12], [16, 3, 15], [47, 3, 45], [48, 3, 48],
  ];
  test("the widest cell the layout holds exactly along a row", () => {
    for (const [largest, scale, width] of CASES) {
      assert.equal(exactCellWidth(largest, scale), width, `${largest} at ${scale}x`);
      assert.ok(Math.abs(laidOut(width, scale) - width) * COLUMNS < 0.01);
      for (let wider = width + 1; wider <= largest; ++wider)
        assert.ok(Math.abs(laidOut(wider, scale) - wider) * COLUMNS >= 0.01, `${wider} at ${scale}x is not exact`);
    }
  });

  test("the largest itself when no width close by is exact", () => {
    assert.equal(exactCellWidth(4, 1.25), 4);
    assert.equal(exactCellWidth(6, 1.5), 6);
  });
});

describe("cellLayout", () => {
  test("cells twice as high as wide, in whole device pixels, fitting the room", () => {
    for (const scale of [1, 1.25, 1.5, 2, 3]) {
      for (const [room, height] of [[1280, 900], [800, 2000], [3000, 500], [100, 100]]) {
        const cells = cellLayout(room, height, scale);
        assert.equal(cells.height, 2 * cells.width);
        assert.ok(Number.isInteger(cells.width) && cells.width >= 4);
        if (cells.width > 4) {
          assert.ok(cells.width * COLUMNS <= room * scale + 1e-9, `${room} x ${height} at ${scale}x: wide`);
          assert.ok(cells.height * 25 <= height * scale + 1e-9, `${room} x ${height} at ${scale}x: high`);
        }
        assert.equal(cells.css["--cw"], `${cells.width / scale}px`);
        assert.equal(cells.css["--ch"], `${cells.height / scale}px`);
      }
    }
  });

  test("the underline cursor on scan lines 13 and 14 of 16", () => {
    const cells = cellLayout(1280, 800, 1);  // 16 x 32 cells at 1x
    assert.equal(cells.width, 16);
    assert.equal(cells.css["--ul-top"], "26px");
    assert.equal(cells.css["--ul-height"], "4px");
  });
});

describe("nudge", () => {
  // Corners as the browser has them, in 64ths of a CSS pixel.
  const CASES = [[0, 1, 0], [10.5, 1, 0.5], [10.25, 1.25, 1.75], [8, 1.25, 0], [7.25, 1.5, 0.75], [3.125, 3, 0.875]];
  test("the least 64ths that put the corner on a device pixel", () => {
    for (const [at, scale, expected] of CASES) {
      const moved = nudge(at, scale);
      assert.ok(Math.abs(moved - expected) < 1e-3, `${at} at ${scale}x: ${moved}`);
      assert.ok(Number.isInteger(moved * 64), `${at} at ${scale}x moves by 64ths`);
      const device = (at + moved) * scale;
      assert.ok(Math.abs(device - Math.round(device)) < 1e-3, `${at} at ${scale}x lands on a pixel`);
    }
  });
});
