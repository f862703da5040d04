// The keys a phone's keyboard lacks, as a row of buttons under the screen
// on a touch device (#touch-keys): each sends the key event a desktop
// keyboard gives for it, so the program reads the same bytes (00h and the
// code for the arrows and the function keys). A press leaves the focus
// where it was, so the phone's keyboard stays up.
import { fitScreen } from "./fit_screen.js";
import { CTRL_C, keyEvent, sendKey } from "./keys.js";
import { activeRun } from "./run_state.js";

const row = document.getElementById("touch-keys");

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
