// Keys: those the program takes go to it and not to the browser, except
// Ctrl-C while screen text is selected, which copies, as in a terminal.
import { deliver } from "./event_queue.js";
import { activeRun } from "./run_state.js";
import { selectionOnScreen } from "./selection.js";

const MODIFIERS = new Set(["Shift", "Control", "Alt", "AltGraph", "Meta", "CapsLock", "NumLock",
                           "ScrollLock", "Fn", "FnLock", "Hyper", "Super", "OS"]);

function keydown(event) {
  const run = activeRun();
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
}

export function listenForKeys() {
  document.addEventListener("keydown", keydown);
}
