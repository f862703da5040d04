// Seams in a screenshot in device pixels (deviceShot): a run of one box or
// block character across a row is the same in every pixel column, a stack
// of one down a column the same in every pixel row. A seam, or a cell a
// pixel wider than its neighbours' drawing, breaks that.
import { cellSelector, deviceShot } from "./harness.mjs";

// The box of cells (row, from)..(row + rows - 1, to), in CSS pixels.
export async function cellsBox(page, row, from, to, rows = 1) {
  const cell = (r, c) => page.locator(cellSelector(r, c)).boundingBox();
  const first = await cell(row, from);
  const last = await cell(row + rows - 1, to);
  return { x: first.x, y: first.y, width: last.x + last.width - first.x, height: last.y + last.height - first.y };
}

const BLACK = "000000";

// The run of cells `from`..`to` of `row`, less a device pixel at each end
// (a run's own ends may blend into the background): how many of its pixel
// rows are drawn, how high it is, and the first place a pixel row changes
// along it ("" for none).
export async function seamAcross(page, row, from, to) {
  const box = await cellsBox(page, row, from, to);
  const inset = 1 / (page.scale ?? page.run.scale);
  const image = await deviceShot(page, { x: box.x + inset, y: box.y, width: box.width - 2 * inset, height: box.height });
  const drawn = [...Array(image.height).keys()].filter((y) => image.pixel(0, y) !== BLACK).length;
  for (let y = 0; y < image.height; ++y) {
    const seen = image.pixel(0, y);
    for (let x = 1; x < image.width; ++x) {
      if (image.pixel(x, y) !== seen)
        return { drawn, height: image.height,
                 seam: `pixel row ${y} is ${seen} at its start, ${image.pixel(x, y)} at x ${x} of ${image.width}` };
    }
  }
  return { drawn, height: image.height, seam: "" };
}

// The same down `column` from row `from`, `rows` cells: how many of its
// pixel columns are drawn and the first place one changes ("" for none).
export async function seamDown(page, column, from, rows) {
  const box = await cellsBox(page, from, column, column, rows);
  const inset = 1 / (page.scale ?? page.run.scale);
  const image = await deviceShot(page, { x: box.x, y: box.y + inset, width: box.width, height: box.height - 2 * inset });
  const drawn = [...Array(image.width).keys()].filter((x) => image.pixel(x, 0) !== BLACK).length;
  for (let x = 0; x < image.width; ++x) {
    const seen = image.pixel(x, 0);
    for (let y = 1; y < image.height; ++y) {
      if (image.pixel(x, y) !== seen)
        return { drawn, seam: `pixel column ${x} is ${seen} at its top, ${image.pixel(x, y)} at y ${y} of ${image.height}` };
    }
  }
  return { drawn, seam: "" };
}
