// Text a phone's own keyboard or an input method types. Such a keyboard
// gives no key codes (keyCode 229, key "Unidentified"), only text, so the
// page keeps an editable element of its own (#typing) the person does not
// see, focused by a tap on the screen, and turns each piece of text into
// the key events a desktop keyboard gives: a character a key, Enter for a
// line break, Backspace for a deletion backwards. The element is emptied
// after each piece, so the next one is seen whole.
import { keyEvent, sendKey } from "./keys.js";
import { activeRun } from "./run_state.js";

const typing = document.getElementById("typing");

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
