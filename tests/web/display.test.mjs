// The screen on the display: it scales to the window, keeping its shape,
// and box-drawing and block characters join with no seam at the browser's
// zooms: in a screenshot in device pixels, a run of them across a row is
// the same in every pixel column, and a stack of them down a column the
// same in every pixel row. A seam, or a cell a pixel wider than its
// neighbours' drawing, breaks that.
import assert from "node:assert/strict";
import { after, before, test } from "node:test";

import { decodePng } from "./png.mjs";
import { cellSelector, openPager, settle, start, waitForRow } from "./harness.mjs";

let run;
before(async () => { run = await start(); });
after(async () => { await run?.close(); });

const RUN = 40;
const across = { full: 0xdb, double: 0xcd, single: 0xc4, shade: 0xb1, lower: 0xdc };
const lines = Object.values(across).map((b) => Buffer.alloc(RUN, b));
const stack = 6;  // lines of a lone ║, one under the other
const file = Buffer.concat([...lines, ...Array(stack).fill(Buffer.from([0xba]))].flatMap((l) => [l, Buffer.from("\n")]));
const FIRST_ROW = 5;  // the pager's window starts at row 5, column 1

async function shot(page, clip) {
  return decodePng(await page.screenshot({ clip, scale: "device" }));
}

// The box of cells (row, from)..(row + rows - 1, to), in CSS pixels.
async function cellsBox(page, row, from, to, rows = 1) {
  const cell = (r, c) => page.locator(cellSelector(r, c)).boundingBox();
  const first = await cell(row, from);
  const last = await cell(row + rows - 1, to);
  return { x: first.x, y: first.y, width: last.x + last.width - first.x, height: last.y + last.height - first.y };
}

for (const scale of [1, 1.25, 1.5, 2, 3]) {
  test(`box and block characters join with no seam at ${scale}x`, async () => {
    const page = await run.context.newPage();
    const client = await run.context.newCDPSession(page);
    await client.send("Emulation.setDeviceMetricsOverride", {
      width: 1024, height: 768, deviceScaleFactor: scale, mobile: false,
    });
    run.file("boxes.txt", file);
    await page.goto(`${run.url}/index.html?program=filepager&file=files/boxes.txt`);
    await waitForRow(page, FIRST_ROW, "\u2588");
    await settle(page);
    // Inner cells only, less a device pixel each side: a run's own ends may
    // blend into the background.
    const inset = 1 / scale;
    for (const [i, name] of Object.keys(across).entries()) {
      const box = await cellsBox(page, FIRST_ROW + i, 2, RUN - 1);
      const image = await shot(page, { x: box.x + inset, y: box.y, width: box.width - 2 * inset, height: box.height });
      const drawn = [...Array(image.height).keys()].filter((y) => image.pixel(0, y) !== "000000").length;
      assert.ok(drawn > 0, `${name} run at ${scale}x: nothing drawn`);
      if (name === "full") assert.equal(drawn, image.height, `a full block at ${scale}x fills its cells`);
      for (let y = 0; y < image.height; ++y) {
        const seen = image.pixel(0, y);
        for (let x = 1; x < image.width; ++x) {
          if (image.pixel(x, y) !== seen) {
            assert.fail(`${name} run at ${scale}x: pixel row ${y} is ${seen} at its start, ${image.pixel(x, y)} at x ${x} of ${image.width}`);
          }
        }
      }
    }
    const column = await cellsBox(page, FIRST_ROW + lines.length + 1, 1, 1, stack - 2);
    const image = await shot(page, { x: column.x, y: column.y + inset, width: column.width, height: column.height - 2 * inset });
    assert.ok([...Array(image.width).keys()].some((x) => image.pixel(x, 0) !== "000000"), `\u2551 at ${scale}x: nothing drawn`);
    for (let x = 0; x < image.width; ++x) {
      const seen = image.pixel(x, 0);
      for (let y = 1; y < image.height; ++y) {
        if (image.pixel(x, y) !== seen) {
          assert.fail(`\u2551 stack at ${scale}x: pixel column ${x} is ${seen} at its top, ${image.pixel(x, y)} at y ${y} of ${image.height}`);
        }
      }
    }
    await page.close();
  });
}

test("the screen scales to the window, keeping its shape", async () => {
  const page = await openPager(run, "boxes.txt", file);
  await waitForRow(page, FIRST_ROW, "\u2588");
  const sizes = [];
  for (const [width, height] of [[640, 480], [1280, 960], [1600, 700]]) {
    await page.setViewportSize({ width, height });
    await page.waitForFunction(([w, h]) => innerWidth === w && innerHeight === h, [width, height]);
    await settle(page);
    const box = await page.locator("#screen").boundingBox();
    assert.ok(box.x >= 0 && box.x + box.width <= width && box.y + box.height <= height,
      `the screen ${JSON.stringify(box)} fits a window of ${width} x ${height}`);
    // 80 cells of 8 by 25 of 16: the PC's character boxes.
    assert.ok(Math.abs(box.width / box.height - (80 * 8) / (25 * 16)) < 0.01,
      `the screen is ${box.width} x ${box.height} in a window of ${width} x ${height}`);
    sizes.push(box.width);
  }
  assert.ok(sizes[1] > sizes[0] * 1.5, `a window twice as large shows it larger: ${sizes.join(", ")}`);
  await page.close();
});
