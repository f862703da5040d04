// Selecting and copying the screen's text.
const screen = document.getElementById("screen");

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
