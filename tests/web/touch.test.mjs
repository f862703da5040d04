// The page on a phone (touch, no mouse, no key codes): a tap on the screen
// brings up the phone's keyboard, whose text, composed or not, reaches the
// program as the key events a desktop keyboard gives; the row of keys a
// phone lacks sends those keys; a tap is a left press and a long one opens
// no menu; screendemo and mousedemo run to their end by touch alone.
import assert from "node:assert/strict";
import { after, before, test } from "node:test";

import {
  PHONE, cellCentre, compose, longPress, needs, numberedLines, open, output, programEvents,
  recordProgramEvents, start, waitForEnd, waitForRow,
} from "./harness.mjs";

let phone;
let desktop;
// A phone, where the engine's driver has touch.
const phoneOnly = { skip: needs("touch") };
before(async () => {
  if (!phoneOnly.skip) phone = await start({ device: PHONE });
  desktop = await start();
  for (const run of [phone, desktop].filter(Boolean)) {
    await recordProgramEvents(run.context, "filepager");
    run.file("lines.txt", numberedLines(600));
  }
});
after(async () => {
  await phone?.close();
  await desktop?.close();
});

const keysOnly = (events) => events.filter((e) => e.type === "key");

// Waits until the program has taken `count` events, then gives them.
async function eventsTaken(page, count) {
  await page.waitForFunction((n) => (window.programEvents ?? []).length >= n, count, { timeout: 5000 })
    .catch(async () => assert.fail(
      `the program took ${JSON.stringify(await programEvents(page))}, not ${count} events`));
  return programEvents(page);
}

function key(name, code = "", modifiers = {}) {
  return { type: "key", key: name, code, shift: false, ctrl: false, alt: false, meta: false,
           composing: false, ...modifiers };
}

test("a tap brings up the phone's keyboard without moving the page, and a tap is a left press", phoneOnly,
     async () => {
  const page = await open(phone, "program=filepager&file=files/lines.txt");
  await waitForRow(page, 5, "Line 1 of the sample");
  assert.equal(await page.evaluate(() => matchMedia("(pointer: coarse)").matches), true, "not a touch device");
  const { x, y } = await cellCentre(page, 10, 30);
  await page.touchscreen.tap(x, y);
  await waitForRow(page, 5, "Line 16 of the sample");
  assert.equal(await page.evaluate(() => document.activeElement.id), "typing");
  const events = await programEvents(page);
  assert.deepEqual(events.map((e) => [e.type, e.buttons]), [["pointer", 1], ["pointer", 0]]);
  // Where the tap was, in the screen's own measure.
  const box = await page.$eval("#screen", (s) => s.getBoundingClientRect().toJSON());
  assert.ok(Math.abs(events[0].x - (x - box.x)) < 1 && Math.abs(events[0].y - (y - box.y)) < 1,
            `the press at ${events[0].x},${events[0].y}`);
  // Focused, the element the phone types into neither scrolls nor zooms.
  const view = await page.evaluate(() => ({
    scrollX, scrollY, scale: visualViewport.scale,
    font: parseFloat(getComputedStyle(document.querySelector("#typing")).fontSize),
    seen: getComputedStyle(document.querySelector("#typing")).opacity,
  }));
  assert.deepEqual(view, { scrollX: 0, scrollY: 0, scale: 1, font: 16, seen: "0" });
  await page.close();
});

test("what the phone's keyboard types reaches the program a key a character; the element stays empty",
     phoneOnly, async (t) => {
  const page = await open(phone, "program=filepager&file=files/lines.txt");
  await waitForRow(page, 5, "Line 1 of the sample");
  await page.touchscreen.tap(...Object.values(await cellCentre(page, 10, 30)));
  await eventsTaken(page, 2);
  let keys = 0;
  const typed = async (what, count) => {
    keys += count;
    const before = keysOnly(await programEvents(page)).length;
    await what();
    const events = keysOnly(await eventsTaken(page, 2 + before + count)).slice(before);
    assert.equal(await page.$eval("#typing", (t) => t.value), "", "the element keeps the text");
    return events;
  };
  // Without key codes, as such keyboards type: the text alone.
  await t.test("text", { skip: needs("insertText") }, async () => {
    assert.deepEqual(await typed(() => page.keyboard.insertText("q"), 1), [key("q")]);
    assert.deepEqual(await typed(() => page.keyboard.insertText("Ab é"), 4),
                     [key("A"), key("b"), key(" "), key("é")]);
  });
  // Composed: nothing while the input method shows its guesses, the text
  // at its end.
  await t.test("composed text", { skip: needs("ime") }, async () => {
    assert.deepEqual(await typed(() => compose(page, ["e", "e\u0301"], "é"), 1), [key("é")]);
    assert.deepEqual(await typed(() => compose(page, ["k", "ke", "key"], "keys"), 4),
                     [key("k"), key("e"), key("y"), key("s")]);
  });
  // As WebKit ends one: the composition's end, then the text it leaves in
  // the element, which must go without being typed twice.
  assert.deepEqual(await typed(() => page.$eval("#typing", (t) => {
    t.dispatchEvent(new CompositionEvent("compositionend", { data: "ü", bubbles: true }));
    t.value = "ü";
    t.dispatchEvent(new InputEvent("input", { inputType: "insertFromComposition", data: "ü", bubbles: true }));
  }), 1), [key("ü")]);
  // Enter and Backspace as such keyboards give them.
  const input = (inputType) => page.$eval("#typing", (t, inputType) => {
    t.dispatchEvent(new InputEvent("beforeinput", { inputType, bubbles: true, cancelable: true }));
  }, inputType);
  assert.deepEqual(await typed(() => input("insertLineBreak"), 1), [key("Enter", "Enter")]);
  assert.deepEqual(await typed(() => input("deleteContentBackward"), 1), [key("Backspace", "Backspace")]);
  // A character code page 437 lacks is no key, as from a desktop.
  await t.test("a character code page 437 lacks", { skip: needs("insertText") }, async () => {
    assert.deepEqual(await typed(() => page.keyboard.insertText("€x"), 1), [key("x")]);
  });
  // Each key a page (15 lines) after the tap's page.
  await waitForRow(page, 5, `Line ${15 * (keys + 1) + 1} of the sample`);
  await page.close();
});

test("the row of keys a phone lacks sends each as a desktop keyboard does", phoneOnly, async () => {
  const names = ["Escape", "Tab", "Enter", "ArrowLeft", "ArrowUp", "ArrowDown", "ArrowRight",
                 ...Array.from({ length: 10 }, (_, i) => `F${i + 1}`)];
  // A desktop's presses of the same keys, Ctrl-C last: it ends the run.
  const desk = await open(desktop, "program=filepager&file=files/lines.txt");
  await waitForRow(desk, 5, "Line 1 of the sample");
  assert.equal(await desk.$eval("#touch-keys", (r) => r.hidden), true, "a desktop shows the touch keys");
  for (const name of names) await desk.keyboard.press(name);
  await desk.keyboard.press("Control+c");
  assert.equal((await waitForEnd(desk)).status, 130);
  const fromDesktop = await programEvents(desk);
  assert.equal(fromDesktop.length, names.length + 1);
  await desk.close();

  const page = await open(phone, "program=filepager&file=files/lines.txt");
  await waitForRow(page, 5, "Line 1 of the sample");
  await page.touchscreen.tap(...Object.values(await cellCentre(page, 10, 30)));
  await eventsTaken(page, 2);
  assert.equal(await page.$eval("#touch-keys", (r) => !r.hidden && r.getBoundingClientRect().height > 0), true);
  for (const name of [...names, "Ctrl-C"]) {
    const button = page.locator(`#touch-keys button[data-key="${name}"]`);
    const box = await button.boundingBox();
    assert.ok(box && box.width >= 24 && box.height >= 40, `${name}'s button is ${JSON.stringify(box)}`);
    await page.touchscreen.tap(box.x + box.width / 2, box.y + box.height / 2);
  }
  const end = await waitForEnd(page);
  assert.equal(end.status, 130);
  assert.deepEqual((await programEvents(page)).slice(2), fromDesktop);
  assert.equal(await page.evaluate(() => document.activeElement.id), "typing",
               "a key of the row took the focus, and with it the phone's keyboard");
  await page.close();
});

test("screendemo and mousedemo run to their end by touch alone; a long press is a held left button",
     phoneOnly, async () => {
  const demo = await open(phone, "program=screendemo");
  await waitForRow(demo, 9, "line 5");
  const enter = await demo.locator('#touch-keys button[data-key="Enter"]').boundingBox();
  for (let i = 0; i < 4; ++i) await demo.touchscreen.tap(enter.x + enter.width / 2, enter.y + enter.height / 2);
  assert.equal((await waitForEnd(demo)).status, 0);
  await demo.close();

  const mouse = await open(phone, "program=mousedemo");
  await mouse.evaluate(() => {
    window.menus = [];
    window.addEventListener("contextmenu", (event) => window.menus.push(event.defaultPrevented));
    // When each touch went down and came up, to see the long press held.
    window.touches = [];
    for (const type of ["pointerdown", "pointerup", "pointercancel"])
      window.addEventListener(type, (event) => event.pointerType === "touch" &&
        window.touches.push([type, event.timeStamp]), true);
  });
  const tapAt = async (r, c) => mouse.touchscreen.tap(...Object.values(await cellCentre(mouse, r, c)));
  await tapAt(5, 10);
  await mouse.waitForFunction(() => document.querySelector("#output").textContent.includes("\n"));
  const held = await cellCentre(mouse, 2, 70);
  const tapped = await mouse.evaluate(() => window.touches.length);
  await longPress(mouse, held.x, held.y);
  const touches = (await mouse.evaluate(() => window.touches)).slice(tapped);
  assert.deepEqual(touches.map(([type]) => type), ["pointerdown", "pointerup"], "the long press");
  assert.ok(touches[1][1] - touches[0][1] >= 1000, `the long press held for ${touches[1][1] - touches[0][1]} ms`);
  await mouse.waitForFunction(() => document.querySelector("#output").textContent.split("\n").length > 2);
  // Headless Chromium raises no menu for a held touch as a phone's browser
  // does; the event a phone's browser gives then is refused all the same.
  await mouse.$eval("#screen", (screen) => screen.dispatchEvent(new MouseEvent("contextmenu", {
    bubbles: true, cancelable: true, clientX: 20, clientY: 20 })));
  const menus = await mouse.evaluate(() => window.menus);
  assert.ok(menus.length > 0 && menus.every((prevented) => prevented), `menus opened: ${menus}`);
  assert.equal(await mouse.evaluate(() => getSelection().toString()), "", "a long press selected text");
  const esc = await mouse.locator('#touch-keys button[data-key="Escape"]').boundingBox();
  await mouse.touchscreen.tap(esc.x + esc.width / 2, esc.y + esc.height / 2);
  assert.equal((await waitForEnd(mouse)).status, 0);
  assert.equal(await output(mouse), "pressed :  x = 80, y = 40\npressed :  x = 560, y = 16\n");
  await mouse.close();
});

test("while the program loads, the input method keeps its keys and the text waits for the program",
     { skip: needs("touch") || needs("insertText") }, async () => {
  const page = await phone.context.newPage();
  let loaded;
  const loading = new Promise((resolve) => { loaded = resolve; });
  await page.route("**/filepager.wasm", async (route) => {
    await loading;
    await route.continue();
  });
  await page.goto(`${phone.url}/index.html?program=filepager&file=files/lines.txt`);
  await page.waitForFunction(() => !document.querySelector("#stop").hidden);
  await page.focus("#typing");
  // Keys with no code (229) are the input method's: kept from it, its text
  // would never come.
  const kept = await page.$eval("#typing", (typing) => ["Unidentified", "Process"].map((name) => {
    const down = new KeyboardEvent("keydown", { key: name, bubbles: true, cancelable: true });
    Object.defineProperty(down, "keyCode", { value: 229 });
    typing.dispatchEvent(down);
    return down.defaultPrevented;
  }));
  assert.deepEqual(kept, [false, false], "the page kept the input method's keys");
  await page.keyboard.insertText("ab");
  loaded();
  await waitForRow(page, 5, "Line 31 of the sample");
  assert.deepEqual(keysOnly(await programEvents(page)), [key("a"), key("b")]);
  await page.close();
});
