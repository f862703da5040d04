// The arithmetic of the screen's size and place in device pixels. No DOM:
// the window's measures and the scale come in.
export const COLUMNS = 80;
export const ROWS = 25;

// The browser lays out in 64ths of a CSS pixel, so a cell whose device
// pixels are not a whole number of those at this scale (14 at 1.25x is
// 11.2 CSS pixels, laid out as 11.1875) is short by a sliver that adds up
// along a row: cells then start between device pixels and their edges
// blend. The widest cell up to `largest` device pixels that the layout
// holds exactly, near enough over the 80 of a row; `largest` itself when
// the scale has none close by.
export function exactCellWidth(largest, scale) {
  const exact = (w) => Math.abs(Math.round(w / scale * 64) / 64 * scale - w) * COLUMNS < 0.01;
  for (let w = largest; w >= Math.max(4, largest - 16); --w) {
    if (exact(w)) return w;
  }
  return largest;
}

// The underline cursor's device pixel rows in a cell `cellHeight` high:
// from the top one to before the bottom one, at least one row.
export const underlineTop = (cellHeight) => Math.round(cellHeight * 13 / 16);
export const underlineBottom = (cellHeight) => Math.max(underlineTop(cellHeight) + 1, Math.round(cellHeight * 15 / 16));

// Cells of whole device pixels, twice as high as wide (the PC's 8 x 16
// character box), as large as `room` by `height` CSS pixels allow at
// `scale` device pixels per CSS pixel: the cell's size in device pixels and
// the CSS lengths of the cell, its font and the underline cursor.
export function cellLayout(room, height, scale) {
  const largest = Math.max(4, Math.floor(Math.min(room * scale / COLUMNS, height * scale / (2 * ROWS))));
  const width = exactCellWidth(largest, scale);
  const cellHeight = 2 * width;
  return {
    width,
    height: cellHeight,
    css: {
      "--cw": `${width / scale}px`,
      "--ch": `${cellHeight / scale}px`,
      "--font": `${Math.floor(Math.min(cellHeight * 0.8, width / 0.61)) / scale}px`,
      // The underline cursor covers scan lines 13 and 14 of 16, as the BIOS's:
      // from 13/16 of the cell to 15/16, each edge on the nearest device
      // pixel (rounding the height apart from the top could add one).
      "--ul-top": `${underlineTop(cellHeight) / scale}px`,
      "--ul-height": `${(underlineBottom(cellHeight) - underlineTop(cellHeight)) / scale}px`,
    },
  };
}

// Whole cells are exact only from a corner on a whole device pixel; the
// page above (its fonts, a zoom) can leave the screen between two. The
// nudge, in CSS pixels, that moves a corner at `at` onto one: laid out in
// 64ths of a CSS pixel too, the least number of them that lands on a
// device pixel (up to 4 CSS pixels at 1.25x).
export function nudge(at, scale) {
  const onPixel = (x) => Math.abs(x * scale - Math.round(x * scale)) < 1e-3;
  for (let m = 0; m < 8 * 64; ++m) {
    if (onPixel(at + m / 64)) return m / 64;
  }
  return (Math.round(at * scale) - at * scale) / scale;
}
