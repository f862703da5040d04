// The program list and the line under the controls that says what the
// chosen program does, which keys it takes and how to stop it. A program
// joins the list only once its module has loaded: a name that is no
// program never does.
const programChoice = document.getElementById("program");
const about = document.getElementById("about");

// Short enough for a line at the usual sizes and two when zoomed in: every
// line here is a line less of screen.
const ABOUT = {
  filepager: "filepager pages a text file: any key or a click turns the page. Ctrl-C stops it.",
  screendemo: "screendemo draws and scrolls parts of the screen, a step for each key. Ctrl-C stops it.",
  mousedemo: "mousedemo prints a line per left press, right or middle release; any key ends it, Ctrl-C too.",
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
