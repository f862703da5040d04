// Sizes the cells to the space the controls leave and puts the screen's
// corner on a device pixel (layout.js), again when the window, the zoom or
// the controls' height change, since each changes the cells that fit.
import { cellLayout, nudge } from "./layout.js";
import { resizeShapes } from "./shape_styles.js";

const controls = document.getElementById("controls");
const display = document.getElementById("display");
const ending = document.getElementById("ending");
const touchKeys = document.getElementById("touch-keys");

// The height `elements`, one under the other in the body's flow, take
// besides the screen: each shown one's height (`least` of them only their
// minimum) and the margins between, where two that meet collapse into the
// larger, as block margins do.
function stacked(elements, least) {
  const shown = elements.filter((element) => !element.hidden).map((element) => {
    const style = getComputedStyle(element);
    const height = least.includes(element) ? parseFloat(style.minHeight) || 0 : element.getBoundingClientRect().height;
    return { height, top: parseFloat(style.marginTop), bottom: parseFloat(style.marginBottom) };
  });
  let sum = shown[0].top + shown.at(-1).bottom;
  for (const [i, { height, bottom }] of shown.entries())
    sum += height + (i + 1 < shown.length ? Math.max(bottom, shown[i + 1].top) : 0);
  return sum;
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
  const height = page.clientHeight - top - stacked([display, touchKeys, ending], [display, ending]);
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
