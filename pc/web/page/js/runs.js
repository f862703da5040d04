// Starting a program: a fresh run on a blank screen, its module loaded and
// its main called with the arguments.
import { clearOutput } from "./output_panel.js";
import { pageApi } from "./page_api.js";
import { isProgramName, load } from "./program_loader.js";
import { listProgram } from "./program_list.js";
import { restartRowTexts } from "./row_texts.js";
import { currentRun, endRun, makeCurrent, showStatus, writeOutput } from "./run_state.js";
import { blankScreen } from "./screen_cells.js";
import { nameScreen } from "./screen_name.js";

const screen = document.getElementById("screen");
const again = document.getElementById("again");
const stop = document.getElementById("stop");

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
