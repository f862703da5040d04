// The object the page hands a run's module as `textmode`: the calls its
// front end makes (README.md lists them).
import { takeAskedFile } from "./address.js";
import { nextEvent } from "./event_queue.js";
import { errorForUnreadable } from "./file_answers.js";
import { FileError } from "./file_errors.js";
import { currentRun, endRun, writeOutput } from "./run_state.js";
import { updateRowTexts } from "./row_texts.js";
import { drawCells, showCursor } from "./screen_cells.js";
import { SiteFile, siteFile } from "./site_files.js";

const screen = document.getElementById("screen");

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
