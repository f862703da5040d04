// The pointer: every change of place or buttons, in CSS pixels from the
// screen's corner. A press with Shift selects text instead, up to its
// release, as terminals that report the mouse do. A touch is the left
// button, and a long one opens no menu.
import { deliver } from "./event_queue.js";
import { liveRun } from "./run_state.js";
import { COLUMNS, ROWS } from "./layout.js";
import { clearSelection, selectFrom } from "./selection.js";
import { focusForTyping } from "./typing.js";

const screen = document.getElementById("screen");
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
