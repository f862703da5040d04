// The page's script: it shows the cells the program's front end hands it,
// takes the keys and the pointer for the program, gives it the chosen file
// a piece at a time, and shows its output and how it ended. The model of the
// page (cells, attributes, the cursor's rule) is the C++ front end's; this
// only turns rows into nodes and events into calls (see README.md).
const COLUMNS = 80;
const ROWS = 25;
const PROGRAM_NAME = /^[a-z][a-z0-9_-]*$/;
const SAMPLE = "samples/harbour.txt";

const screen = document.getElementById("screen");
const cursor = document.getElementById("cursor");
const output = document.getElementById("output");
const status = document.getElementById("status");
const again = document.getElementById("again");
const programChoice = document.getElementById("program");
const fileChoice = document.getElementById("file");

// Each program's module script and compiled code, fetched once, side by
// side, and kept for its runs: a run again starts at once. A load that
// failed, of either part, is forgotten, so the next run fetches afresh.
const programs = new Map();
async function compiled(name) {
  const url = new URL(`${name}.wasm`, import.meta.url);
  try {
    return await WebAssembly.compileStreaming(fetch(url));
  } catch {
    // A server that calls .wasm something else than application/wasm.
    const response = await fetch(url);
    if (!response.ok) throw new Error(`${url.pathname}: ${response.status}`);
    return WebAssembly.compile(await response.arrayBuffer());
  }
}
function load(name) {
  if (!programs.has(name)) {
    const loading = { factory: import(`./${name}.js`).then((m) => m.default), code: compiled(name) };
    const forget = () => {
      if (programs.get(name) === loading) programs.delete(name);
    };
    loading.factory.catch(forget);
    loading.code.catch(forget);
    programs.set(name, loading);
  }
  return programs.get(name);
}

// What the address asks for is fetched before anything else is set up.
const query = new URLSearchParams(location.search);
const asked = query.get("program");
const askedFile = query.get("file");
if (asked !== null && PROGRAM_NAME.test(asked)) load(asked);
// Its file only for the first run: a run again opens the file afresh, as a
// program run again does on Linux.
let askedFirst = askedFile !== null ? siteFile(askedFile) : null;

// Box-drawing characters by the weight of their arms (0 none, 1 single,
// 2 double): up, down, left, right.
const BOXES = {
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

// Where lines lie along one side of a cell of `size` device pixels, on
// whole pixels, so every line of a size is equally thick and lines meet
// their neighbours' exactly: as in a PC's 8 x 16 font, a line is one unit
// (an eighth of the width, a sixteenth of the height) and a double line's
// two bands are two units apart.
function axis(size, units) {
  const unit = size / units;
  const thickness = Math.max(1, Math.round(unit));
  const gap = Math.max(1, Math.round(2 * unit));
  const centre = Math.floor(size / 2);
  const single = centre - Math.floor(thickness / 2);
  const near = centre - Math.floor(gap / 2);
  return { size, centre, single: [single, single + thickness], first: [near - thickness, near],
           second: [near + gap, near + gap + thickness] };
}

// The rectangles [x0, y0, x1, y1] that draw a box character. A double line
// is two bands; where double lines meet, the inner bands stop at each other
// and the outer ones run on to the far band, so corners and crossings close
// as a PC's font draws them.
function boxRectangles(arms, X, Y) {
  const [up, down, left, right] = [...arms].map(Number);
  const vertical = Math.max(up, down);
  const horizontal = Math.max(left, right);
  const rects = [];
  // How far an arm runs into the middle, along the axis A across it: [end of
  // an up or left arm, start of a down or right arm].
  const reach = (A, weight, across, bothSides, sideArm) => {
    if (across === 0) return [A.centre, A.centre];
    if (across === 1) return [A.single[1], A.single[0]];
    const inner = weight === 1 ? bothSides : sideArm === 2;
    return inner ? [A.first[1], A.second[0]] : [A.second[1], A.first[0]];
  };
  for (const [weight, isUp] of [[up, true], [down, false]]) {
    if (weight === 0) continue;
    const bands = weight === 1 ? [[X.single, 0]] : [[X.first, left], [X.second, right]];
    for (const [[x0, x1], sideArm] of bands) {
      const [end, start] = reach(Y, weight, horizontal, left === 2 && right === 2, sideArm);
      rects.push(isUp ? [x0, 0, x1, end] : [x0, start, x1, Y.size]);
    }
  }
  for (const [weight, isLeft] of [[left, true], [right, false]]) {
    if (weight === 0) continue;
    const bands = weight === 1 ? [[Y.single, 0]] : [[Y.first, up], [Y.second, down]];
    for (const [[y0, y1], sideArm] of bands) {
      const [end, start] = reach(X, weight, vertical, up === 2 && down === 2, sideArm);
      rects.push(isLeft ? [0, y0, end, y1] : [start, y0, X.size, y1]);
    }
  }
  return rects;
}

const COLOURS = ["000000", "0000aa", "00aa00", "00aaaa", "aa0000", "aa00aa", "aa5500", "aaaaaa",
                 "555555", "5555ff", "55ff55", "55ffff", "ff5555", "ff55ff", "ffff55", "ffffff"];

// Each shaped character's rectangles (and shade) for a cell size, and the
// class of its cell in each foreground colour, made the first time that
// pair is drawn: the shape is the cell's background image, drawn on the
// cell's own device pixels, so a cell is a plain box with nothing
// positioned in it. A new cell size draws them all again.
const shapes = new Map();
for (const [glyph, arms] of Object.entries(BOXES))
  shapes.set(glyph, { rects: (X, Y) => boxRectangles(arms, X, Y) });
for (const [glyph, rects] of Object.entries(BLOCKS)) shapes.set(glyph, { rects });
for (const [glyph, shade] of Object.entries(SHADES))
  shapes.set(glyph, { rects: BLOCKS["█"], shade });
const shapeStyle = document.createElement("style");
document.head.append(shapeStyle);
const shapesDrawn = new Map();
let cellAxes = [axis(8, 8), axis(16, 16)];
let tile = [8, 16];

// The side, in device pixels, of the image a shape is drawn in for a cell
// side of `size` device pixels: the least whole number of CSS pixels not
// smaller that is a whole number of device pixels too. WebKit draws an SVG
// image in a box of whole CSS pixels, so one sized to a cell of 11.5 (23
// device pixels at 2x) lost its last device pixel: the image is that much
// larger instead, the cell showing its top left. `size` itself at a scale
// with no such side close by.
function tileSide(size, scale) {
  for (let css = Math.ceil(size / scale - 1e-6), last = css + 64; css <= last; ++css) {
    const device = css * scale;
    if (Math.abs(device - Math.round(device)) < 1e-6) return Math.round(device);
  }
  return size;
}

function addShapeRule(name, glyph, foreground) {
  const shape = shapes.get(glyph);
  const [X, Y] = cellAxes;
  const path = shape.rects(X, Y).map(([x0, y0, x1, y1]) => `M${x0} ${y0}H${x1}V${y1}H${x0}z`).join("");
  const svg = `<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 ${tile[0]} ${tile[1]}" ` +
              `preserveAspectRatio="none" shape-rendering="crispEdges"><path ` +
              `fill="#${COLOURS[foreground]}" fill-opacity="${shape.shade ?? 1}" d="${path}"/></svg>`;
  shapeStyle.sheet.insertRule(
      `.${name}{background-image:url("data:image/svg+xml,${encodeURIComponent(svg)}")}`);
}

function shapeClass(glyph, foreground) {
  if (!shapes.has(glyph)) return null;
  const name = `s${glyph.codePointAt(0).toString(16)}-${foreground}`;
  if (!shapesDrawn.has(name)) {
    shapesDrawn.set(name, [glyph, foreground]);
    addShapeRule(name, glyph, foreground);
  }
  return name;
}

function resizeShapes(width, height, scale) {
  const sides = [tileSide(width, scale), tileSide(height, scale)];
  document.documentElement.style.setProperty("--tile", `${sides[0] / scale}px ${sides[1] / scale}px`);
  if (cellAxes[0].size === width && cellAxes[1].size === height && tile.join() === sides.join()) return;
  cellAxes = [axis(width, 8), axis(height, 16)];
  tile = sides;
  while (shapeStyle.sheet.cssRules.length > 0) shapeStyle.sheet.deleteRule(0);
  for (const [name, [glyph, foreground]] of shapesDrawn) addShapeRule(name, glyph, foreground);
}

// The blinks: a 1 x 1 GIF of two frames, `delay` hundredths of a second
// each, looping for ever, opaque then clear (or clear then opaque), as a
// mask. The PC's cursor flips every 8 frames of 70 Hz (114 ms), its
// blinking characters every 16 (229 ms).
function blinkMask(delay, opaqueFirst) {
  const opaque = [0x44, 0x01];  // the LZW codes of one pixel of colour 0
  const clear = [0x4c, 0x01];   // ... of colour 1, the transparent one
  const frame = (pixel) => [0x21, 0xf9, 4, 0x09, delay & 255, delay >> 8, 1, 0,
                            0x2c, 0, 0, 0, 0, 1, 0, 1, 0, 0, 2, 2, ...pixel, 0];
  const bytes = [..."GIF89a"].map((c) => c.charCodeAt(0)).concat(
      [1, 0, 1, 0, 0x80, 0, 0, 255, 255, 255, 0, 0, 0],
      [0x21, 0xff, 11], [..."NETSCAPE2.0"].map((c) => c.charCodeAt(0)), [3, 1, 0, 0, 0],
      frame(opaqueFirst ? opaque : clear), frame(opaqueFirst ? clear : opaque), [0x3b]);
  return `url(data:image/gif;base64,${btoa(String.fromCharCode(...bytes))})`;
}
document.documentElement.style.setProperty("--cursor-blink", blinkMask(11, true));
document.documentElement.style.setProperty("--cell-blink", blinkMask(23, false));

// The browser lays out in 64ths of a CSS pixel, so a cell whose device
// pixels are not a whole number of those at this scale (14 at 1.25x is
// 11.2 CSS pixels, laid out as 11.1875) is short by a sliver that adds up
// along a row: cells then start between device pixels and their edges
// blend. The widest cell up to `largest` device pixels that the layout
// holds exactly, near enough over the 80 of a row; `largest` itself when
// the scale has none close by.
function exactCellWidth(largest, scale) {
  const exact = (w) => Math.abs(Math.round(w / scale * 64) / 64 * scale - w) * COLUMNS < 0.01;
  for (let w = largest; w >= Math.max(4, largest - 16); --w) {
    if (exact(w)) return w;
  }
  return largest;
}

// Cells of whole device pixels, twice as high as wide (the PC's 8 x 16
// character box), as large as the window allows; recomputed when the window
// or the zoom changes, since either changes the device pixels per CSS pixel.
function fitScreen() {
  const scale = window.devicePixelRatio || 1;
  const room = document.documentElement.clientWidth - 16;
  const controls = document.getElementById("controls").offsetHeight;
  const height = window.innerHeight - controls - 140;
  const largest = Math.max(4, Math.floor(Math.min(room * scale / COLUMNS, height * scale / (2 * ROWS))));
  const width = exactCellWidth(largest, scale);
  const cellHeight = 2 * width;
  resizeShapes(width, cellHeight, scale);
  const style = document.documentElement.style;
  style.setProperty("--cw", `${width / scale}px`);
  style.setProperty("--ch", `${cellHeight / scale}px`);
  style.setProperty("--font", `${Math.floor(Math.min(cellHeight * 0.8, width / 0.61)) / scale}px`);
  // The underline cursor covers scan lines 13 and 14 of 16, as the BIOS's.
  style.setProperty("--ul-top", `${Math.round(cellHeight * 13 / 16) / scale}px`);
  style.setProperty("--ul-height", `${Math.max(1, Math.round(cellHeight * 2 / 16)) / scale}px`);
  // Whole cells are exact only from a corner on a whole device pixel; the
  // page above (its fonts, a zoom) can leave the screen between two. The
  // nudge there is laid out in 64ths of a CSS pixel too: the least number
  // of them that lands on a device pixel (up to 4 CSS pixels at 1.25x).
  const display = document.getElementById("display");
  display.style.left = display.style.top = "0px";
  const corner = display.getBoundingClientRect();
  const onPixel = (at) => Math.abs(at * scale - Math.round(at * scale)) < 1e-3;
  const nudge = (at) => {
    for (let m = 0; m < 8 * 64; ++m) {
      if (onPixel(at + m / 64)) return m / 64;
    }
    return (Math.round(at * scale) - at * scale) / scale;
  };
  display.style.left = `${nudge(corner.left + window.scrollX)}px`;
  display.style.top = `${nudge(corner.top + window.scrollY)}px`;
}
function watchScale() {
  // A zoom changes devicePixelRatio, which only a media query reports.
  matchMedia(`(resolution: ${window.devicePixelRatio}dppx)`).addEventListener("change", () => {
    fitScreen();
    watchScale();
  }, { once: true });
}
window.addEventListener("resize", fitScreen);
fitScreen();
watchScale();
document.fonts.ready.then(fitScreen);

// The screen: 25 rows of 80 cells, each a span whose text is its glyph.
const cells = [];
const looks = new Uint16Array(COLUMNS * ROWS);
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

function blankScreen() {
  for (let i = 0; i < cells.length; ++i) {
    cells[i].className = "f7 b0";
    cells[i].textContent = " ";
    looks[i] = 7;
  }
  showCursor(0, 0, "hidden");
}

function lookClass(glyph, look) {
  let name = `f${look & 15} b${(look >> 4) & 15}`;
  if (look & 256) name += " blink";
  const shape = shapeClass(glyph, look & 15);
  return shape ? `${name} shape ${shape}` : name;
}

function drawCells(row, column, glyphs, cellLooks) {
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
function showCursor(row, column, shape) {
  cursor.dataset.shape = shape;
  cursor.dataset.row = row;
  cursor.dataset.column = column;
  cursor.style.setProperty("--row", row);
  cursor.style.setProperty("--column", column);
  cursor.className = `f${looks[row * COLUMNS + column] & 15}`;
}

// One run of a program: its own instance of the module, its events and
// files. A run that is over or replaced by another is deaf to the page.
let current = null;

function writeOutput(run, stream, bytes) {
  if (run !== current) return;
  const text = run.decoders[stream - 1].decode(bytes, { stream: true });
  if (text === "") return;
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

// The run is over: with the program's status, or with `message` when it
// stopped without one.
function endRun(run, code, message) {
  if (run !== current || run.over) return;
  run.over = true;
  screen.hidden = false;
  if (code === null) {
    status.removeAttribute("data-status");
    status.textContent = `${run.program} ${message}`;
  } else {
    status.dataset.status = code;
    status.textContent = `${run.program} ended with status ${code}`;
  }
  again.hidden = false;
}

// A file of the site, read a piece at a time with HTTP ranges, as Blob.slice
// reads a picked file: a large file costs the tab no more than a small one.
// `first` holds the piece the file was opened with.
class SiteFile {
  constructor(url, size, first) {
    this.url = url;
    this.size = size;
    this.first = first;
  }

  slice(start, end) {
    return { arrayBuffer: () => this.bytes(start, Math.min(end, this.size)) };
  }

  async bytes(start, end) {
    if (start >= end) return new ArrayBuffer(0);
    if (end <= this.first.byteLength) return this.first.slice(start, end);
    const response = await fetch(this.url, { headers: { Range: `bytes=${start}-${end - 1}` } });
    if (response.status !== 206) throw new Error(`${this.url.pathname}: ${response.status}`);
    return response.arrayBuffer();
  }
}

// A file of the page's own site, by its path as given: a SiteFile where the
// server answers ranges, else the whole file as a Blob.
async function siteFile(name) {
  // Linux refuses a name of PATH_MAX bytes or more, or with a part longer
  // than NAME_MAX, before it looks for the file; so does the page, and no
  // server sees the address.
  const bytes = (text) => new TextEncoder().encode(text).length;
  if (bytes(name) >= 4096 || name.split("/").some((part) => bytes(part) > 255)) {
    return { error: "ENAMETOOLONG" };
  }
  let url;
  try {
    url = new URL(name, location.href);
  } catch {
    return { error: "ENOENT" };
  }
  if (url.origin !== location.origin) return { error: "EACCES" };
  if (url.pathname.endsWith("/")) return { error: "EISDIR" };
  let response;
  try {
    response = await fetch(url, { headers: { Range: "bytes=0-65535" } });
  } catch {
    return { error: "EIO" };
  }
  // A folder named without its closing slash: servers redirect it to one.
  if (new URL(response.url).pathname.endsWith("/")) return { error: "EISDIR" };
  if (response.status === 404 || response.status === 410) return { error: "ENOENT" };
  if (response.status === 401 || response.status === 403) return { error: "EACCES" };
  // No byte to range over: an empty file.
  if (response.status === 416) return new Blob([]);
  const size = /\/(\d+)$/.exec(response.headers.get("Content-Range") ?? "");
  if (response.status === 206 && size) return new SiteFile(url, Number(size[1]), await response.arrayBuffer());
  if (!response.ok) return { error: "EIO" };
  return response.blob();
}

function pageApi(run) {
  const handles = [];
  return {
    draw(row, column, glyphs, cellLooks) {
      if (run === current) drawCells(row, column, glyphs, cellLooks);
    },
    cursor(row, column, shape) {
      if (run === current) showCursor(row, column, shape);
    },
    presented() {
      if (run !== current) return;
      screen.dataset.frames = ++run.frames;
      screen.hidden = false;
    },
    nextEvent() {
      if (run.early) {
        run.queue.unshift(...run.early.filter((key) => run.api.keyTaken(key)));
        run.early = null;
      }
      if (run.queue.length > 0) return Promise.resolve(run.queue.shift());
      return new Promise((resolve) => { run.waiting = resolve; });
    },
    write(stream, bytes) {
      writeOutput(run, stream, bytes);
    },
    ended(code) {
      endRun(run, code);
    },
    async open(name) {
      let file = await run.files.get(name);
      if (file === undefined && name === askedFile && askedFirst) {
        file = await askedFirst;
        askedFirst = null;
      }
      if (file === undefined) file = await siteFile(name);
      if (!(file instanceof Blob || file instanceof SiteFile)) return file;
      try {
        await file.slice(0, 1).arrayBuffer();
      } catch (error) {
        // A picked file removed since: Chromium says NotFoundError, Firefox
        // AbortError.
        return { error: ["NotFoundError", "AbortError"].includes(error?.name) ? "ENOENT" : "EACCES" };
      }
      handles.push(file);
      return { handle: handles.length - 1 };
    },
    async read(handle, offset, length) {
      const file = handles[handle];
      if (!file) return { error: "EIO" };
      try {
        return new Uint8Array(await file.slice(offset, offset + length).arrayBuffer());
      } catch {
        return { error: "EIO" };
      }
    },
    close(handle) {
      handles[handle] = null;
    },
  };
}

function deliver(run, event) {
  if (run.waiting) {
    const resolve = run.waiting;
    run.waiting = null;
    resolve(event);
    return;
  }
  // Moves the program has not yet seen are one move to the latest place.
  const last = run.queue[run.queue.length - 1];
  if (event.type === "pointer" && last && last.type === "pointer" && last.buttons === event.buttons)
    run.queue[run.queue.length - 1] = event;
  else run.queue.push(event);
}

function live() {
  return current && !current.over && current.api.keyTaken ? current : null;
}

// Starts `program` with `args`; `files` maps names the program may open to
// the Blobs the user gave.
async function start(program, args, files = new Map()) {
  if (!PROGRAM_NAME.test(program)) {
    status.removeAttribute("data-status");
    status.textContent = `no program is called ${program}`;
    return;
  }
  const run = { program, args, files, over: false, frames: 0, queue: [], early: [], waiting: null,
                decoders: [new TextDecoder(), new TextDecoder()] };
  run.api = pageApi(run);
  current = run;
  blankScreen();
  screen.dataset.frames = 0;
  output.textContent = "";
  status.textContent = "";
  status.removeAttribute("data-status");
  again.hidden = true;
  let module;
  try {
    const loading = load(program);
    const factory = await loading.factory;
    if (run !== current) return;
    module = await factory({
      textmode: run.api,
      thisProgram: program,
      instantiateWasm(imports, receive) {
        loading.code
          .then((code) => WebAssembly.instantiate(code, imports).then((instance) => receive(instance, code)))
          .catch((error) => endRun(run, null, `could not be loaded: ${error.message}`));
        return {};
      },
      print: (text) => writeOutput(run, 1, new TextEncoder().encode(text + "\n")),
      printErr: (text) => console.warn(`${program}: ${text}`),
      onAbort: (why) => endRun(run, null, `stopped: ${why}`),
    });
  } catch (error) {
    endRun(run, null, `could not be loaded: ${error.message}`);
    return;
  }
  if (run !== current) return;
  screen.focus({ preventScroll: true });
  try {
    module.callMain(args);
  } catch (error) {
    // exit() and the end of main arrive as exceptions the runtime throws.
    if (!(error && error.name === "ExitStatus")) endRun(run, null, `stopped: ${error}`);
  }
}

function runAgain() {
  if (current) start(current.program, current.args, current.files);
}

function runFile(file) {
  programChoice.value = "filepager";
  start("filepager", [file.name], new Map([[file.name, file]]));
}

// Keys: those the program takes go to it and not to the browser, except
// Ctrl-C while screen text is selected, which copies, as in a terminal.
const MODIFIERS = new Set(["Shift", "Control", "Alt", "AltGraph", "Meta", "CapsLock", "NumLock",
                           "ScrollLock", "Fn", "FnLock", "Hyper", "Super", "OS"]);
document.addEventListener("keydown", (event) => {
  const run = current && !current.over ? current : null;
  if (!run) return;
  const target = event.target;
  if (target instanceof HTMLSelectElement || target instanceof HTMLInputElement) return;
  if (MODIFIERS.has(event.key)) return;
  const key = { type: "key", key: event.key, code: event.code, shift: event.shiftKey,
                ctrl: event.ctrlKey, alt: event.altKey, meta: event.metaKey,
                composing: event.isComposing };
  if (key.ctrl && (event.key === "c" || event.key === "C" || event.code === "KeyC") &&
      selectionOnScreen())
    return;
  // Keys typed while the program loads wait for it, as a terminal holds them.
  if (!run.api.keyTaken) {
    event.preventDefault();
    run.early.push(key);
    return;
  }
  if (!run.api.keyTaken(key)) return;
  event.preventDefault();
  deliver(run, key);
});

// Copied screen text drops each row's trailing blanks, as a terminal's copy
// does: the rows are 80 cells, blank or not.
document.addEventListener("copy", (event) => {
  if (!selectionOnScreen()) return;
  event.clipboardData.setData("text/plain", document.getSelection().toString().replace(/ +$/gm, ""));
  event.preventDefault();
});

function selectionOnScreen() {
  const selection = document.getSelection();
  if (!selection || selection.isCollapsed || selection.rangeCount === 0) return false;
  return screen.contains(selection.getRangeAt(0).commonAncestorContainer) ||
         selection.containsNode(screen, true);
}

// The pointer: every change of place or buttons, in CSS pixels from the
// screen's corner. A press with Shift selects text instead, up to its
// release, as terminals that report the mouse do.
let selecting = false;
function pointer(event) {
  const run = live();
  if (!run) return;
  if (event.type === "pointerdown" && event.shiftKey) {
    selecting = true;
    selectFrom(event.clientX, event.clientY);
  }
  if (selecting) {
    if (event.type === "pointerup" || event.type === "pointercancel") selecting = false;
    return;
  }
  if (event.type === "pointerdown") {
    event.preventDefault();
    screen.focus();
    screen.setPointerCapture(event.pointerId);
  }
  const box = screen.getBoundingClientRect();
  deliver(run, { type: "pointer", x: event.clientX - box.left, y: event.clientY - box.top,
                 width: box.width, height: box.height,
                 buttons: event.type === "pointercancel" ? 0 : event.buttons });
}
// A Shift press only extends the selection, and with none there is nothing
// to extend: start a new one before the cell pressed, as a terminal does
// (Firefox has no caretRangeFromPoint, and a caret position from the point
// falls after the character of a cell pressed in its right half).
function selectFrom(x, y) {
  const cell = document.elementFromPoint(x, y);
  if (cell?.parentElement?.parentElement === screen && cell.firstChild) getSelection().collapse(cell.firstChild, 0);
}
for (const type of ["pointerdown", "pointermove", "pointerup", "pointercancel"])
  screen.addEventListener(type, pointer);
screen.addEventListener("mousedown", (event) => {
  if (live() && !event.shiftKey) event.preventDefault();
});
screen.addEventListener("contextmenu", (event) => event.preventDefault());

// Files: picked, dropped anywhere on the page (a drop the page left alone
// would have the browser open the file in place of the page), or the sample.
fileChoice.addEventListener("change", () => {
  if (fileChoice.files.length > 0) runFile(fileChoice.files[0]);
});
document.addEventListener("dragover", (event) => {
  event.preventDefault();
  screen.classList.add("dropping");
});
document.addEventListener("dragleave", (event) => {
  if (!event.relatedTarget) screen.classList.remove("dropping");
});
document.addEventListener("drop", (event) => {
  event.preventDefault();
  screen.classList.remove("dropping");
  const item = event.dataTransfer.items && event.dataTransfer.items[0];
  const entry = item && item.webkitGetAsEntry ? item.webkitGetAsEntry() : null;
  const file = event.dataTransfer.files[0];
  if (!file) return;
  if (entry && entry.isDirectory) {
    programChoice.value = "filepager";
    start("filepager", [file.name], new Map([[file.name, { error: "EISDIR" }]]));
  } else runFile(file);
});
document.getElementById("sample").addEventListener("click", () => {
  programChoice.value = "filepager";
  start("filepager", [SAMPLE]);
});
document.getElementById("run").addEventListener("click", () => {
  const program = programChoice.value;
  const picked = fileChoice.files[0];
  if (program !== "filepager") start(program, []);
  else if (picked) runFile(picked);
  else start("filepager", [SAMPLE]);
});
again.addEventListener("click", runAgain);

// The address may start a run: ?program=NAME, then &file=PATH (a file of
// this site) or &arg=A (each one argument, in order); neither gives none.
if (asked !== null) {
  if (PROGRAM_NAME.test(asked) && ![...programChoice.options].some((o) => o.value === asked))
    programChoice.append(new Option(asked, asked));
  if (PROGRAM_NAME.test(asked)) programChoice.value = asked;
  start(asked, askedFile !== null ? [askedFile] : query.getAll("arg"));
} else {
  blankScreen();
  screen.hidden = false;
}
