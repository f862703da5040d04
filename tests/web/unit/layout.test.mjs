// The screen's size and place in device pixels at the scales screens and
// zooms give.
import assert from "node:assert/strict";
import { describe, test } from "node:test";
import { pageModule } from "./page_modules.mjs";

const { COLUMNS, ROWS, cellLayout, nudge, underlineBottom, underlineTop } = await pageModule("layout.js");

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
        // The screen is laid out in device pixels and takes their CSS size.
        assert.equal(cells.css["--cw"], `${cells.width}px`);
        assert.equal(cells.css["--ch"], `${cells.height}px`);
        assert.equal(cells.css["--screen-width"], `${cells.width * COLUMNS / scale}px`);
        assert.equal(cells.css["--screen-height"], `${cells.height * ROWS / scale}px`);
        assert.equal(cells.css["--unscale"], `${1 / scale}`);
      }
    }
  });

  test("the underline cursor on scan lines 13 and 14 of 16", () => {
    const cells = cellLayout(1280, 800, 1);  // 16 x 32 cells at 1x
    assert.equal(cells.width, 16);
    assert.equal(cells.css["--ul-top"], "26px");
    assert.equal(cells.css["--ul-height"], "4px");
  });

  test("the underline's rows on whole device pixels, at least one", () => {
    for (const [h, top, bottom] of [[16, 13, 15], [20, 16, 19], [28, 23, 26], [32, 26, 30], [8, 7, 8]]) {
      assert.equal(underlineTop(h), top, `top in ${h}`);
      assert.equal(underlineBottom(h), bottom, `bottom in ${h}`);
    }
  });
});

describe("nudge", () => {
  // Corners as the engines have them: in 64ths of a CSS pixel (Chromium,
  // WebKit) or 60ths (Firefox), and the move each engine can make exactly.
  const CASES = [
    [0, 1, 0, 64], [10.5, 1, 0.5, 64], [10.25, 1.25, 1.75, 64], [8, 1.25, 0, 64], [7.25, 1.5, 0.75, 64],
    [3.125, 3, 0.875, 64], [10, 1.75, 2, 64], [441 / 60, 1.75, 39 / 60, 60], [7.35, 1.25, 0.65, 60],
    [613 / 60, 2.5, 107 / 60, 60],
  ];
  test("the least move, in the engine's units, that puts the corner on a device pixel", () => {
    for (const [at, scale, expected, units] of CASES) {
      const moved = nudge(at, scale);
      assert.ok(Math.abs(moved - expected) < 1e-6, `${at} at ${scale}x: ${moved}`);
      assert.ok(Math.abs(moved * units - Math.round(moved * units)) < 1e-6, `${at} at ${scale}x moves by 1/${units}ths`);
      const device = (at + moved) * scale;
      assert.ok(Math.abs(device - Math.round(device)) < 1e-6, `${at} at ${scale}x lands on a pixel`);
    }
  });
});
