// Sizes the cells to the window and puts the screen's corner on a device
// pixel (layout.js), again when the window or the zoom changes, since
// either changes the device pixels per CSS pixel.
import { cellLayout, nudge } from "./layout.js";
import { resizeShapes } from "./shape_styles.js";

export function fitScreen() {
  const scale = window.devicePixelRatio || 1;
  const room = document.documentElement.clientWidth - 16;
  const controls = document.getElementById("controls").offsetHeight;
  const cells = cellLayout(room, window.innerHeight - controls - 140, scale);
  resizeShapes(cells.width, cells.height);
  const style = document.documentElement.style;
  for (const [name, value] of Object.entries(cells.css)) style.setProperty(name, value);
  const display = document.getElementById("display");
  display.style.left = display.style.top = "0px";
  const corner = display.getBoundingClientRect();
  display.style.left = `${nudge(corner.left + window.scrollX, scale)}px`;
  display.style.top = `${nudge(corner.top + window.scrollY, scale)}px`;
}

function watchScale() {
  // A zoom changes devicePixelRatio, which only a media query reports.
  matchMedia(`(resolution: ${window.devicePixelRatio}dppx)`).addEventListener("change", () => {
    fitScreen();
    watchScale();
  }, { once: true });
}

// Fits the screen now and whenever the window, the zoom or the fonts change.
export function keepScreenFitted() {
  window.addEventListener("resize", fitScreen);
  fitScreen();
  watchScale();
  document.fonts.ready.then(fitScreen);
}
