// The page's script: it shows the cells the program's front end hands it,
// takes the keys and the pointer for the program, gives it the chosen file
// a piece at a time, and shows its output and how it ended. The model of the
// page (cells, attributes, the cursor's rule) is the C++ front end's; this
// only turns rows into nodes and events into calls (see README.md). Each
// job is a module of js/; this wires them up, in this order.
// What the address asks for is fetched first (index.html starts it even
// earlier, on its own).
import "./js/program_loader.js";
import { blinkMask, CELL_BLINK, CURSOR_BLINK } from "./js/blink.js";
import { listenForControls, startFromAddress } from "./js/controls.js";
import { buildRowTexts, buildScreen, keepScreenFitted } from "./js/screen.js";
import {
  copyWithoutTrailingBlanks, listenForFocusKey, listenForKeys, listenForPointer, listenForStop,
  listenForTouchKeys, listenForTyping
} from "./js/input.js";
import { listenForProgramChoice } from "./js/runs.js";


document.documentElement.style.setProperty("--cursor-blink", blinkMask(CURSOR_BLINK, true));
document.documentElement.style.setProperty("--cell-blink", blinkMask(CELL_BLINK, false));
// The touch keys show before the screen is fitted to the room they leave.
listenForTouchKeys();
keepScreenFitted();
buildScreen();
buildRowTexts();

listenForFocusKey();
listenForKeys();
listenForTyping();
listenForStop();
copyWithoutTrailingBlanks();
listenForPointer();
listenForControls();
listenForProgramChoice();
startFromAddress();
