// The box-drawing, block and shade characters as rectangles of a cell of
// whole device pixels, and each one's picture as SVG text. No DOM: the
// cell's size comes in.

// Box-drawing characters by the weight of their arms (0 none, 1 single,
// 2 double): up, down, left, right.
export const BOXES = {
  "│": "1100", "┤": "1110", "╡": "1120", "╢": "2210", "╖": "0210", "╕": "0120",
  "╣": "2220", "║": "2200", "╗": "0220", "╝": "2020", "╜": "2010", "╛": "1020",
  "┐": "0110", "└": "1001", "┴": "1011", "┬": "0111", "├": "1101", "─": "0011",
  "┼": "1111", "╞": "1102", "╟": "2201", "╚": "2002", "╔": "0202", "╩": "2022",
  "╦": "0222", "╠": "2202", "═": "0022", "╬": "2222", "╧": "1022", "╨": "2011",
  "╤": "0122", "╥": "0211", "╙": "2001", "╘": "1002", "╒": "0102", "╓": "0201",
  "╫": "2211", "╪": "1122", "┘": "1010", "┌": "0101",
};
// Block characters as rectangles of the cell; shades as a part of the
// foreground over the background.
const BLOCKS = {
  "█": (X, Y) => [[0, 0, X.size, Y.size]], "▄": (X, Y) => [[0, Y.centre, X.size, Y.size]],
  "▌": (X, Y) => [[0, 0, X.centre, Y.size]], "▐": (X, Y) => [[X.centre, 0, X.size, Y.size]],
  "▀": (X, Y) => [[0, 0, X.size, Y.centre]],
};
const SHADES = { "░": 0.25, "▒": 0.5, "▓": 0.75 };

export const COLOURS = ["000000", "0000aa", "00aa00", "00aaaa", "aa0000", "aa00aa", "aa5500", "aaaaaa",
                        "555555", "5555ff", "55ff55", "55ffff", "ff5555", "ff55ff", "ffff55", "ffffff"];

// Where lines lie along one side of a cell of `size` device pixels, on
// whole pixels, so every line of a size is equally thick and lines meet
// their neighbours' exactly: as in a PC's 8 x 16 font, a line is one unit
// (an eighth of the width, a sixteenth of the height) and a double line's
// two bands are two units apart.
export function axis(size, units) {
  const unit = size / units;
  const thickness = Math.max(1, Math.round(unit));
  const gap = Math.max(1, Math.round(2 * unit));
  const centre = Math.floor(size / 2);
  const single = centre - Math.floor(thickness / 2);
  const near = centre - Math.floor(gap / 2);
  return { size, centre, single: [single, single + thickness], first: [near - thickness, near],
           second: [near + gap, near + gap + thickness] };
}

// The two axes of a cell `width` by `height` device pixels.
export function cellAxes(width, height) {
  return [axis(width, 8), axis(height, 16)];
}

// The rectangles [x0, y0, x1, y1] that draw a box character. A double line
// is two bands; where double lines meet, the inner bands stop at each other
// and the outer ones run on to the far band, so corners and crossings close
// as a PC's font draws them.
export function boxRectangles(arms, X, Y) {
  const [up, down, left, right] = [...arms].map(Number);
  const vertical = Math.max(up, down);
  const horizontal = Math.max(left, right);
  const rects = [];
  // How far an arm runs into the middle, along the axis A across it: [end of
  // an up or left arm, start of a down or right arm].
  // A single line crossing a double one (╪, ╫) runs on through the gap
  // between its bands, as a PC's font draws it; one that only meets it
  // (╤, ╧) stops at the near band.
  const reach = (A, weight, across, bothSides, sideArm, crossing) => {
    if (across === 0) return [A.centre, A.centre];
    if (across === 1) return [A.single[1], A.single[0]];
    if (weight === 1 && bothSides && crossing) return [A.second[0], A.first[1]];
    const inner = weight === 1 ? bothSides : sideArm === 2;
    return inner ? [A.first[1], A.second[0]] : [A.second[1], A.first[0]];
  };
  for (const [weight, isUp] of [[up, true], [down, false]]) {
    if (weight === 0) continue;
    const bands = weight === 1 ? [[X.single, 0]] : [[X.first, left], [X.second, right]];
    for (const [[x0, x1], sideArm] of bands) {
      const [end, start] = reach(Y, weight, horizontal, left === 2 && right === 2, sideArm, up === 1 && down === 1);
      rects.push(isUp ? [x0, 0, x1, end] : [x0, start, x1, Y.size]);
    }
  }
  for (const [weight, isLeft] of [[left, true], [right, false]]) {
    if (weight === 0) continue;
    const bands = weight === 1 ? [[Y.single, 0]] : [[Y.first, up], [Y.second, down]];
    for (const [[y0, y1], sideArm] of bands) {
      const [end, start] = reach(X, weight, vertical, up === 2 && down === 2, sideArm, left === 1 && right === 1);
      rects.push(isLeft ? [0, y0, end, y1] : [start, y0, X.size, y1]);
    }
  }
  return rects;
}

// Each shaped character's rectangles for the cell's axes, and its shade.
const shapes = new Map();
for (const [glyph, arms] of Object.entries(BOXES))
  shapes.set(glyph, { rects: (X, Y) => boxRectangles(arms, X, Y) });
for (const [glyph, rects] of Object.entries(BLOCKS)) shapes.set(glyph, { rects });
for (const [glyph, shade] of Object.entries(SHADES)) shapes.set(glyph, { rects: BLOCKS["█"], shade });

export function isShaped(glyph) {
  return shapes.has(glyph);
}

// The rectangles of a shaped character in a cell of axes X and Y.
export function shapeRectangles(glyph, X, Y) {
  return shapes.get(glyph).rects(X, Y);
}

// A shaped character in `foreground` (0-15) as an SVG image of the cell's
// device pixels, drawn with crisp edges.
export function shapeSvg(glyph, foreground, X, Y) {
  const shape = shapes.get(glyph);
  const path = shape.rects(X, Y).map(([x0, y0, x1, y1]) => `M${x0} ${y0}H${x1}V${y1}H${x0}z`).join("");
  return `<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 ${X.size} ${Y.size}" ` +
         `preserveAspectRatio="none" shape-rendering="crispEdges"><path ` +
         `fill="#${COLOURS[foreground]}" fill-opacity="${shape.shade ?? 1}" d="${path}"/></svg>`;
}
