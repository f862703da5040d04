// The class of a shaped character's cell in each foreground colour, made
// the first time that pair is drawn: the shape is the cell's background
// image, drawn on the cell's own device pixels, so a cell is a plain box
// with nothing positioned in it. A new cell size draws them all again.
import { cellAxes, isShaped, shapeSvg } from "./glyph_shapes.js";

let sheet = null;
const drawn = new Map();
let axes = cellAxes(8, 16);

function styleSheet() {
  if (!sheet) {
    const style = document.createElement("style");
    document.head.append(style);
    sheet = style.sheet;
  }
  return sheet;
}

function addRule(name, glyph, foreground) {
  const svg = shapeSvg(glyph, foreground, ...axes);
  styleSheet().insertRule(`.${name}{background-image:url("data:image/svg+xml,${encodeURIComponent(svg)}")}`);
}

// The class that draws `glyph` in `foreground`, or null for a glyph the
// font draws.
export function shapeClass(glyph, foreground) {
  if (!isShaped(glyph)) return null;
  const name = `s${glyph.codePointAt(0).toString(16)}-${foreground}`;
  if (!drawn.has(name)) {
    drawn.set(name, [glyph, foreground]);
    addRule(name, glyph, foreground);
  }
  return name;
}

// Cells are now `width` by `height` device pixels.
export function resizeShapes(width, height) {
  if (axes[0].size === width && axes[1].size === height) return;
  axes = cellAxes(width, height);
  const rules = styleSheet();
  while (rules.cssRules.length > 0) rules.deleteRule(0);
  for (const [name, [glyph, foreground]] of drawn) addRule(name, glyph, foreground);
}
