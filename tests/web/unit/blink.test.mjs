// The blink masks: two-frame GIFs that loop for ever, at the VGA's rates.
import assert from "node:assert/strict";
import { test } from "node:test";
import { pageModule } from "./page_modules.mjs";

const { CELL_BLINK, CURSOR_BLINK, blinkGif, blinkMask } = await pageModule("blink.js");

// Each frame's delay and whether its one pixel is the transparent colour.
function frames(bytes) {
  const found = [];
  for (let i = 0; i < bytes.length - 2; ++i) {
    if (bytes[i] !== 0x21 || bytes[i + 1] !== 0xf9) continue;
    const transparent = bytes[i + 6];
    // The image's data after its descriptor (10 bytes), code size and block
    // size: 3-bit codes from the low bit, a clear code and then the pixel.
    const pixel = (bytes[i + 8 + 10 + 2] >> 3) & 7;
    found.push({ delay: bytes[i + 4] | (bytes[i + 5] << 8), clear: pixel === transparent });
    i += 8;
  }
  return found;
}

test("two frames of the given delay, opaque first or clear first, looping", () => {
  for (const [delay, opaqueFirst] of [[CURSOR_BLINK, true], [CELL_BLINK, false], [300, true]]) {
    const bytes = blinkGif(delay, opaqueFirst);
    assert.equal(String.fromCharCode(...bytes.slice(0, 6)), "GIF89a");
    assert.equal(bytes[bytes.length - 1], 0x3b);
    assert.ok(String.fromCharCode(...bytes).includes("NETSCAPE2.0\x03\x01\x00\x00"), "loops for ever");
    assert.deepEqual(frames(bytes), [{ delay, clear: !opaqueFirst }, { delay, clear: opaqueFirst }]);
  }
  // 8 and 16 frames of 70 Hz, in hundredths.
  assert.deepEqual([CURSOR_BLINK, CELL_BLINK], [11, 23]);
  assert.equal(blinkMask(11, true), `url(data:image/gif;base64,${Buffer.from(blinkGif(11, true)).toString("base64")})`);
});
