// The arithmetic of the screen's size and place in device pixels. No DOM:
// the window's measures and the scale come in.
export const COLUMNS = 80;
export const ROWS = 25;

// The underline cursor's device pixel rows in a cell `cellHeight` high:
// from the top one to before the bottom one, at least one row.
export const underlineTop = (cellHeight) => Math.round(cellHeight * 13 / 16);
export const underlineBottom = (cellHeight) => Math.max(underlineTop(cellHeight) + 1, Math.round(cellHeight * 15 / 16));

// Cells of whole device pixels, twice as high as wide (the PC's 8 x 16
// character box), as large as `room` by `height` CSS pixels allow at
// `scale` device pixels per CSS pixel. The screen is laid out in device
// pixels, one to the CSS pixel, and scaled by 1 / scale: laid out at its
// CSS size, a cell of 14 device pixels at 1.25x would be 11.2 CSS pixels,
// which the browser holds in 64ths and its cells drift off the device
// pixels along a row. Whole pixels scaled are exact at every scale, so the
// widest cell that fits is the one to take. Returns the cell's size in
// device pixels and the CSS custom properties of the screen: the cell, its
// font and underline cursor in the screen's own pixels, the box it takes
// in the page in CSS pixels, and the scale between the two.
export function cellLayout(room, height, scale) {
  const width = Math.max(4, Math.floor(Math.min(room * scale / COLUMNS, height * scale / (2 * ROWS))));
  const cellHeight = 2 * width;
  return {
    width,
    height: cellHeight,
    css: {
      "--cw": `${width}px`,
      "--ch": `${cellHeight}px`,
      "--font": `${Math.floor(Math.min(cellHeight * 0.8, width / 0.61))}px`,
      // The underline cursor covers scan lines 13 and 14 of 16, as the BIOS's:
      // from 13/16 of the cell to 15/16, each edge on the nearest device
      // pixel (rounding the height apart from the top could add one).
      "--ul-top": `${underlineTop(cellHeight)}px`,
      "--ul-height": `${underlineBottom(cellHeight) - underlineTop(cellHeight)}px`,
      "--screen-width": `${width * COLUMNS / scale}px`,
      "--screen-height": `${cellHeight * ROWS / scale}px`,
      "--unscale": `${1 / scale}`,
      // A CSS pixel in the screen's own, for what is drawn on it at a size
      // meant for the page (the drop outline).
      "--css-px": `${scale}px`,
    },
  };
}

// Whole cells are exact only from a corner on a whole device pixel; the
// page above (its fonts, a zoom) and centring can leave the screen between
// two. The nudge, in CSS pixels, that moves a corner at `at` onto one. The
// engines lay out in 64ths of a CSS pixel (Chromium, WebKit) or 60ths
// (Firefox), so the corner goes to the nearest place on a device pixel
// that both hold exactly, a whole quarter of a CSS pixel: at 1.75x, where
// a device pixel is no whole number of 60ths, only every 4th CSS pixel
// (up to 4 CSS pixels at 1.25x and 1.75x).
export function nudge(at, scale) {
  const onPixel = (x) => Math.abs(x * scale - Math.round(x * scale)) < 1e-6;
  const first = Math.ceil(at * 4 - 1e-6);
  for (let quarter = first; quarter < first + 8 * 4 * 4; ++quarter) {
    if (onPixel(quarter / 4)) return Math.max(0, quarter / 4 - at);
  }
  return (Math.round(at * scale) - at * scale) / scale;
}
