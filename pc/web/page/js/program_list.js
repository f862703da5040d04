// The program list and the line under the controls that says what the
// chosen program does, which keys it takes and how to stop it. A program
// joins the list only once its module has loaded: a name that is no
// program never does.
const programChoice = document.getElementById("program");
const about = document.getElementById("about");

const ABOUT = {
  filepager: "filepager shows a text file a page at a time: the file you pick or drop, else the sample. " +
    "Any key or a left click turns the page; it ends after the last one. Ctrl-C stops it.",
  screendemo: "screendemo draws a coloured block and five lines of text, then scrolls parts of the screen, " +
    "waiting for a key before each step. Any key goes on; Ctrl-C stops it.",
  mousedemo: "mousedemo shows the mouse pointer and, below the screen, a line for each left press and each " +
    "right or middle release; those move the pointer's limits. Any key ends it, Ctrl-C too.",
};

function showAbout() {
  const name = programChoice.value;
  about.textContent = ABOUT[name] ?? `${name} is a program of this site's own. Ctrl-C stops it.`;
}

// Puts `name` in the list, once, and chooses it.
export function listProgram(name) {
  if (![...programChoice.options].some((option) => option.value === name))
    programChoice.append(new Option(name, name));
  programChoice.value = name;
  showAbout();
}

export function listenForProgramChoice() {
  programChoice.addEventListener("change", showAbout);
  showAbout();
}
