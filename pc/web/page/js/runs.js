// Starting a program: a fresh run on a blank screen, its module loaded and
// its main called with the arguments.
import { clearOutput } from "./output_panel.js";
import { pageApi } from "./page_api.js";
import { isProgramName, load } from "./program_loader.js";
import { restartRowTexts } from "./row_texts.js";
import { currentRun, endRun, makeCurrent, showStatus, writeOutput } from "./run_state.js";
import { blankScreen } from "./screen_cells.js";
import { nameScreen } from "./screen_name.js";

const screen = document.getElementById("screen");
const again = document.getElementById("again");

// Starts `program` with `args`; `files` maps names the program may open to
// the Blobs the user gave.
export async function start(program, args, files = new Map()) {
  if (!isProgramName(program)) {
    showStatus(`no program is called ${program}`);
    return;
  }
  const run = { program, args, files, over: false, frames: 0, queue: [], early: [], waiting: null,
                decoders: [new TextDecoder(), new TextDecoder()] };
  run.api = pageApi(run);
  makeCurrent(run);
  blankScreen();
  restartRowTexts();
  nameScreen(program, args);
  screen.dataset.frames = 0;
  clearOutput();
  showStatus("");
  again.hidden = true;
  let module;
  try {
    const loading = load(program);
    const factory = await loading.factory;
    if (run !== currentRun()) return;
    module = await factory({
      textmode: run.api,
      thisProgram: program,
      instantiateWasm(imports, receive) {
        loading.code
          .then((code) => WebAssembly.instantiate(code, imports).then((instance) => receive(instance, code)))
          .catch((error) => endRun(run, null, `could not be loaded: ${error.message}`));
        return {};
      },
      print: (text) => writeOutput(run, 1, new TextEncoder().encode(text + "\n")),
      printErr: (text) => console.warn(`${program}: ${text}`),
      onAbort: (why) => endRun(run, null, `stopped: ${why}`),
    });
  } catch (error) {
    endRun(run, null, `could not be loaded: ${error.message}`);
    return;
  }
  if (run !== currentRun()) return;
  screen.focus({ preventScroll: true });
  try {
    module.callMain(args);
  } catch (error) {
    // exit() and the end of main arrive as exceptions the runtime throws.
    if (!(error && error.name === "ExitStatus")) endRun(run, null, `stopped: ${error}`);
  }
}

// The last run again, with its arguments and files.
export function runAgain() {
  const run = currentRun();
  if (run) start(run.program, run.args, run.files);
}
