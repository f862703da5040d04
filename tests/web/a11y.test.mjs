// The page as assistive technology and a person's settings meet it: the
// screen is 25 row texts, not 2000 cells, in the DOM in every engine and in
// Chromium's accessibility tree;
// a new page's changed rows are announced once; the screen, the controls
// and the status are named; asked for less motion nothing blinks and a
// waiting page draws nothing; a high-contrast theme leaves the screen
// readable, its boxes too.
import assert from "node:assert/strict";
import { after, before, test } from "node:test";

import {
  accessibilityTree, accessibleAs, cellPictures, cellSelector, cursor, engine, framesDrawn, needs, numberedLines, open,
  openPager, row, screenRows, settle, start, waitForEnd, waitForRow,
} from "./harness.mjs";
import { decodePng } from "./png.mjs";

let run;
before(async () => { run = await start(); });
after(async () => { await run?.close(); });

// A node's text as a screen reader reads it: its text nodes, in order.
function spoken(tree, node) {
  return tree.subtree(node).filter((n) => n.role === "StaticText").map((n) => n.name).join("");
}

// What the DOM gives assistive technology under the screen: the cells' rows
// hidden, and the texts of the list that is not.
function screenMarkup(page) {
  return page.evaluate(() => {
    const screen = document.querySelector("#screen");
    const list = document.querySelector("#row-texts");
    return {
      role: screen.getAttribute("role"),
      name: screen.getAttribute("aria-label"),
      rowsHidden: [...screen.querySelectorAll(":scope > .row")].every((r) => r.getAttribute("aria-hidden") === "true"),
      // Children of the screen that assistive technology meets.
      shown: [...screen.children].filter((c) => c.getAttribute("aria-hidden") !== "true").map((c) => c.id),
      list: list?.getAttribute("role"),
      items: [...(list?.children ?? [])].map((item) => [item.getAttribute("role"), item.textContent]),
    };
  });
}

test("the screen reads as 25 row texts, the rows the tests read, and no cell of its own", async (t) => {
  const page = await open(run, "program=filepager&file=samples/harbour.txt");
  await waitForRow(page, 5, "A Morning at the Harbour");
  await settle(page);
  const rows = await screenRows(page);
  const markup = await screenMarkup(page);
  assert.deepEqual([markup.role, markup.name, markup.rowsHidden, markup.shown, markup.list],
                   ["application", "filepager: harbour.txt", true, ["row-texts"], "list"]);
  assert.deepEqual(markup.items, rows.map((text) => ["listitem", text]), "a row text a row, top to bottom");
  for (const [id, role, name] of [["screen", "application", "filepager: harbour.txt"], ["row-texts", "list", ""]])
    assert.equal(await accessibleAs(page, id, { role, name }), "");
  await t.test("in the accessibility tree, a text a row and no other", { skip: needs("axTree") }, async () => {
    await axTreeRows(t, page, rows);
  });

  // A program's last words drawn as it ends, with no wait after them, are
  // in the texts too.
  await page.evaluate(async () => {
    const { currentRun } = await import("./js/runs.js");
    currentRun().api.draw(24, 0, "Goodbye", [7, 7, 7, 7, 7, 7, 7]);
    currentRun().api.ended(0);
  });
  assert.equal((await waitForEnd(page)).status, 0);
  assert.equal(await row(page, 24), "Goodbye");
  assert.deepEqual((await screenMarkup(page)).items.map(([, text]) => text), await screenRows(page));
  if (!needs("axTree")) {
    const after = await accessibilityTree(page);
    const texts = after.subtree(await after.at("#row-texts")).filter((n) => n.role === "listitem");
    assert.deepEqual(texts.map((item) => spoken(after, item)), await screenRows(page));
    await after.detach();
  }
  await page.close();
});

async function axTreeRows(t, page, rows) {
  const tree = await accessibilityTree(page);
  const screen = await tree.at("#screen");
  assert.equal(screen.role, "application");
  assert.equal(screen.name, "filepager: harbour.txt");
  const below = tree.subtree(screen).slice(1);
  const items = below.filter((n) => n.role === "listitem");
  assert.deepEqual(items.map((item) => spoken(tree, item)), rows, "a row text a row, top to bottom");
  // Every text under the screen is one of the row texts: none is a cell's.
  const inItems = new Set(items.flatMap((item) => tree.subtree(item)));
  assert.deepEqual(below.filter((n) => !inItems.has(n)).map((n) => n.role), ["list"]);
  assert.equal(below.filter((n) => n.role === "StaticText").length, rows.filter((r) => r !== "").length);
  t.diagnostic(`the screen's subtree: ${below.length + 1} nodes, ` +
               `${[screen, ...below].filter((n) => n.name !== "").length} named; ` +
               `the page's: ${[...tree.nodes.values()].filter((n) => n.name !== "").length} named`);
  t.diagnostic(`read top to bottom:\n${items.map((item) => spoken(tree, item)).join("\n")}`);
  await tree.detach();
}

// Each row text's box and its glyphs' extent, against its row of cells.
function rowBoxes(page) {
  return page.evaluate(() => {
    const cells = document.querySelectorAll("#screen > .row");
    return [...document.querySelectorAll("#row-texts > div")].map((text, i) => {
      const row = cells[i].getBoundingClientRect();
      const box = text.getBoundingClientRect();
      const glyphs = document.createRange();
      glyphs.selectNodeContents(text);
      const length = text.textContent.length;
      return {
        row: [row.left, row.top, row.width, row.height],
        text: [box.left, box.top, box.width, box.height],
        glyphs: length > 0 ? glyphs.getBoundingClientRect().width : 0,
        cells: length * cells[i].firstElementChild.getBoundingClientRect().width,
      };
    });
  });
}

// The row texts of a pager's page in a window of `width` x `height` of
// `browser` (a run of start()), against their rows.
async function rowTextsFit(browser, width, height) {
  const how = `${width} x ${height} at ${browser.scale}x`;
  const page = await openPager(browser, "lines.txt", numberedLines(60));
  await page.setViewportSize({ width, height });
  await waitForRow(page, 5, "Line 1 of the sample");
  await settle(page);
  const boxes = await rowBoxes(page);
  assert.equal(boxes.length, 25);
  boxes.forEach(({ row, text, glyphs, cells }, i) => {
    row.forEach((v, k) => assert.ok(Math.abs(v - text[k]) < 0.5, `${how}, row ${i}: text ${text}, cells ${row}`));
    assert.ok(Math.abs(glyphs - cells) <= 1, `${how}: row ${i}'s glyphs span ${glyphs} px, its cells ${cells}`);
  });
  await page.close();
  return boxes[0].row[2];
}

test("the row texts lie over their rows and follow the screen's size", async () => {
  const widths = [await rowTextsFit(run, 1024, 768), await rowTextsFit(run, 700, 500)];
  assert.ok(widths[1] < widths[0], `the screen shrank with the window: ${widths}`);
});

for (const scale of [1.5, 2, 2.5]) {
  test(`the row texts lie over their rows at ${scale}x`, { skip: needs("scales", scale) }, async () => {
    const scaled = await start({ scale });
    try {
      await rowTextsFit(scaled, 1024, 768);
    } finally {
      await scaled.close();
    }
  });
}

test("a copy of the whole page holds the screen's text once", async () => {
  await run.context.grantPermissions(["clipboard-read", "clipboard-write"], { origin: run.url });
  const page = await openPager(run, "copied.txt", numberedLines(60));
  await waitForRow(page, 5, "Line 1 of the sample");
  await settle(page);
  await page.evaluate(() => getSelection().selectAllChildren(document.body));
  await page.keyboard.press("Control+c");
  const copied = await page.evaluate(() => navigator.clipboard.readText());
  assert.equal(copied.match(/Line 1 of the sample/g)?.length, 1, copied);
  assert.match(copied, /^ Line 15 of the sample$/m);
  await page.close();
});

// Counts the changes of the announcer's text from now on.
function countAnnouncements(page) {
  return page.evaluate(() => {
    window.announcements = 0;
    new MutationObserver((records) => { window.announcements += records.length; })
      .observe(document.querySelector("#announcer"), { childList: true, characterData: true, subtree: true });
  });
}

const announcements = (page) => page.evaluate(() => window.announcements);
const announced = (page) => page.$eval("#announcer", (a) => a.textContent);

test("a new page's changed rows are announced once, politely, as one message", async () => {
  const page = await openPager(run, "turns.txt", numberedLines(60));
  await waitForRow(page, 5, "Line 1 of the sample");
  await settle(page);
  const first = await screenRows(page);
  assert.equal(await announced(page), first.filter((r) => r.trim() !== "").join("\n"),
               "the first page is announced whole");
  assert.deepEqual(await page.$eval("#announcer", (a) => [a.getAttribute("aria-live"), a.getAttribute("aria-atomic")]),
                   ["polite", "true"]);
  if (!needs("axTree")) {
    const tree = await accessibilityTree(page);
    const live = await tree.at("#announcer");
    assert.deepEqual([live.properties.live, live.properties.atomic], ["polite", true]);
    await tree.detach();
  }

  await countAnnouncements(page);
  await page.keyboard.press("Space");
  await waitForRow(page, 5, "Line 16 ");
  await settle(page);
  const turned = await screenRows(page);
  const changed = turned.filter((r, i) => r !== first[i] && r.trim() !== "");
  assert.ok(changed.length >= 15, `a page turn changes the page's rows: ${changed.length}`);
  assert.equal(await announced(page), changed.join("\n"));
  assert.equal(await announcements(page), 1, "one message for one page");

  await page.close();
});

test("many changes between two waits are heard as one message, the last", async () => {
  const page = await openPager(run, "flood.txt", numberedLines(60));
  await waitForRow(page, 5, "Line 1 of the sample");
  await settle(page);
  await countAnnouncements(page);
  // A program drawing a counter into one cell a hundred times, then waiting.
  await page.evaluate(async () => {
    const { currentRun } = await import("./js/runs.js");
    const { api } = currentRun();
    for (let i = 0; i < 100; ++i) api.draw(20, 40, String(i % 10), [7]);
    api.draw(20, 41, "!", [7]);
    api.draw(6, 0, " ".repeat(80), Array(80).fill(7));  // a row wiped: nothing to say
    api.presented();
  });
  const rows = await screenRows(page);
  assert.equal(await announced(page), rows[20]);
  assert.match(rows[20], /9!$/);
  assert.equal(rows[6], "");
  assert.equal(await announcements(page), 1);

  // A wait with nothing changed since says nothing again.
  await page.evaluate(async () => {
    const { currentRun } = await import("./js/runs.js");
    currentRun().api.draw(20, 41, "!", [7]);
    currentRun().api.presented();
  });
  assert.equal(await announcements(page), 1);
  await page.close();
});

// The role of the program list: WebKitGTK's is a button that pops its list.
const LIST_ROLE = engine === "webkit" ? "button" : "combobox";

test("the screen says what runs; every control, the output and the status are named", async (t) => {
  const page = await run.context.newPage();
  await page.goto(`${run.url}/index.html`);
  await page.waitForSelector("#screen:not([hidden])");
  // The buttons Sample and Run, the file chooser, the program list and
  // the unseen field a phone types into, each named; the output.
  const named = [
    ["screen", "application", "The PC's text screen, nothing running"],
    ["sample", "button", "Sample"], ["run", "button", "Run"], ["file", "button"], ["program", LIST_ROLE],
    ["typing", "textbox", "Keys for the program"], ["output", "log", "Standard output and standard error"],
  ];
  for (const [id, role, name] of named) assert.equal(await accessibleAs(page, id, { role, name }), "", id);
  await t.test("they are the page's only controls", { skip: needs("axTree") }, async () => {
    const tree = await accessibilityTree(page);
    const controls = [...tree.nodes.values()].filter((n) => n.properties.focusable && n.role !== "RootWebArea" &&
                                                            n.role !== "option" && n.role !== "application");
    assert.deepEqual(controls.map((n) => n.role).sort(), ["button", "button", "button", "combobox", "textbox"]);
    for (const control of controls) assert.notEqual(control.name.trim(), "", `a ${control.role} with no name`);
    await tree.detach();
  });

  await page.click("#sample");
  await waitForRow(page, 5, "A Morning at the Harbour");
  assert.equal(await accessibleAs(page, "screen", { role: "application", name: "filepager: harbour.txt" }), "");
  // A new run of the same file, over the running one, is heard from its
  // first page though the screen shows what it showed.
  await settle(page);
  const firstPage = await announced(page);
  await countAnnouncements(page);
  await page.click("#sample");
  await page.waitForFunction(() => document.querySelector("#screen").dataset.frames === "1");
  await settle(page);
  assert.equal(await announced(page), firstPage);
  assert.equal(await announcements(page), 2, "cleared for the new run, then its first page");
  await page.close();

  const demo = await open(run, "program=screendemo");
  assert.equal(await accessibleAs(demo, "screen", { role: "application", name: "screendemo" }), "");
  for (let i = 0; i < 4; ++i) await demo.keyboard.press("k");
  await waitForEnd(demo);
  assert.equal(await accessibleAs(demo, "status", { role: "status", name: "How the run ended" }), "");
  assert.equal(await accessibleAs(demo, "again", { role: "button", name: "Run again" }), "");
  assert.equal(await demo.textContent("#status"), "screendemo ended with status 0");
  if (!needs("axTree")) {
    const tree = await accessibilityTree(demo);
    assert.equal(spoken(tree, await tree.at("#status")), "screendemo ended with status 0");
    await tree.detach();
  }
  await demo.close();
});

// screendemo waiting at its first key, the underline cursor shown, and a
// blinking character drawn at (20, 5) as a program would draw it.
async function waitingWithBlink(browser) {
  const page = await browser.context.newPage();
  await page.goto(`${browser.url}/index.html?program=screendemo`);
  await waitForRow(page, 9, "line 5");
  await page.evaluate(async () => {
    const { currentRun } = await import("./js/runs.js");
    currentRun().api.draw(20, 5, "B", [7 | 1 << 4 | 256]);
    currentRun().api.presented();
  });
  await settle(page);
  await page.waitForTimeout(300);
  return page;
}

test("asked for less motion, nothing blinks and a waiting page draws nothing", async (t) => {
  const less = await start({ settings: { reducedMotion: "reduce" } });
  t.after(() => less.close());
  const still = await waitingWithBlink(less);
  assert.equal(await still.evaluate(() => matchMedia("(prefers-reduced-motion: reduce)").matches), true);
  const shown = await cursor(still);
  assert.deepEqual([shown.shape, shown.row, shown.column], ["underline", 0, 0]);
  assert.ok(shown.cover > 0, "the cursor is shown");
  assert.equal(await cellPictures(still, 0, 0), 1, "the cursor stays");
  assert.equal(await cellPictures(still, 20, 5), 1, "the blinking character stays");
  const box = await still.locator(cellSelector(20, 5)).boundingBox();
  const cell = decodePng(await still.screenshot({ clip: box }));
  const colours = new Set();
  for (let y = 0; y < cell.height; ++y) for (let x = 0; x < cell.width; ++x) colours.add(cell.pixel(x, y));
  assert.ok(colours.size > 1, "its character is drawn");
  assert.ok(colours.has("0000aa"), "on the blue background the attribute asks for");
  // The screenshots above may leave the first frame still to draw; a
  // blink would draw one each 110 ms.
  await t.test("no frame drawn, in a trace", { skip: needs("trace") }, async () => {
    await still.waitForTimeout(500);
    const drawnStill = await framesDrawn(still, 3000);
    t.diagnostic(`frames drawn in 3 s, waiting, reduced motion: ${drawnStill}`);
    assert.ok(drawnStill <= 1, `${drawnStill} frames drawn`);
  });
  await still.close();

  const blinking = await waitingWithBlink(run);
  assert.ok(await cellPictures(blinking, 0, 0) >= 2, "the cursor blinks");
  assert.ok(await cellPictures(blinking, 20, 5) >= 2, "the character blinks");
  await t.test("its flips drawn, in a trace", { skip: needs("trace") }, async () => {
    const drawn = await framesDrawn(blinking, 3000);
    t.diagnostic(`frames drawn in 3 s, waiting, no preference: ${drawn}`);
    assert.ok(drawn >= 5, `a blinking cursor draws its flips: ${drawn} frames`);
  });
  await blinking.close();
});

// The file a box and text are paged from: ╔══╗ over ║ text ║ over ╚══╝.
const BOX = Buffer.concat([
  Buffer.from([0xc9, ...Array(20).fill(0xcd), 0xbb, 0x0a]),
  Buffer.from([0xba]), Buffer.from("  Harbour lights   "), Buffer.from([0x20, 0xba, 0x0a]),
  Buffer.from([0xc8, ...Array(20).fill(0xcd), 0xbc, 0x0a]),
]);

// The colours of cell (row, column) in a screenshot of the screen.
function cellColours(picture, origin, cellBox, row, column) {
  const seen = new Set();
  const left = Math.round(cellBox.x - origin.x + column * cellBox.width);
  const top = Math.round(cellBox.y - origin.y + row * cellBox.height);
  for (let y = top + 1; y < top + cellBox.height - 1; ++y)
    for (let x = left + 1; x < left + cellBox.width - 1; ++x) seen.add(picture.pixel(x, y));
  return seen;
}

// The box paged in `browser`: the page, the screen's box and a cell's.
async function pagedBox(browser) {
  const page = await openPager(browser, "box.txt", BOX);
  await waitForRow(page, 6, "Harbour lights");
  await settle(page);
  const screenBox = await page.locator("#screen").boundingBox();
  const cellBox = await page.locator(cellSelector(0, 0)).boundingBox();
  return { page, screenBox, cellBox };
}

test("in a high-contrast theme the screen's text and box lines stand out from the background",
     { skip: needs("forcedColors") }, async (t) => {
  const plain = await pagedBox(run);
  const normal = await plain.page.screenshot({ clip: plain.screenBox });
  await plain.page.close();
  const themed = await start({ settings: { forcedColors: "active" } });
  t.after(() => themed.close());
  const { page, screenBox, cellBox } = await pagedBox(themed);
  assert.deepEqual(screenBox, plain.screenBox);
  assert.equal(await page.evaluate(() => matchMedia("(forced-colors: active)").matches), true);
  const forced = decodePng(await page.screenshot({ clip: screenBox }));
  // Row 5 is the box's top (the pager's window starts at column 1), row 6
  // its text.
  const background = [...cellColours(forced, screenBox, cellBox, 20, 40)];
  assert.equal(background.length, 1, "a blank cell is one colour");
  for (const [what, row, column] of [["═", 5, 5], ["║", 6, 1], ["H", 6, 4], ["b", 6, 7]]) {
    const seen = cellColours(forced, screenBox, cellBox, row, column);
    assert.ok([...seen].some((c) => c !== background[0]), `${what} at ${row},${column} is lost in the background`);
  }
  assert.ok(normal.equals(await page.screenshot({ clip: screenBox })),
            "the screen is drawn as without the theme: its row texts unseen, its colours the program's");
  await page.close();
});
