// The way out of the screen for the keyboard. While the screen has the
// focus every key goes to the program, Tab and Esc too, as in a terminal;
// this one combination moves the focus on to the page's next control
// instead. Ctrl+. types nothing on a PC (the front end gives it no code),
// so no program misses it. The page names it beside the screen
// (#focus-key).
const display = document.getElementById("display");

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
