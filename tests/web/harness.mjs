// What every browser test needs: a browser of the engine TEXTMODE_BROWSER
// names (chromium, firefox or webkit; chromium when unset) with its profile
// in the build tree, the page served on 127.0.0.1, and the page's screen
// read back as text. Each engine's pages answer to the part of Playwright's
// page the tests use (engines/), so a test is written once for all three;
// what an engine's driver cannot do at all is in `can` below, for a test to
// skip it by name in that engine only.
//
// ctest gives the places in the environment (tests/web/CMakeLists.txt):
// TEXTMODE_WEB_PAGE (the built page's folder), TEXTMODE_WEB_NODE_MODULES,
// TEXTMODE_WEB_SCRATCH (a folder of this build for profiles and files),
// and the browsers' paths.
import { mkdirSync, mkdtempSync, rmSync, writeFileSync } from "node:fs";
import { createRequire } from "node:module";
import { join } from "node:path";

import { residentMemory } from "./engines/processes.mjs";
import { decodePng } from "./png.mjs";
import { serve } from "./static_server.mjs";

function place(name) {
  const value = process.env[name];
  if (!value) throw new Error(`${name} is not set: run the browser tests through ctest`);
  return value;
}

const pageDir = place("TEXTMODE_WEB_PAGE");
const scratchDir = place("TEXTMODE_WEB_SCRATCH");
const require = createRequire(join(place("TEXTMODE_WEB_NODE_MODULES"), "/"));

// A phone held upright: its screen in CSS pixels at 3 device pixels each,
// touch and no mouse, the page laid out as a phone browser lays it out.
export const PHONE = { viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, isMobile: true,
                       hasTouch: true };

export const engine = process.env.TEXTMODE_BROWSER || "chromium";
const ENGINES = ["chromium", "firefox", "webkit"];
if (!ENGINES.includes(engine)) throw new Error(`TEXTMODE_BROWSER is ${engine}, not one of ${ENGINES.join(", ")}`);
const { launch } = await import(`./engines/${engine}.mjs`);

// What only some engines' drivers can do, by engine.
const CAPABILITIES = {
  chromium: {
    scales: [1, 1.25, 1.5, 1.75, 2, 2.5, 3],
    trace: true, requests: true, touch: true, buttons: true,
    windowFocus: true, zoom: true, mobile: true, narrowWindows: true, ime: true,
    insertText: true,
    console: true, drops: true,
    axTree: true, forcedColors: true,
  },
  firefox: {
    // A device pixel is a whole number of Firefox's sixtieths of a CSS
    // pixel: asked for 1.75, it takes 60 / 34, about 1.765.
    scales: [1, 1.25, 1.5, 2, 2.5, 3],
    trace: false, requests: true, touch: true, buttons: true,
    windowFocus: true, zoom: true, mobile: false, narrowWindows: true, ime: false,
    insertText: false,
    console: true, drops: false,
    axTree: false, forcedColors: true,
  },
  webkit: {
    scales: [1, 2, 3],
    trace: false, requests: false, touch: false, buttons: false,
    windowFocus: false, zoom: false, mobile: false, narrowWindows: false, ime: false,
    insertText: true,
    console: false, drops: false,
    axTree: false, forcedColors: false,
  },
}[engine];
// Why an engine cannot, for the skip's message.
const WHY_NOT = {
  scales: {
    chromium: "",
    firefox: "takes only scales whose device pixel is a whole number of its 60ths of a CSS pixel",
    webkit: "takes only whole device scales (GDK_SCALE under Xvfb)",
  }[engine],
  trace: "has no DevTools trace",
  requests: "reports no request of a page to the tests (classic WebDriver has no network events)",
  touch: "has no touch input (its WebDriver's touch pointer presses the mouse)",
  buttons: "presses only the left button (its WebDriver releases any button as the left one, and the page " +
    "then sees no more pointer events)",
  windowFocus: "never has the system's focus (MiniBrowser on a bare Xvfb, no window manager), so :focus-within " +
    "and document.hasFocus() never match",
  zoom: "cannot change the device scale of a running browser (GDK_SCALE is read at its start)",
  narrowWindows: "makes no window narrower than MiniBrowser's bar (447 CSS pixels)",
  ime: "has no input method to compose text with (only Chromium's DevTools protocol composes)",
  insertText: "inserts text only by execCommand, which gives the page no beforeinput (BiDi types keys, " +
    "never an input method's text)",
  mobile: "cannot make a running page a phone's (a browser started as one is, where it has touch)",
  console: "reports no console message of a page to the tests (classic WebDriver has no log events)",
  drops: "cannot drop a file from the desktop on a page (its driver drags only within the page, and a " +
    "page's own DragEvent can carry no folder)",
  axTree: "gives the tests no accessibility tree, only the roles and names of elements",
  forcedColors: "has no forced colours to set (WebKitGTK matches no forced-colors: active)",
};

// node:test's skip option for a test that needs `capability` (and for
// "scales", `scale`): false where this engine can, else the reason.
export function needs(capability, scale) {
  const can = capability === "scales" ? CAPABILITIES.scales.includes(scale) : CAPABILITIES[capability];
  return can ? false : `${engine} ${WHY_NOT[capability]}`;
}

// A browser at `scale` device pixels to a CSS pixel, a server of the page
// (and of `files` under /files/, and under /whole-files/ as by a server
// that ignores ranges), and a folder of this run's own, all gone after
// close(). `device` (e.g. PHONE) replaces the desktop window: in Chromium
// Playwright's emulation of it, in Firefox a window of its size and scale
// with a touch pointer only (needs("touch")). `settings` are a person's, set
// as the browser starts: { reducedMotion: "reduce" } and, where
// needs("forcedColors") allows, { forcedColors: "active" }.
export async function start({ scale = 1, device = {}, settings = {} } = {}) {
  mkdirSync(scratchDir, { recursive: true });
  const own = mkdtempSync(join(scratchDir, `${engine}-`));
  const filesDir = join(own, "files");
  mkdirSync(filesDir);
  const server = await serve([
    { prefix: "/", dir: pageDir },
    { prefix: "/files/", dir: filesDir },
    { prefix: "/whole-files/", dir: filesDir, ranges: false },
  ]);
  const run = { url: server.url, server, scale, dir: own, engine };
  const browser = await launch({
    require, profile: join(own, "profile"), scale, viewport: { width: 1024, height: 768 }, device, settings, run,
  }).catch(async (error) => {
    await server.close();
    throw error;
  });
  // Each page knows its run, for the helpers below that need its engine.
  const newPage = browser.context.newPage.bind(browser.context);
  browser.context.newPage = async () => Object.assign(await newPage(), { run });
  return Object.assign(run, {
    browser,
    context: browser.context,
    // How many bytes of the site's PATH (e.g. "/files/NAME") were served.
    served: server.asked,
    // Writes a file the page can be given as files/NAME; returns its path.
    file(name, bytes) {
      const path = join(filesDir, name);
      writeFileSync(path, typeof bytes === "string" ? Buffer.from(bytes, "latin1") : bytes);
      return path;
    },
    async close() {
      await browser.close();
      await server.close();
      rmSync(own, { recursive: true, force: true });
    },
  });
}

// A new tab on the page with `query` (e.g. "program=screendemo"), once the
// program has drawn its first page or ended.
export async function open(run, query) {
  const page = await run.context.newPage();
  page.on("pageerror", (error) => console.error(`page error: ${error.message}`));
  await page.goto(`${run.url}/index.html?${query}`);
  await page.waitForFunction(
    () => Number(document.querySelector("#screen")?.dataset.frames ?? 0) > 0 ||
      document.querySelector("#status")?.hasAttribute("data-status"),
    null,
    { timeout: 15000 },
  ).catch(async () => {
    const said = await page.$eval("#status", (s) => s.textContent).catch(() => "?");
    throw new Error(`?${query} neither drew a page nor ended; the status says '${said}'`);
  });
  return page;
}

// filepager in a new tab on `bytes`, given as the site's files/NAME.
export function openPager(run, name, bytes) {
  run.file(name, bytes);
  return open(run, `program=filepager&file=files/${encodeURIComponent(name)}`);
}

// The screen's rows as a person reads them: each row's text, trailing
// blanks dropped (U+00A0 stays: it is FFh's glyph).
export function screenRows(page) {
  return page.$$eval("#screen > .row", (rows) =>
    rows.map((row) => row.textContent.replace(/ +$/, "")),
  );
}

export async function row(page, n) {
  return (await screenRows(page))[n];
}

export function frames(page) {
  return page.$eval("#screen", (screen) => Number(screen.dataset.frames));
}

// Waits until row `n` holds `text`.
export async function waitForRow(page, n, text, timeout = 10000) {
  try {
    await page.waitForFunction(
      ([n, text]) => document.querySelectorAll("#screen > .row")[n]?.textContent.includes(text),
      [n, text],
      { timeout },
    );
  } catch (error) {
    throw new Error(`row ${n} never showed '${text}': it shows '${await row(page, n).catch(() => "?")}'`);
  }
}

// Waits until the screen has stopped changing: no presentation for `ms`.
export async function settle(page, ms = 100) {
  for (;;) {
    const before = await frames(page);
    await page.waitForTimeout(ms);
    if ((await frames(page)) === before) return;
  }
}

// Rows of the screen that differ from `picture` ({ firstRow, rows }), as
// "row N: 'seen', expected 'wanted'" lines; empty when it shows it.
export async function differences(page, picture) {
  const rows = await screenRows(page);
  return picture.rows
    .map((wanted, i) => [picture.firstRow + i, wanted])
    .filter(([n, wanted]) => rows[n] !== wanted)
    .map(([n, wanted]) => `row ${n}: '${rows[n]}', expected '${wanted}'`)
    .join("\n");
}

// The program's end: resolves to its status once the page says it ended.
export async function waitForEnd(page) {
  await page.waitForSelector("#status[data-status]", { state: "attached" });
  return page.$eval("#status", (status) => ({
    status: Number(status.dataset.status),
    text: status.textContent,
  }));
}

export function output(page) {
  return page.$eval("#output", (panel) => panel.textContent);
}

export function stderr(page) {
  return page.$$eval("#output span.stderr", (spans) => spans.map((s) => s.textContent).join(""));
}

// Cell (row, column) of the screen, counting from 0.
export function cellSelector(rowIndex, column) {
  return `#screen > .row:nth-child(${rowIndex + 1}) > span:nth-child(${column + 1})`;
}

// The centre of cell (row, column) in the page's CSS pixels.
export async function cellCentre(page, rowIndex, column) {
  const box = await page.locator(cellSelector(rowIndex, column)).boundingBox();
  return { x: box.x + box.width / 2, y: box.y + box.height / 2 };
}

export async function clickCell(page, rowIndex, column, button = "left") {
  const { x, y } = await cellCentre(page, rowIndex, column);
  await page.mouse.click(x, y, { button });
}

// "Line 1 of the sample" ... "Line n", one a line: a file of known pages.
export function numberedLines(count) {
  let text = "";
  for (let i = 1; i <= count; ++i) text += `Line ${i} of the sample\n`;
  return text;
}

// The 16 PC colours, by number.
const PC_COLOURS = [
  "000000", "0000AA", "00AA00", "00AAAA", "AA0000", "AA00AA", "AA5500", "AAAAAA",
  "555555", "5555FF", "55FF55", "55FFFF", "FF5555", "FF55FF", "FFFF55", "FFFFFF",
];

// A computed CSS colour as a PC colour number (-1 for one not of the 16).
function pcColour(css) {
  const [r, g, b] = css.match(/\d+/g).map(Number);
  const hex = [r, g, b].map((v) => v.toString(16).padStart(2, "0")).join("").toUpperCase();
  return PC_COLOURS.indexOf(hex);
}

// A cell's colours as the browser paints them, read back from its computed
// style: { fg, bg } as PC colour numbers.
export async function cellColours(page, rowIndex, column) {
  const [color, background] = await page.$eval(
    cellSelector(rowIndex, column),
    (cell) => [getComputedStyle(cell).color, getComputedStyle(cell).backgroundColor],
  );
  return { fg: pcColour(color), bg: pcColour(background) };
}

// The hardware cursor as drawn: its shape, cell, how much of the cell's
// height it covers (0 when it is not shown) and its colour, a PC colour
// number.
export async function cursor(page) {
  const drawn = await page.evaluate(() => {
    const element = document.querySelector("#cursor");
    const { shape, row, column } = element.dataset;
    const style = getComputedStyle(element);
    const box = element.getBoundingClientRect();
    const cell = document.querySelectorAll("#screen > .row")[Number(row)]?.children[Number(column)];
    const cellBox = cell?.getBoundingClientRect();
    // An underline is a band of the cursor's box (textmode.css), as high
    // as --ul-height; both are in the screen's own pixels, as --ch is.
    const band = shape === "underline"
      ? parseFloat(style.getPropertyValue("--ul-height")) / parseFloat(style.getPropertyValue("--ch")) * box.height
      : box.height;
    const shown = style.display !== "none" && style.visibility !== "hidden" && band > 0;
    const inCell = shown && cellBox && box.left >= cellBox.left - 0.5 && box.right <= cellBox.right + 0.5 &&
      box.top >= cellBox.top - 0.5 && box.bottom <= cellBox.bottom + 0.5;
    return {
      shape,
      row: Number(row),
      column: Number(column),
      cover: shown && cellBox ? band / cellBox.height : 0,
      inCell: Boolean(inCell),
      background: style.backgroundColor,
    };
  });
  const { background, ...rest } = drawn;
  return { ...rest, colour: pcColour(background) };
}

// How many different pictures cell (row, column) shows over `ms`, read
// from screenshots of it (at least 8, should a busy machine take them
// slowly): 1 for a still cell, 2 for one that blinks (its character, or
// the cursor on it, there and gone), or more should a shot catch it mid-flip.
export async function cellPictures(page, rowIndex, column, ms = 700) {
  const box = await page.locator(cellSelector(rowIndex, column)).boundingBox();
  const seen = new Set();
  const end = Date.now() + ms;
  for (let shots = 0; shots < 8 || Date.now() < end; ++shots)
    seen.add((await page.screenshot({ clip: box })).toString("base64"));
  return seen.size;
}

// The pixels of `clip` (CSS pixels) of what `page` shows, in device pixels:
// a screenshot of the whole viewport, cut on whole device pixels (a capture
// clipped between two device pixels would be resampled). { width, height,
// pixel(x, y) } with pixel as "rrggbb".
export async function devicePixels(page, clip) {
  const image = decodePng(await page.run.browser.screenshot(page));
  const scale = page.scale ?? page.run.scale;
  const [x0, y0] = [Math.round(clip.x * scale), Math.round(clip.y * scale)];
  const width = Math.round((clip.x + clip.width) * scale) - x0;
  const height = Math.round((clip.y + clip.height) * scale) - y0;
  return { width, height, pixel: (x, y) => image.pixel(x0 + x, y0 + y) };
}

// Drops the files or folders at `paths` on the page at (x, y) as a person's
// drag from the desktop does, through the DevTools protocol (needs("drops")):
// a synthetic DragEvent can carry no folder.
export async function dropPaths(page, paths, x, y) {
  const client = await page.context().newCDPSession(page);
  const data = { items: [], files: paths, dragOperationsMask: 1 };
  for (const type of ["dragEnter", "dragOver", "drop"])
    await client.send("Input.dispatchDragEvent", { type, x, y, data });
  await client.detach();
}

// A tap (a touch's start and end) at (x, y) in CSS pixels.
export function tap(page, x, y) {
  return page.run.browser.tap(page, x, y);
}

// A DevTools trace of `page` while `during` runs (Chromium only): the
// events of `categories`, and the process id of the page's main frame.
export function trace(page, categories, during) {
  return page.run.browser.trace(page, categories, during);
}

// The resident memory of what renders `page`, in bytes: its renderer's in
// Chromium, whose trace names it; in Firefox and WebKit, whose drivers
// name no process for a page, that of all their processes that render
// pages (a page's memory shows in their sum as well).
export async function pageMemory(page) {
  return (await pageProcesses(page)).reduce((sum, pid) => sum + residentMemory(pid), 0);
}

// The processes pageMemory() counts.
export function pageProcesses(page) {
  return page.run.browser.pageProcesses(page);
}

// A finger held on the page at (x, y) CSS pixels for `ms`, then lifted:
// Playwright's touchscreen only taps, so through the DevTools protocol in
// Chromium, and a touch pointer's actions in Firefox.
export function longPress(page, x, y, ms = 1200) {
  return page.run.browser.longPress(page, x, y, ms);
}

// Records every event the page hands `program`'s module, in order, in the
// page's `programEvents`: the module the page loads is served wrapped, its
// nextEvent noting what it resolves to. Call before opening the page.
export async function recordProgramEvents(context, program) {
  await context.route((url) => url.pathname === `/${program}.js` && url.search === "", (route) =>
    route.fulfill({
      contentType: "text/javascript",
      body: `import real from "./${program}.js?real";
        export default (options) => {
          const api = options.textmode;
          const next = api.nextEvent.bind(api);
          window.programEvents = [];
          api.nextEvent = () => next().then((event) => { window.programEvents.push(event); return event; });
          return real(options);
        };`,
    }));
}

export function programEvents(page) {
  return page.evaluate(() => window.programEvents ?? []);
}

// Text an input method composes, through the DevTools protocol: each of
// `steps` shown as the composition so far, then `text` committed, as a
// phone's keyboard or an IME does it, with no key codes.
export async function compose(page, steps, text) {
  const client = await page.context().newCDPSession(page);
  for (const step of steps) {
    const end = step.length;
    await client.send("Input.imeSetComposition", { text: step, selectionStart: end, selectionEnd: end });
  }
  await client.send("Input.insertText", { text });
  await client.detach();
}

// A window of `width` x `height` CSS pixels at `scale` device pixels to
// one, a phone's (its viewport meta obeyed, touch) when `mobile`: in
// Chromium through the page's own DevTools session, which deviceShot()
// captures through too; in Firefox its viewport and device pixel ratio; in
// WebKit only the viewport, at the browser's own scale (needs("zoom"),
// needs("mobile")). Resolves once the page sees it: a phone's width, only
// once a page with a viewport meta is loaded.
export async function emulateWindow(page, { width, height, scale, mobile = false }) {
  page.scale = scale;
  await page.run.browser.emulateWindow(page, { width, height, scale, mobile });
  await page.waitForFunction(([w, h, s, mobile]) =>
    devicePixelRatio === s && (mobile || (innerWidth === w && innerHeight === h)), [width, height, scale, mobile]);
}

// The pixels of `clip` (CSS pixels) in device pixels: a screenshot of the
// whole window at the scale emulateWindow() set, cut on whole device
// pixels. In Chromium, through the page's DevTools session that set it:
// page.screenshot() knows nothing of the device metrics set there and
// captures at 1x, and a capture clipped between two device pixels is
// resampled.
export async function deviceShot(page, clip) {
  if (!page.devtools) return devicePixels(page, clip);
  const { data } = await page.devtools.send("Page.captureScreenshot", { format: "png" });
  const image = decodePng(Buffer.from(data, "base64"));
  const [x0, y0] = [Math.round(clip.x * page.scale), Math.round(clip.y * page.scale)];
  const width = Math.round((clip.x + clip.width) * page.scale) - x0;
  const height = Math.round((clip.y + clip.height) * page.scale) - y0;
  return { width, height, pixel: (x, y) => image.pixel(x0 + x, y0 + y) };
}

// The page's accessibility tree as Chromium gives it to assistive
// technology (the DevTools protocol's Accessibility domain): its nodes,
// ignored ones dropped, each { id, role, name, children (ids), dom (the
// backend DOM node id), properties }, and `at(selector)`, the node of the
// element `selector` finds.
export async function accessibilityTree(page) {
  const client = await page.context().newCDPSession(page);
  try {
    await client.send("DOM.enable");
    await client.send("Accessibility.enable");
    const { nodes } = await client.send("Accessibility.getFullAXTree");
    const byId = new Map(nodes.map((n) => [n.nodeId, n]));
    // An ignored node's children belong to its nearest kept ancestor.
    const kept = (id) => {
      const node = byId.get(id);
      if (!node) return [];
      return node.ignored ? (node.childIds ?? []).flatMap(kept) : [id];
    };
    const tree = new Map();
    for (const node of nodes) {
      if (node.ignored) continue;
      tree.set(node.nodeId, {
        id: node.nodeId,
        role: node.role?.value,
        name: node.name?.value ?? "",
        children: (node.childIds ?? []).flatMap(kept),
        dom: node.backendDOMNodeId,
        properties: Object.fromEntries((node.properties ?? []).map((p) => [p.name, p.value?.value])),
      });
    }
    const { root } = await client.send("DOM.getDocument", { depth: 0 });
    const domIds = new Map();
    for (const node of tree.values()) if (node.dom !== undefined) domIds.set(node.dom, node);
    return {
      nodes: tree,
      async at(selector) {
        const { nodeId } = await client.send("DOM.querySelector", { nodeId: root.nodeId, selector });
        if (!nodeId) return undefined;
        const { node } = await client.send("DOM.describeNode", { nodeId });
        return domIds.get(node.backendNodeId);
      },
      // `node` and every node under it, in document order.
      subtree(node) {
        const all = [];
        const walk = (n) => {
          all.push(n);
          for (const id of n.children) if (tree.has(id)) walk(tree.get(id));
        };
        if (node) walk(node);
        return all;
      },
      detach: () => client.detach(),
    };
  } catch (error) {
    await client.detach();
    throw error;
  }
}

// The frames the compositor drew for `page` in `ms` of waiting, from a trace.
export async function framesDrawn(page, ms) {
  const { events, pid } = await trace(page, ["disabled-by-default-devtools.timeline",
                                             "disabled-by-default-devtools.timeline.frame"],
                                      () => page.waitForTimeout(ms));
  if (pid === undefined) throw new Error("the trace named no process for the page");
  return events.filter((e) => e.pid === pid && e.name === "DrawFrame" && e.ph !== "E" && e.ph !== "e").length;
}

// "" when the engine's accessibility gives the element of `id` `role` and
// `name` (undefined: any name but none, where the engine tells the name),
// else what it gives it: Chromium's tree and WebKit's computed role
// and label tell an element's own; Firefox's BiDi finds the elements of a
// role and name.
export async function accessibleAs(page, id, { role, name }) {
  const browser = page.run.browser;
  if (browser.accessibleIds) {
    if ((await browser.accessibleIds(page, id, role, name)).includes(id)) return "";
    const ofRole = await browser.accessibleIds(page, id, role);
    return ofRole.includes(id) ? `#${id} is a ${role} of another name` : `#${id} is no ${role}`;
  }
  const seen = await browser.accessible(page, id);
  const named = name === undefined ? seen?.name.trim() !== "" : seen?.name === name;
  return seen?.role === role && named ? "" : `#${id} is ${JSON.stringify(seen)}`;
}
