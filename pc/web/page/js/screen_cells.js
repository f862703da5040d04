// The screen: 25 rows of 80 cells, each a span whose text is its glyph and
// whose classes are its look, and the cursor over them.
import { COLUMNS, ROWS } from "./layout.js";
import { shapeClass } from "./shape_styles.js";

const screen = document.getElementById("screen");
const cursor = document.getElementById("cursor");
const cells = [];
const looks = new Uint16Array(COLUMNS * ROWS);

export function buildScreen() {
  for (let row = 0; row < ROWS; ++row) {
    const line = document.createElement("div");
    line.className = "row";
    for (let column = 0; column < COLUMNS; ++column) {
      const cell = document.createElement("span");
      line.append(cell);
      cells.push(cell);
    }
    screen.append(line);
  }
}

export function blankScreen() {
  for (let i = 0; i < cells.length; ++i) {
    cells[i].className = lookClass(" ", 7);
    cells[i].textContent = " ";
    looks[i] = 7;
  }
  showCursor(0, 0, "hidden");
}

// A look is `fg | bg << 4 | blink << 8`.
function lookClass(glyph, look) {
  let name = `f${look & 15} b${(look >> 4) & 15}`;
  if (look & 256) name += " blink";
  const shape = shapeClass(glyph, look & 15);
  return shape ? `${name} shape ${shape}` : name;
}

export function drawCells(row, column, glyphs, cellLooks) {
  for (let i = 0; i < glyphs.length; ++i) {
    const at = row * COLUMNS + column + i;
    const cell = cells[at];
    const name = lookClass(glyphs[i], cellLooks[i]);
    if (cell.textContent !== glyphs[i]) cell.textContent = glyphs[i];
    if (cell.className !== name) cell.className = name;
    looks[at] = cellLooks[i];
  }
  const at = Number(cursor.dataset.row) * COLUMNS + Number(cursor.dataset.column);
  if (at >= row * COLUMNS + column && at < row * COLUMNS + column + glyphs.length)
    cursor.className = `f${looks[at] & 15}`;
}

// The cursor is drawn in the foreground colour of the cell it is on, as a
// PC draws it.
export function showCursor(row, column, shape) {
  cursor.dataset.shape = shape;
  cursor.dataset.row = row;
  cursor.dataset.column = column;
  cursor.style.setProperty("--row", row);
  cursor.style.setProperty("--column", column);
  cursor.className = `f${looks[row * COLUMNS + column] & 15}`;
}

export function hideCursor() {
  cursor.dataset.shape = "hidden";
}
