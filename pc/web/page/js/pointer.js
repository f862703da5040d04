// The pointer: every change of place or buttons, in CSS pixels from the
// screen's corner. A press with Shift selects text instead, up to its
// release, as terminals that report the mouse do. A touch is the left
// button, and a long one opens no menu.
import { deliver } from "./event_queue.js";
import { liveRun } from "./run_state.js";
import { selectFrom } from "./selection.js";
import { focusForTyping } from "./typing.js";

const screen = document.getElementById("screen");
let selecting = false;

function pointer(event) {
  const run = liveRun();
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
