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
// Block characters as rectangles of the 8 x 16 cell; shades as a part of
// the foreground over the background.
const BLOCKS = {
  "█": [[0, 0, 8, 16]], "▄": [[0, 8, 8, 16]], "▌": [[0, 0, 4, 16]],
  "▐": [[4, 0, 8, 16]], "▀": [[0, 0, 8, 8]],
};
const SHADES = { "░": 0.25, "▒": 0.5, "▓": 0.75 };

// The rectangles [x0, y0, x1, y1] that draw a box character in an 8 x 16
// cell. A double line is two bands; where double lines meet, the inner
// bands stop at each other and the outer ones run on to the far band, so
// corners and crossings close as a PC's font draws them.
function boxRectangles(arms) {
  const [up, down, left, right] = [...arms].map(Number);
  const vertical = Math.max(up, down);
  const horizontal = Math.max(left, right);
  const rects = [];
  const verticalBands = (weight) => (weight === 1 ? [[3.5, 4.5, 0]] : [[2, 3, left], [5, 6, right]]);
  const horizontalBands = (weight) => (weight === 1 ? [[7.5, 8.5, 0]] : [[6, 7, up], [9, 10, down]]);
  // How far an arm runs into the middle: [end of an up or left arm, start
  // of a down or right arm], along its axis.
  const reach = (weight, across, bothSides, sideArm, single, near, far) => {
    if (across === 0) return [single[0] + 0.5, single[0] + 0.5];
    if (across === 1) return single;
    const inner = weight === 1 ? bothSides : sideArm === 2;
    return inner ? near : far;
  };
  for (const [weight, isUp] of [[up, true], [down, false]]) {
    if (weight === 0) continue;
    for (const [x0, x1, sideArm] of verticalBands(weight)) {
      const [end, start] = reach(weight, horizontal, left === 2 && right === 2, sideArm,
                                 [8.5, 7.5], [7, 9], [10, 6]);
      rects.push(isUp ? [x0, 0, x1, end] : [x0, start, x1, 16]);
    }
  }
  for (const [weight, isLeft] of [[left, true], [right, false]]) {
    if (weight === 0) continue;
    for (const [y0, y1, sideArm] of horizontalBands(weight)) {
      const [end, start] = reach(weight, vertical, up === 2 && down === 2, sideArm,
                                 [4.5, 3.5], [3, 5], [6, 2]);
      rects.push(isLeft ? [0, y0, end, y1] : [start, y0, 8, y1]);
    }
  }
  return rects;
}

function maskOf(rects) {
  const path = rects.map(([x0, y0, x1, y1]) => `M${x0} ${y0}H${x1}V${y1}H${x0}z`).join("");
  const svg = `<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 8 16" ` +
              `preserveAspectRatio="none" shape-rendering="crispEdges"><path d="${path}"/></svg>`;
  return `url("data:image/svg+xml,${encodeURIComponent(svg)}")`;
}

// The class each shaped character's cell gets, and the rules behind them.
const shapeClass = new Map();
{
  const rules = [];
  const add = (glyph, rects, shade) => {
    const name = "s" + glyph.codePointAt(0).toString(16);
    shapeClass.set(glyph, name);
    rules.push(`.${name}{--m:${maskOf(rects)}${shade ? `;--shade:${shade}` : ""}}`);
  };
  for (const [glyph, arms] of Object.entries(BOXES)) add(glyph, boxRectangles(arms));
  for (const [glyph, rects] of Object.entries(BLOCKS)) add(glyph, rects);
  for (const [glyph, shade] of Object.entries(SHADES)) add(glyph, [[0, 0, 8, 16]], shade);
  const style = document.createElement("style");
  style.textContent = rules.join("\n");
  document.head.append(style);
}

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
  const shape = shapeClass.get(glyph);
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

// Cells of whole device pixels, twice as high as wide (the PC's 8 x 16
// character box), as large as the window allows; recomputed when the window
// or the zoom changes, since either changes the device pixels per CSS pixel.
function fitScreen() {
  const scale = window.devicePixelRatio || 1;
  const room = document.documentElement.clientWidth - 16;
  const controls = document.getElementById("controls").offsetHeight;
  const height = window.innerHeight - controls - 140;
  const width = Math.max(4, Math.floor(Math.min(room * scale / COLUMNS, height * scale / (2 * ROWS))));
  const cellHeight = 2 * width;
  const style = document.documentElement.style;
  style.setProperty("--cw", `${width / scale}px`);
  style.setProperty("--ch", `${cellHeight / scale}px`);
  style.setProperty("--font", `${Math.floor(Math.min(cellHeight * 0.8, width / 0.6)) / scale}px`);
  // The underline cursor covers scan lines 13 and 14 of 16, as the BIOS's.
  style.setProperty("--ul-top", `${Math.round(cellHeight * 13 / 16) / scale}px`);
  style.setProperty("--ul-height", `${Math.max(1, Math.round(cellHeight * 2 / 16)) / scale}px`);
}
let fittedScale = 0;
function watchScale() {
  // A zoom changes devicePixelRatio, which only a media query reports.
  fittedScale = window.devicePixelRatio;
  matchMedia(`(resolution: ${fittedScale}dppx)`).addEventListener("change", () => {
    fitScreen();
    watchScale();
  }, { once: true });
}
window.addEventListener("resize", fitScreen);
fitScreen();
watchScale();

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
  if (code === null) {
    status.removeAttribute("data-status");
    status.textContent = `${run.program} ${message}`;
  } else {
    status.dataset.status = code;
    status.textContent = `${run.program} ended with status ${code}`;
  }
  again.hidden = false;
}

// A file of the page's own site, by its path as given.
async function siteFile(name) {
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
    response = await fetch(url);
  } catch {
    return { error: "EIO" };
  }
  if (response.status === 404 || response.status === 410) return { error: "ENOENT" };
  if (response.status === 401 || response.status === 403) return { error: "EACCES" };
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
      if (run === current) screen.dataset.frames = ++run.frames;
    },
    nextEvent() {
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
      let file = run.files.get(name);
      if (file === undefined) file = await siteFile(name);
      if (!(file instanceof Blob)) return file;
      try {
        await file.slice(0, 1).arrayBuffer();
      } catch {
        return { error: "EACCES" };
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
  const run = { program, args, files, over: false, frames: 0, queue: [], waiting: null,
                decoders: [new TextDecoder(), new TextDecoder()] };
  run.api = pageApi(run);
  current = run;
  blankScreen();
  screen.dataset.frames = 0;
  output.textContent = "";
  status.textContent = "";
  status.removeAttribute("data-status");
  again.hidden = true;
  screen.focus();
  let module;
  try {
    const factory = (await import(`./${program}.js`)).default;
    if (run !== current) return;
    module = await factory({
      textmode: run.api,
      thisProgram: program,
      print: (text) => writeOutput(run, 1, new TextEncoder().encode(text + "\n")),
      printErr: (text) => console.warn(`${program}: ${text}`),
      onAbort: (why) => endRun(run, null, `stopped: ${why}`),
    });
  } catch (error) {
    endRun(run, null, `could not be loaded: ${error.message}`);
    return;
  }
  if (run !== current) return;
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
  const run = live();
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
  if (!run.api.keyTaken(key)) return;
  event.preventDefault();
  deliver(run, key);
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
  if (event.type === "pointerdown" && event.shiftKey) selecting = true;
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
for (const type of ["pointerdown", "pointermove", "pointerup", "pointercancel"])
  screen.addEventListener(type, pointer);
screen.addEventListener("mousedown", (event) => {
  if (live() && !event.shiftKey) event.preventDefault();
});
screen.addEventListener("contextmenu", (event) => event.preventDefault());

// Files: picked, dropped on the screen, or the sample.
fileChoice.addEventListener("change", () => {
  if (fileChoice.files.length > 0) runFile(fileChoice.files[0]);
});
screen.addEventListener("dragover", (event) => {
  event.preventDefault();
  screen.classList.add("dropping");
});
screen.addEventListener("dragleave", () => screen.classList.remove("dropping"));
screen.addEventListener("drop", (event) => {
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
{
  const query = new URLSearchParams(location.search);
  const program = query.get("program");
  if (program !== null) {
    if (PROGRAM_NAME.test(program) && ![...programChoice.options].some((o) => o.value === program))
      programChoice.append(new Option(program, program));
    if (PROGRAM_NAME.test(program)) programChoice.value = program;
    const file = query.get("file");
    start(program, file !== null ? [file] : query.getAll("arg"));
  } else blankScreen();
}
