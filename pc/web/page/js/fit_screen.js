// Sizes the cells to the space the controls leave and puts the screen's
// corner on a device pixel (layout.js), again when the window, the zoom or
// the controls' height change, since each changes the cells that fit.
import { cellLayout, nudge } from "./layout.js";
import { resizeShapes } from "./shape_styles.js";

const controls = document.getElementById("controls");
const display = document.getElementById("display");
const ending = document.getElementById("ending");
const touchKeys = document.getElementById("touch-keys");

// The vertical margins and minimum height of `element`: what it takes of
// the window's height however little it holds.
function least(element) {
  const style = getComputedStyle(element);
  return parseFloat(style.marginTop) + parseFloat(style.marginBottom) + (parseFloat(style.minHeight) || 0);
}

// The height `element` takes with its margins, 0 while it is hidden.
function taken(element) {
  if (element.hidden) return 0;
  const style = getComputedStyle(element);
  return element.getBoundingClientRect().height + parseFloat(style.marginTop) + parseFloat(style.marginBottom);
}

export function fitScreen() {
  const scale = window.devicePixelRatio || 1;
  const body = getComputedStyle(document.body);
  const page = document.documentElement;
  const room = page.clientWidth - parseFloat(body.marginLeft) - parseFloat(body.marginRight);
  // Below the controls: the screen, the touch keys where they show, and the
  // line that says how a run ended with its Run again button. The output
  // panel may lie below the fold.
  const top = controls.getBoundingClientRect().bottom + window.scrollY;
  const height = page.clientHeight - top - least(display) - taken(touchKeys) - least(ending);
  const cells = cellLayout(room, height, scale);
  resizeShapes(cells.width, cells.height);
  for (const [name, value] of Object.entries(cells.css)) page.style.setProperty(name, value);
  // The panels under the screen move with it, to stay in line.
  page.style.setProperty("--nudge-x", "0px");
  page.style.setProperty("--nudge-y", "0px");
  const corner = display.getBoundingClientRect();
  page.style.setProperty("--nudge-x", `${nudge(corner.left + window.scrollX, scale)}px`);
  page.style.setProperty("--nudge-y", `${nudge(corner.top + window.scrollY, scale)}px`);
}

function watchScale() {
  // A zoom changes devicePixelRatio, which only a media query reports.
  matchMedia(`(resolution: ${window.devicePixelRatio}dppx)`).addEventListener("change", () => {
    fitScreen();
    watchScale();
  }, { once: true });
}

// Fits the screen now and whenever the window, the zoom, the fonts or the
// controls' wrapping change.
export function keepScreenFitted() {
  window.addEventListener("resize", fitScreen);
  new ResizeObserver(fitScreen).observe(controls);
  fitScreen();
  watchScale();
  document.fonts.ready.then(fitScreen);
}
