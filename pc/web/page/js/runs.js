// A program's runs: the program list, the current run and its end, the
// calls its module makes on the page, and starting and running again.
import { nextEvent } from "./event_queue.js";
import { errorForUnreadable } from "./file_answers.js";
import { FileError } from "./file_errors.js";
import { isProgramName, load } from "./program_loader.js";
import {
  blankScreen, clearOutput, drawCells, hideCursor, nameScreen, restartRowTexts, showCursor,
  showOutput, updateRowTexts
} from "./screen.js";
import { SiteFile, siteFile, takeAskedFile } from "./site_files.js";

const programChoice = document.getElementById("program");
const about = document.getElementById("about");
const screen = document.getElementById("screen");
const status = document.getElementById("status");
const again = document.getElementById("again");
const stop = document.getElementById("stop");

// The program list and the line under the controls that says what the
// chosen program does, which keys it takes and how to stop it. A program
// joins the list only once its module has loaded: a name that is no
// program never does.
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

// The current run of a program: its own instance of the module, its events
// and files. A run that is over or replaced by another is deaf to the page.
let current = null;

export function currentRun() {
  return current;
}

export function makeCurrent(run) {
  current = run;
}

// The run keys go to: one not over, loaded or not.
export function activeRun() {
  return current && !current.over ? current : null;
}

// The run the pointer goes to: one not over whose module is up.
export function liveRun() {
  return current && !current.over && current.api.keyTaken ? current : null;
}

// The program's bytes on `stream`, decoded per stream.
export function writeOutput(run, stream, bytes) {
  if (run !== current) return;
  const text = run.decoders[stream - 1].decode(bytes, { stream: true });
  if (text !== "") showOutput(stream, text);
}

export function showStatus(text, code = null) {
  if (code === null) status.removeAttribute("data-status");
  else status.dataset.status = code;
  status.textContent = text;
}

// The run is over: with the program's status, or with `message` when it
// stopped without one.
export function endRun(run, code, message) {
  if (run !== current || run.over) return;
  run.over = true;
  // Nothing of an ended run moves: the cursor goes, blinking characters
  // stay shown, and the page then costs what an empty tab does.
  hideCursor();
  screen.classList.add("over");
  updateRowTexts(false);
  screen.hidden = false;
  if (code === null) showStatus(message);
  else showStatus(`${run.program} ended with status ${code}${run.stopped ? " (stopped)" : ""}`, code);
  again.hidden = false;
  if (document.activeElement === stop) again.focus();
  stop.hidden = true;
}

// The object the page hands a run's module as `textmode`: the calls its
// front end makes (README.md lists them).
export function pageApi(run) {
  const handles = [];
  return {
    draw(row, column, glyphs, cellLooks) {
      if (run === currentRun()) drawCells(row, column, glyphs, cellLooks);
    },
    cursor(row, column, shape) {
      if (run === currentRun()) showCursor(row, column, shape);
    },
    presented() {
      if (run !== currentRun()) return;
      updateRowTexts(true);
      screen.dataset.frames = ++run.frames;
      if (screen.hidden) {
        screen.hidden = false;
        // The run's start could not focus it hidden: it takes the keys now,
        // unless the person went on to a control meanwhile.
        if (document.activeElement === document.body) screen.focus({ preventScroll: true });
      }
    },
    nextEvent() {
      return nextEvent(run);
    },
    write(stream, bytes) {
      writeOutput(run, stream, bytes);
    },
    ended(code) {
      endRun(run, code);
    },
    // A picked or dropped file by its name, else a file of the site.
    async open(name) {
      let file = await run.files.get(name);
      if (file === undefined) file = await takeAskedFile(name);
      if (file === undefined) file = await siteFile(name);
      if (!(file instanceof Blob || file instanceof SiteFile)) return file;
      try {
        await file.slice(0, 1).arrayBuffer();
      } catch (error) {
        return { error: errorForUnreadable(error) };
      }
      handles.push(file);
      return { handle: handles.length - 1 };
    },
    async read(handle, offset, length) {
      const file = handles[handle];
      if (!file) return { error: FileError.EIO };
      try {
        return new Uint8Array(await file.slice(offset, offset + length).arrayBuffer());
      } catch {
        return { error: FileError.EIO };
      }
    },
    close(handle) {
      handles[handle] = null;
    },
  };
}

// Starting a program: a fresh run on a blank screen, its module loaded and
// its main called with the arguments.
// Starts `program` with `args`; `files` maps names the program may open to
// the Blobs the user gave.
export async function start(program, args, files = new Map()) {
  if (!isProgramName(program)) {
    showStatus(`no program named ${program}`);
    return;
  }
  const run = { program, args, files, over: false, frames: 0, queue: [], early: [], waiting: null,
                decoders: [new TextDecoder(), new TextDecoder()] };
  run.api = pageApi(run);
  makeCurrent(run);
  blankScreen();
  screen.classList.remove("over");
  restartRowTexts();
  nameScreen(program, args);
  screen.dataset.frames = 0;
  clearOutput();
  showStatus("");
  again.hidden = true;
  stop.hidden = false;
  let module;
  const loading = load(program);
  try {
    const factory = await loading.factory;
    if (run !== currentRun()) return;
    listProgram(program);
    module = await factory({
      textmode: run.api,
      thisProgram: program,
      instantiateWasm(imports, receive) {
        loading.code
          .then((code) => WebAssembly.instantiate(code, imports).then((instance) => receive(instance, code)))
          .catch((error) => notLoaded(run, loading, error));
        return {};
      },
      print: (text) => writeOutput(run, 1, new TextEncoder().encode(text + "\n")),
      printErr: (text) => console.warn(`${program}: ${text}`),
      onAbort: (why) => stopped(run, why),
    });
  } catch (error) {
    notLoaded(run, loading, error);
    return;
  }
  if (run !== currentRun()) return;
  screen.focus({ preventScroll: true });
  try {
    module.callMain(args);
  } catch (error) {
    // exit() and the end of main arrive as exceptions the runtime throws.
    if (!(error && error.name === "ExitStatus")) stopped(run, error);
  }
}

// A person reads what went wrong in plain words; the browser's own words
// go to its console, for whoever looks into it.
async function notLoaded(run, loading, error) {
  console.error(`${run.program} could not be loaded:`, error);
  const missing = await loading.code.then(() => false, (failure) => failure?.missing === true);
  endRun(run, null, missing ? `no program named ${run.program}`
                            : `${run.program} could not be loaded from the site`);
}

function stopped(run, why) {
  console.error(`${run.program} stopped:`, why);
  endRun(run, null, `${run.program} stopped before its end, with no status`);
}

// The last run again, with its arguments and files.
export function runAgain() {
  const run = currentRun();
  if (run) start(run.program, run.args, run.files);
}
