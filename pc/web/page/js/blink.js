// The blinks: a 1 x 1 GIF of two frames, `delay` hundredths of a second
// each, looping for ever, opaque then clear (or clear then opaque), as a
// mask. The PC's cursor flips every 8 frames of 70 Hz (114 ms), its
// blinking characters every 16 (229 ms). No DOM: the caller sets the
// CSS properties.
export const CURSOR_BLINK = 11;
export const CELL_BLINK = 23;

export function blinkGif(delay, opaqueFirst) {
  const opaque = [0x44, 0x01];  // the LZW codes of one pixel of colour 0
  const clear = [0x4c, 0x01];   // ... of colour 1, the transparent one
  const frame = (pixel) => [0x21, 0xf9, 4, 0x09, delay & 255, delay >> 8, 1, 0,
                            0x2c, 0, 0, 0, 0, 1, 0, 1, 0, 0, 2, 2, ...pixel, 0];
  return [..."GIF89a"].map((c) => c.charCodeAt(0)).concat(
      [1, 0, 1, 0, 0x80, 0, 0, 255, 255, 255, 0, 0, 0],
      [0x21, 0xff, 11], [..."NETSCAPE2.0"].map((c) => c.charCodeAt(0)), [3, 1, 0, 0, 0],
      frame(opaqueFirst ? opaque : clear), frame(opaqueFirst ? clear : opaque), [0x3b]);
}

// The GIF as a CSS url().
export function blinkMask(delay, opaqueFirst) {
  return `url(data:image/gif;base64,${btoa(String.fromCharCode(...blinkGif(delay, opaqueFirst)))})`;
}
