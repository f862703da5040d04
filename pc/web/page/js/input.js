// The keys, typing, the touch keys, the pointer and selection, and Stop:
// each event the person makes, on its way to the program or the page.
import { deliver } from "./event_queue.js";
import { COLUMNS, ROWS } from "./layout.js";
import { activeRun, liveRun } from "./runs.js";
import { fitScreen } from "./screen.js";

const screen = document.getElementById("screen");
const display = document.getElementById("display");
const typing = document.getElementById("typing");
const row = document.getElementById("touch-keys");

// Selecting and copying the screen's text.
export function selectionOnScreen() {
  const selection = document.getSelection();
  if (!selection || selection.isCollapsed || selection.rangeCount === 0 || selection.toString() === "")
    return false;
  return screen.contains(selection.getRangeAt(0).commonAncestorContainer) ||
         selection.containsNode(screen, true);
}

// A Shift press only extends the selection, and with none there is nothing
// to extend: start a new one at the cell pressed, as a terminal does. The
// cell, not the caret nearest the point: a press on a cell's middle has
// its caret on either side of the character, as the screen's scale rounds.
export function selectFrom(x, y) {
  const cell = document.elementFromPoint(x, y);
  if (cell && cell.parentElement?.parentElement === screen) getSelection().collapse(cell.firstChild ?? cell, 0);
}

export function clearSelection() {
  document.getSelection()?.removeAllRanges();
}

// The selection's text as it shows: WebKit's holds the text that cannot be
// selected too (the row texts, the announcer), which is left out of the
// layout while it is read.
function shownText(selection) {
  const root = document.documentElement;
  root.classList.add("copying");
  try {
    return selection.toString();
  } finally {
    root.classList.remove("copying");
  }
}

// Copied screen text drops each row's trailing blanks, as a terminal's copy
// does: the rows are 80 cells, blank or not.
export function copyWithoutTrailingBlanks() {
  document.addEventListener("copy", (event) => {
    if (!selectionOnScreen()) return;
    event.clipboardData.setData("text/plain", shownText(document.getSelection()).replace(/ +$/gm, ""));
    event.preventDefault();
  });
}

// Keys: those the program takes go to it and not to the browser, except
// Ctrl-C while screen text is selected, which copies, as in a terminal, and
// keys for a control of the page that has the focus.
const MODIFIERS = new Set(["Shift", "Control", "Alt", "AltGraph", "Meta", "CapsLock", "NumLock",
                           "ScrollLock", "Fn", "FnLock", "Hyper", "Super", "OS"]);

function keydown(event) {
  const run = activeRun();
  if (!run) return;
  const target = event.target;
  if (target instanceof HTMLSelectElement || target instanceof HTMLInputElement) return;
  // A button of the page's own that has the focus keeps its keys, Tab
  // among them, once the program is up: the focus key moved it there.
  if (target instanceof HTMLButtonElement && run.api.keyTaken) return;
  if (MODIFIERS.has(event.key)) return;
  // An input method's keys are its own: what it types comes as text
  // (below).
  if (event.isComposing || event.keyCode === 229) return;
  const key = keyEvent(event.key, event.code, { shift: event.shiftKey, ctrl: event.ctrlKey,
                                                     alt: event.altKey, meta: event.metaKey });
  if (key.ctrl && (event.key === "c" || event.key === "C" || event.code === "KeyC") &&
      selectionOnScreen())
    return;
  if (sendKey(run, key)) event.preventDefault();
}

// Hands `key` to `run` when the program takes it; true when it does, or
// may: keys typed while the program loads wait for it, as a terminal
// holds them.
// A key event as the module takes it: a DOM key and code, and which
// modifiers were down.
export function keyEvent(key, code = "", { shift = false, ctrl = false, alt = false, meta = false } = {}) {
  return { type: "key", key, code, shift, ctrl, alt, meta, composing: false };
}

// Ctrl-C, which Stop and the touch keys send as the keyboard does.
export const CTRL_C = keyEvent("c", "KeyC", { ctrl: true });

export function sendKey(run, key) {
  if (!run.api.keyTaken) {
    run.early.push(key);
    return true;
  }
  if (!run.api.keyTaken(key)) return false;
  deliver(run, key);
  return true;
}

export function listenForKeys() {
  document.addEventListener("keydown", keydown);
}

// The way out of the screen for the keyboard. While the screen has the
// focus every key goes to the program, Tab and Esc too, as in a terminal;
// this one combination moves the focus on to the page's next control
// instead. Ctrl+. types nothing on a PC (the front end gives it no code),
// so no program misses it. The page names it beside the screen
// (#focus-key).
function isFocusKey(event) {
  return event.ctrlKey && !event.altKey && !event.metaKey && event.key === ".";
}

const CONTROLS = "button, select, input, textarea, a[href], [tabindex]";

function tabbable(element) {
  return element.tabIndex >= 0 && !element.disabled && element.getClientRects().length > 0;
}

// The first control after the screen in the order Tab takes, else the
// first of the page.
function nextControl() {
  const controls = [...document.querySelectorAll(CONTROLS)]
    .filter((element) => !display.contains(element) && tabbable(element));
  const after = (element) => display.compareDocumentPosition(element) & Node.DOCUMENT_POSITION_FOLLOWING;
  return controls.find(after) ?? controls[0];
}

export function listenForFocusKey() {
  // Ahead of the program's keys, which would hold it while a module loads.
  window.addEventListener("keydown", (event) => {
    if (!isFocusKey(event) || !display.contains(document.activeElement)) return;
    event.preventDefault();
    event.stopImmediatePropagation();
    nextControl()?.focus();
  }, { capture: true });
}

// Text a phone's own keyboard or an input method types. Such a keyboard
// gives no key codes (keyCode 229, key "Unidentified"), only text, so the
// page keeps an editable element of its own (#typing) the person does not
// see, focused by a tap on the screen, and turns each piece of text into
// the key events a desktop keyboard gives: a character a key, Enter for a
// line break, Backspace for a deletion backwards. The element is emptied
// after each piece, so the next one is seen whole.
// The key events that `text` types: one a character (a code point).
function keysOfText(text) {
  return [...text].map((character) => keyEvent(character));
}

// The key events an `input` event of `inputType` with `data` stands for;
// none for an input method's text still being composed, which comes whole
// at its end.
function keysOfInput(inputType, data) {
  switch (inputType) {
    case "insertText":
    case "insertReplacementText":
      return keysOfText(data ?? "");
    case "insertLineBreak":
    case "insertParagraph":
      return [keyEvent("Enter", "Enter")];
    case "deleteContentBackward":
      return [keyEvent("Backspace", "Backspace")];
    default:
      return [];
  }
}

function send(keys) {
  const run = activeRun();
  if (run) for (const key of keys) sendKey(run, key);
}

function beforeInput(event) {
  if (event.isComposing) return;
  const keys = keysOfInput(event.inputType, event.data);
  if (keys.length === 0) return;
  // Kept out of the element: it stays empty, and nothing is typed twice
  // when the browser also gives the `input` after it.
  event.preventDefault();
  send(keys);
}

export function listenForTyping() {
  typing.addEventListener("beforeinput", beforeInput);
  typing.addEventListener("compositionend", (event) => {
    send(keysOfText(event.data ?? ""));
    typing.value = "";
  });
  // Whatever reached the element all the same (an input method's own
  // commit, a browser that cannot cancel its input) goes; during a
  // composition the input method owns the text.
  typing.addEventListener("input", (event) => {
    if (!event.isComposing) typing.value = "";
  });
}

// Brings up the phone's keyboard: called for a touch, from the event that
// lets a page do so (a pointer's release).
export function focusForTyping() {
  typing.focus({ preventScroll: true });
}

// The keys a phone's keyboard lacks, as a row of buttons under the screen
// on a touch device (#touch-keys): each sends the key event a desktop
// keyboard gives for it, so the program reads the same bytes (00h and the
// code for the arrows and the function keys). A press leaves the focus
// where it was, so the phone's keyboard stays up.
// Each button's key event, by its data-key: a DOM key name, or "Ctrl-C".
function keyOfButton(name) {
  return name === "Ctrl-C" ? CTRL_C : keyEvent(name, name);
}

function press(event) {
  const button = event.target.closest("button[data-key]");
  const run = activeRun();
  if (button && run) sendKey(run, keyOfButton(button.dataset.key));
}

// A device whose main pointer is a finger, or that has a touch screen at
// all: the first touch shows the row too.
function touchDevice() {
  return matchMedia("(any-pointer: coarse)").matches || navigator.maxTouchPoints > 0;
}

export function listenForTouchKeys() {
  row.hidden = !touchDevice();
  document.addEventListener("pointerdown", (event) => {
    if (event.pointerType !== "touch" || !row.hidden) return;
    row.hidden = false;
    // The row takes room the screen had.
    fitScreen();
  }, { capture: true, passive: true });
  row.addEventListener("pointerdown", (event) => event.preventDefault());
  row.addEventListener("mousedown", (event) => event.preventDefault());
  row.addEventListener("click", press);
}

// The pointer: every change of place or buttons, in CSS pixels from the
// screen's corner. A press with Shift selects text instead, up to its
// release, as terminals that report the mouse do. A touch is the left
// button, and a long one opens no menu.
// The cell a Shift press began in while it selects, else null.
let selecting = null;

function cellAt(event) {
  const box = screen.getBoundingClientRect();
  return `${Math.floor((event.clientY - box.top) / (box.height / ROWS))},` +
         `${Math.floor((event.clientX - box.left) / (box.width / COLUMNS))}`;
}

function pointer(event) {
  const run = liveRun();
  if (!run) return;
  if (event.type === "pointerdown" && event.shiftKey) {
    selecting = cellAt(event);
    selectFrom(event.clientX, event.clientY);
  }
  if (selecting !== null) {
    if (event.type === "pointerup" || event.type === "pointercancel") {
      // A release in the cell of the press is a click, which selects
      // nothing, as in a terminal: not the part of a glyph the browser took.
      if (event.type === "pointercancel" || cellAt(event) === selecting) clearSelection();
      selecting = null;
    }
    return;
  }
  if (event.type === "pointerdown") {
    event.preventDefault();
    // A touch brings up the phone's keyboard at its release instead.
    if (event.pointerType !== "touch") screen.focus();
    screen.setPointerCapture(event.pointerId);
  }
  if (event.type === "pointerup" && event.pointerType === "touch") focusForTyping();
  const box = screen.getBoundingClientRect();
  deliver(run, { type: "pointer", x: event.clientX - box.left, y: event.clientY - box.top,
                 width: box.width, height: box.height,
                 buttons: event.type === "pointercancel" ? 0 : event.buttons });
}

export function listenForPointer() {
  for (const type of ["pointerdown", "pointermove", "pointerup", "pointercancel"])
    screen.addEventListener(type, pointer);
  screen.addEventListener("mousedown", (event) => {
    if (liveRun() && !event.shiftKey) event.preventDefault();
  });
  screen.addEventListener("contextmenu", (event) => event.preventDefault());
}

// Stop (#stop), shown while a program runs: it ends the run as Ctrl-C
// does, with status 130, the program's screen given back as before it.
export function listenForStop() {
  document.getElementById("stop").addEventListener("click", () => {
    const run = activeRun();
    if (!run) return;
    run.stopped = true;
    sendKey(run, CTRL_C);
  });
}
