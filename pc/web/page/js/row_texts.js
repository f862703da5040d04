// The screen as assistive technology meets it: not 2000 cells, each a text
// of its own read a character at a time, but a list of 25 row texts, each
// its row's glyphs without the trailing blanks. The cells' rows are hidden
// from the accessibility tree; the list lies over them, transparent, in the
// same box, so a magnifier that follows the reading point lands on the row
// it reads. The texts are brought up to date when the program waits, and the
// rows that changed then are announced as one polite message: a program that
// redraws a cell many times between two waits is heard once.
import { ROWS } from "./layout.js";

const screen = document.getElementById("screen");
const announcer = document.getElementById("announcer");
const texts = [];

// The row's text as a person reads it and as it is copied.
function rowText(rowElement) {
  return rowElement.textContent.replace(/ +$/, "");
}

// Called once the cells' rows are built: hides them and lays the list over.
export function buildRowTexts() {
  const list = document.createElement("div");
  list.id = "row-texts";
  list.setAttribute("role", "list");
  for (const row of screen.querySelectorAll(":scope > .row")) row.setAttribute("aria-hidden", "true");
  for (let row = 0; row < ROWS; ++row) {
    const item = document.createElement("div");
    item.setAttribute("role", "listitem");
    list.append(item);
    texts.push(item);
  }
  screen.append(list);
}

// Brings the texts up to date with the cells; with `announce`, says the
// rows that changed, top to bottom, as one message.
export function updateRowTexts(announce) {
  const rows = screen.querySelectorAll(":scope > .row");
  const changed = [];
  for (let row = 0; row < texts.length; ++row) {
    const text = rowText(rows[row]);
    if (texts[row].textContent === text) continue;
    texts[row].textContent = text;
    if (text.trim() !== "") changed.push(text);
  }
  if (announce && changed.length > 0) announcer.textContent = changed.join("\n");
}

// A new run on a blank screen: nothing of the last one is still to be said.
export function restartRowTexts() {
  announcer.textContent = "";
  updateRowTexts(false);
}
