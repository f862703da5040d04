// Keys: those the program takes go to it and not to the browser, except
// Ctrl-C while screen text is selected, which copies, as in a terminal, and
// keys for a control of the page that has the focus.
import { deliver } from "./event_queue.js";
import { activeRun } from "./run_state.js";
import { selectionOnScreen } from "./selection.js";

const MODIFIERS = new Set(["Shift", "Control", "Alt", "AltGraph", "Meta", "CapsLock", "NumLock",
                           "ScrollLock", "Fn", "FnLock", "Hyper", "Super", "OS"]);

// Keys that type nothing, whose place names them as their value would.
const NAMED_BY_PLACE = new Set(["Tab", "Enter", "Escape", "Backspace", "Delete", "Insert", "Home", "End",
                                "PageUp", "PageDown", "ArrowUp", "ArrowDown", "ArrowLeft", "ArrowRight",
                                ...Array.from({ length: 12 }, (_, n) => `F${n + 1}`)]);

// The key's value; WebKitGTK gives Shift+Tab (GTK's ISO_Left_Tab) as
// "Unidentified", its place still Tab.
function keyValue(event) {
  return event.key === "Unidentified" && NAMED_BY_PLACE.has(event.code) ? event.code : event.key;
}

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
  // (typing.js).
  if (event.isComposing || event.keyCode === 229) return;
  const key = keyEvent(keyValue(event), event.code, { shift: event.shiftKey, ctrl: event.ctrlKey,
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
