// Stop (#stop), shown while a program runs: it ends the run as Ctrl-C
// does, with status 130, the program's screen given back as before it.
import { CTRL_C, sendKey } from "./keys.js";
import { activeRun } from "./run_state.js";

export function listenForStop() {
  document.getElementById("stop").addEventListener("click", () => {
    const run = activeRun();
    if (!run) return;
    run.stopped = true;
    sendKey(run, CTRL_C);
  });
}
