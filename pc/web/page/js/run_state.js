// The current run of a program: its own instance of the module, its events
// and files. A run that is over or replaced by another is deaf to the page.
import { showOutput } from "./output_panel.js";
import { hideCursor } from "./screen_cells.js";
import { updateRowTexts } from "./row_texts.js";

const screen = document.getElementById("screen");
const status = document.getElementById("status");
const again = document.getElementById("again");
const stop = document.getElementById("stop");

let current = null;

export function currentRun() {
  return current;
}

export function makeCurrent(run) {
  current = run;
}

// The run keys go to: one not over, loaded or not.
export function activeRun() {
  return current && !current.over ? current : null;
}

// The run the pointer goes to: one not over whose module is up.
export function liveRun() {
  return current && !current.over && current.api.keyTaken ? current : null;
}

// The program's bytes on `stream`, decoded per stream.
export function writeOutput(run, stream, bytes) {
  if (run !== current) return;
  const text = run.decoders[stream - 1].decode(bytes, { stream: true });
  if (text !== "") showOutput(stream, text);
}

export function showStatus(text, code = null) {
  if (code === null) status.removeAttribute("data-status");
  else status.dataset.status = code;
  status.textContent = text;
}

// The run is over: with the program's status, or with `message` when it
// stopped without one.
export function endRun(run, code, message) {
  if (run !== current || run.over) return;
  run.over = true;
  // Nothing of an ended run moves: the cursor goes, blinking characters
  // stay shown, and the page then costs what an empty tab does.
  hideCursor();
  screen.classList.add("over");
  updateRowTexts(false);
  screen.hidden = false;
  if (code === null) showStatus(message);
  else showStatus(`${run.program} ended with status ${code}${run.stopped ? " (stopped)" : ""}`, code);
  again.hidden = false;
  if (document.activeElement === stop) again.focus();
  stop.hidden = true;
}
