// The page's script: it shows the cells the program's front end hands it,
// takes the keys and the pointer for the program, gives it the chosen file
// a piece at a time, and shows its output and how it ended. The model of the
// page (cells, attributes, the cursor's rule) is the C++ front end's; this
// only turns rows into nodes and events into calls (see README.md). Each
// job is a module of js/; this wires them up, in this order.
// What the address asks for is fetched first (index.html starts it even
// earlier, on its own).
import "./js/early_fetches.js";
import { CELL_BLINK, CURSOR_BLINK, blinkMask } from "./js/blink.js";
import { listenForControls, startFromAddress } from "./js/controls.js";
import { keepScreenFitted } from "./js/fit_screen.js";
import { listenForFocusKey } from "./js/focus_key.js";
import { listenForKeys } from "./js/keys.js";
import { listenForPointer } from "./js/pointer.js";
import { listenForProgramChoice } from "./js/program_list.js";
import { buildRowTexts } from "./js/row_texts.js";
import { buildScreen } from "./js/screen_cells.js";
import { copyWithoutTrailingBlanks } from "./js/selection.js";
import { listenForStop } from "./js/stop_button.js";
import { listenForTouchKeys } from "./js/touch_keys.js";
import { listenForTyping } from "./js/typing.js";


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
