// The page's controls: the file chooser, a drop anywhere on the page (a
// drop the page left alone would have the browser open the file in place
// of the page), the sample, Run, Run again, and the run the address asks for.
import { askedArgs, askedProgram } from "./site_files.js";
import { FileError } from "./file_errors.js";
import { listProgram, runAgain, start } from "./runs.js";
import { blankScreen } from "./screen.js";

const SAMPLE = "samples/harbour.txt";
const screen = document.getElementById("screen");
const programChoice = document.getElementById("program");
const fileChoice = document.getElementById("file");

// filepager on `args`, chosen in the list as the program that runs.
function runFilepager(args, files) {
  listProgram("filepager");
  start("filepager", args, files);
}

function runFile(file) {
  runFilepager([file.name], new Map([[file.name, file]]));
}

function drop(event) {
  event.preventDefault();
  screen.classList.remove("dropping");
  const item = event.dataTransfer.items && event.dataTransfer.items[0];
  const entry = item && item.webkitGetAsEntry ? item.webkitGetAsEntry() : null;
  const file = event.dataTransfer.files[0];
  if (!file) return;
  if (entry && entry.isDirectory) {
    runFilepager([file.name], new Map([[file.name, { error: FileError.EISDIR }]]));
  } else runFile(file);
}

export function listenForControls() {
  fileChoice.addEventListener("change", () => {
    if (fileChoice.files.length > 0) runFile(fileChoice.files[0]);
  });
  document.addEventListener("dragover", (event) => {
    event.preventDefault();
    screen.classList.add("dropping");
  });
  document.addEventListener("dragleave", (event) => {
    if (!event.relatedTarget) screen.classList.remove("dropping");
  });
  document.addEventListener("drop", drop);
  document.getElementById("sample").addEventListener("click", () => {
    runFilepager([SAMPLE]);
  });
  document.getElementById("run").addEventListener("click", () => {
    const program = programChoice.value;
    const picked = fileChoice.files[0];
    if (program !== "filepager") start(program, []);
    else if (picked) runFile(picked);
    else start("filepager", [SAMPLE]);
  });
  document.getElementById("again").addEventListener("click", runAgain);
}

// Starts the run the address asks for, else shows the blank screen.
export function startFromAddress() {
  if (askedProgram !== null) {
    start(askedProgram, askedArgs());
  } else {
    blankScreen();
    screen.hidden = false;
  }
}
