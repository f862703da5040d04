// Box-drawing shapes at the cell sizes the page uses: every arm reaches its
// edge on the same bands as its neighbour's, and double lines close.
import assert from "node:assert/strict";
import { describe, test } from "node:test";
import { pageModule } from "./page_modules.mjs";

const { BOXES, boxRectangles, cellAxes, isShaped, shapeRectangles, shapeSvg } = await pageModule("glyph_shapes.js");

// Cell widths in device pixels: the font's own and what 1.25x, 1.5x, 2x and
// 3x give, odd and even. (At the page's least, 4, a double line's bands
// fill the cell to its edge.)
const WIDTHS = [5, 7, 8, 9, 10, 12, 15, 16, 24, 30];

// The cell's pixels, true where a rectangle covers them.
function paint(rects, X, Y) {
  const pixels = Array.from({ length: Y.size }, () => new Array(X.size).fill(false));
  for (const [x0, y0, x1, y1] of rects) {
    assert.ok(0 <= x0 && x0 < x1 && x1 <= X.size && 0 <= y0 && y0 < y1 && y1 <= Y.size,
              `rectangle ${[x0, y0, x1, y1]} inside the ${X.size} x ${Y.size} cell`);
    for (let y = y0; y < y1; ++y) pixels[y].fill(true, x0, x1);
  }
  return pixels;
}

// The runs of covered pixels along a line of them, as [start, end).
function runs(line) {
  const found = [];
  for (let i = 0; i < line.length; ++i) {
    if (line[i] && !line[i - 1]) found.push([i, i]);
    if (line[i]) found[found.length - 1][1] = i + 1;
  }
  return found;
}

// How many separate strokes: the covered pixels' 4-connected parts.
function strokes(pixels) {
  const seen = pixels.map((row) => row.map(() => false));
  let count = 0;
  for (let y = 0; y < pixels.length; ++y) {
    for (let x = 0; x < pixels[0].length; ++x) {
      if (!pixels[y][x] || seen[y][x]) continue;
      ++count;
      const stack = [[x, y]];
      seen[y][x] = true;
      while (stack.length > 0) {
        const [px, py] = stack.pop();
        for (const [nx, ny] of [[px + 1, py], [px - 1, py], [px, py + 1], [px, py - 1]]) {
          if (pixels[ny]?.[nx] && !seen[ny][nx]) {
            seen[ny][nx] = true;
            stack.push([nx, ny]);
          }
        }
      }
    }
  }
  return count;
}

describe("box-drawing characters", () => {
  test("each arm meets the cell's edge on its weight's bands, and an edge with no arm is blank", () => {
    for (const width of WIDTHS) {
      const [X, Y] = cellAxes(width, 2 * width);
      const bands = (A, weight) => [[], [A.single], [A.first, A.second]][weight];
      for (const [glyph, arms] of Object.entries(BOXES)) {
        const [up, down, left, right] = [...arms].map(Number);
        const pixels = paint(boxRectangles(arms, X, Y), X, Y);
        const column = (x) => pixels.map((row) => row[x]);
        const where = `${glyph} in a ${width} x ${2 * width} cell`;
        assert.deepEqual(runs(pixels[0]), bands(X, up), `${where}: top edge`);
        assert.deepEqual(runs(pixels[Y.size - 1]), bands(X, down), `${where}: bottom edge`);
        assert.deepEqual(runs(column(0)), bands(Y, left), `${where}: left edge`);
        assert.deepEqual(runs(column(X.size - 1)), bands(Y, right), `${where}: right edge`);
      }
    }
  });

  test("lines are one unit thick and a double line's bands are apart", () => {
    for (const width of WIDTHS) {
      for (const [A, units] of [[cellAxes(width, 2 * width)[0], 8], [cellAxes(width, 2 * width)[1], 16]]) {
        const thickness = Math.max(1, Math.round(A.size / units));
        for (const band of [A.single, A.first, A.second]) assert.equal(band[1] - band[0], thickness);
        assert.ok(A.first[1] < A.second[0], `a gap between the bands at ${A.size}`);
        assert.ok(A.first[0] >= 0 && A.second[1] <= A.size);
      }
    }
  });

  test("bands where the PC's 8 x 16 font has them, and twice that at 16 x 32", () => {
    const CASES = [
      [8, { single: [4, 5], first: [2, 3], second: [5, 6] }, { single: [8, 9], first: [6, 7], second: [9, 10] }],
      [16, { single: [7, 9], first: [4, 6], second: [10, 12] }, { single: [15, 17], first: [12, 14], second: [18, 20] }],
    ];
    for (const [width, across, down] of CASES) {
      const [X, Y] = cellAxes(width, 2 * width);
      for (const [A, expected] of [[X, across], [Y, down]]) {
        assert.deepEqual({ single: A.single, first: A.first, second: A.second }, expected, `${A.size} pixels`);
      }
    }
  });

  // Strokes a character is drawn as: double lines close into rings' parts
  // (a corner is two nested Ls, a crossing four corners), where a single
  // line meets a double one it runs on to the near band, and one that
  // crosses it runs on through both.
  const STROKES = {
    "═": 2, "║": 2, "╔": 2, "╗": 2, "╚": 2, "╝": 2, "╦": 3, "╩": 3, "╠": 3, "╣": 3, "╬": 4,
    "╤": 2, "╧": 2, "╟": 2, "╢": 2, "╒": 1, "╓": 1, "╕": 1, "╖": 1, "╘": 1,
    "╙": 1, "╛": 1, "╜": 1, "╞": 1, "╡": 1, "╥": 1, "╨": 1, "┼": 1, "┌": 1, "─": 1, "│": 1,
    "╪": 1, "╫": 1,
  };
  test("double lines close: each character is as many strokes as its drawing", () => {
    for (const width of WIDTHS) {
      const [X, Y] = cellAxes(width, 2 * width);
      for (const [glyph, count] of Object.entries(STROKES)) {
        assert.equal(strokes(paint(boxRectangles(BOXES[glyph], X, Y), X, Y)), count,
                     `${glyph} in a ${width} x ${2 * width} cell`);
      }
    }
  });
});

describe("block and shade characters", () => {
  test("halves tile the cell without overlap", () => {
    for (const width of WIDTHS) {
      const [X, Y] = cellAxes(width, 2 * width);
      for (const [a, b] of [["▀", "▄"], ["▌", "▐"]]) {
        const first = paint(shapeRectangles(a, X, Y), X, Y).flat();
        const second = paint(shapeRectangles(b, X, Y), X, Y).flat();
        assert.ok(first.every((on, i) => on !== second[i]), `${a} and ${b} at ${width}`);
      }
    }
  });

  test("shades are the full block at their part of the foreground", () => {
    const [X, Y] = cellAxes(10, 20);
    for (const [glyph, opacity] of [["░", "0.25"], ["▒", "0.5"], ["▓", "0.75"], ["█", "1"]]) {
      assert.deepEqual(shapeRectangles(glyph, X, Y), [[0, 0, 10, 20]]);
      assert.match(shapeSvg(glyph, 14, X, Y), new RegExp(`fill="#ffff55" fill-opacity="${opacity}"`));
    }
    assert.ok(!isShaped("A") && !isShaped(" ") && isShaped("╬"));
  });
});
