// The screen's accessible name: what runs on it, as a person would say it
// ("filepager: harbour.txt", "screendemo"), a file by its last part.
const screen = document.getElementById("screen");

function runName(program, args) {
  const named = args.map((arg) => arg.slice(arg.lastIndexOf("/") + 1) || arg);
  return named.length > 0 ? `${program}: ${named.join(" ")}` : program;
}

export function nameScreen(program, args) {
  screen.setAttribute("aria-label", runName(program, args));
}
