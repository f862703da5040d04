// The screen: its 80 x 25 cells and the cursor, the shaped characters'
// styles, the row texts assistive technology reads, the screen's name, its
// fit to the window, and the output panel beside it.
import { cellAxes, isShaped, shapeSvg } from "./glyph_shapes.js";
import { cellLayout, COLUMNS, nudge, ROWS } from "./layout.js";

const screen = document.getElementById("screen");
const cursor = document.getElementById("cursor");
const announcer = document.getElementById("announcer");
const controls = document.getElementById("controls");
const display = document.getElementById("display");
const ending = document.getElementById("ending");
const touchKeys = document.getElementById("touch-keys");
const output = document.getElementById("output");

// The class of a shaped character's cell in each foreground colour, made
// the first time that pair is drawn: the shape is the cell's background
// image, drawn on the cell's own device pixels, so a cell is a plain box
// with nothing positioned in it. A new cell size draws them all again.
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

// The screen: 25 rows of 80 cells, each a span whose text is its glyph and
// whose classes are its look, and the cursor over them.
const cells = [];
const looks = new Uint16Array(COLUMNS * ROWS);

// Cells the program has drawn since the screen was last blank.
let drawnOn = false;

// The cells, made blank at once: one parse of the markup costs a fraction
// of 2000 elements made and then given their look one by one.
export function buildScreen() {
  const cell = `<span class="${lookClass(" ", 7)}"> </span>`;
  screen.insertAdjacentHTML("beforeend", `<div class="row">${cell.repeat(COLUMNS)}</div>`.repeat(ROWS));
  cells.push(...screen.querySelectorAll(".row > span"));
  looks.fill(7);
}

export function blankScreen() {
  if (drawnOn) {
    for (let i = 0; i < cells.length; ++i) {
      cells[i].className = lookClass(" ", 7);
      cells[i].textContent = " ";
      looks[i] = 7;
    }
    drawnOn = false;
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
  drawnOn = true;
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

// The screen as assistive technology meets it: not 2000 cells, each a text
// of its own read a character at a time, but a list of 25 row texts, each
// its row's glyphs without the trailing blanks. The cells' rows are hidden
// from the accessibility tree; the list lies over them, transparent, in the
// same box, so a magnifier that follows the reading point lands on the row
// it reads. The texts are brought up to date when the program waits, and the
// rows that changed then are announced as one polite message: a program that
// redraws a cell many times between two waits is heard once.
const texts = [];

// The row's text as a person reads it and as it is copied.
function rowText(rowElement) {
  return rowElement.textContent.replace(/ +$/, "");
}

// Called once the cells' rows are built: hides them and lays the list over.
export function buildRowTexts() {
  const list = document.createElement("div");
  list.id = "row-texts";
  list.setAttribute("role", "list");
  for (const row of screen.querySelectorAll(":scope > .row")) row.setAttribute("aria-hidden", "true");
  for (let row = 0; row < ROWS; ++row) {
    const item = document.createElement("div");
    item.setAttribute("role", "listitem");
    list.append(item);
    texts.push(item);
  }
  screen.append(list);
}

// Brings the texts up to date with the cells; with `announce`, says the
// rows that changed, top to bottom, as one message.
export function updateRowTexts(announce) {
  const rows = screen.querySelectorAll(":scope > .row");
  const changed = [];
  for (let row = 0; row < texts.length; ++row) {
    const text = rowText(rows[row]);
    if (texts[row].textContent === text) continue;
    texts[row].textContent = text;
    if (text.trim() !== "") changed.push(text);
  }
  if (announce && changed.length > 0) announcer.textContent = changed.join("\n");
}

// A new run on a blank screen: nothing of the last one is still to be said.
export function restartRowTexts() {
  announcer.textContent = "";
  updateRowTexts(false);
}

// The screen's accessible name: what runs on it, as a person would say it
// ("filepager: harbour.txt", "screendemo"), a file by its last part.
function runName(program, args) {
  const named = args.map((arg) => arg.slice(arg.lastIndexOf("/") + 1) || arg);
  return named.length > 0 ? `${program}: ${named.join(" ")}` : program;
}

export function nameScreen(program, args) {
  screen.setAttribute("aria-label", runName(program, args));
}

// Sizes the cells to the space the controls leave and puts the screen's
// corner on a device pixel (layout.js), again when the window, the zoom or
// the controls' height change, since each changes the cells that fit.
// The height `elements`, one under the other in the body's flow, take
// besides the screen: each shown one's height (`least` of them only their
// minimum) and the margins between, where two that meet collapse into the
// larger, as block margins do.
function stacked(elements, least) {
  const shown = elements.filter((element) => !element.hidden).map((element) => {
    const style = getComputedStyle(element);
    const height = least.includes(element) ? parseFloat(style.minHeight) || 0 : element.getBoundingClientRect().height;
    return { height, top: parseFloat(style.marginTop), bottom: parseFloat(style.marginBottom) };
  });
  let sum = shown[0].top + shown.at(-1).bottom;
  for (const [i, { height, bottom }] of shown.entries())
    sum += height + (i + 1 < shown.length ? Math.max(bottom, shown[i + 1].top) : 0);
  return sum;
}

export function fitScreen() {
  const scale = window.devicePixelRatio || 1;
  const body = getComputedStyle(document.body);
  const page = document.documentElement;
  const room = page.clientWidth - parseFloat(body.marginLeft) - parseFloat(body.marginRight);
  // Below the controls: the screen, the touch keys where they show, and the
  // line that says how a run ended with its Run again button. The output
  // panel may lie below the fold.
  const top = controls.getBoundingClientRect().bottom + window.scrollY;
  const height = page.clientHeight - top - stacked([display, touchKeys, ending], [display, ending]);
  const cells = cellLayout(room, height, scale);
  resizeShapes(cells.width, cells.height);
  for (const [name, value] of Object.entries(cells.css)) page.style.setProperty(name, value);
  // The panels under the screen move with it, to stay in line.
  page.style.setProperty("--nudge-x", "0px");
  page.style.setProperty("--nudge-y", "0px");
  const corner = display.getBoundingClientRect();
  page.style.setProperty("--nudge-x", `${nudge(corner.left + window.scrollX, scale)}px`);
  page.style.setProperty("--nudge-y", `${nudge(corner.top + window.scrollY, scale)}px`);
}

function watchScale() {
  // A zoom changes devicePixelRatio, which only a media query reports.
  matchMedia(`(resolution: ${window.devicePixelRatio}dppx)`).addEventListener("change", () => {
    fitScreen();
    watchScale();
  }, { once: true });
}

// Fits the screen now and whenever the window, the zoom, the fonts or the
// controls' wrapping change.
export function keepScreenFitted() {
  window.addEventListener("resize", fitScreen);
  new ResizeObserver(fitScreen).observe(controls);
  fitScreen();
  watchScale();
  document.fonts.ready.then(fitScreen);
}

// The output panel: standard output and standard error in order, standard
// error's pieces in span.stderr.
export function clearOutput() {
  output.textContent = "";
}

// `text` from `stream`, 1 standard output, 2 standard error.
export function showOutput(stream, text) {
  const last = output.lastChild;
  if (stream === 2) {
    if (last && last.nodeName === "SPAN") last.append(text);
    else {
      const piece = document.createElement("span");
      piece.className = "stderr";
      piece.textContent = text;
      output.append(piece);
    }
  } else if (last && last.nodeType === Node.TEXT_NODE) last.appendData(text);
  else output.append(text);
  output.scrollTop = output.scrollHeight;
}
