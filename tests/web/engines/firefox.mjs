// Firefox (Debian's firefox-esr) through puppeteer-core over WebDriver BiDi,
// which Firefox speaks itself: no driver between them. Playwright drives
// only a Firefox patched for it.
import { FacadePage, routeThroughServer } from "./facade.mjs";
import { descendants } from "./processes.mjs";

// Playwright's names of keys that puppeteer's differ from.
const KEYS = { Space: " ", Enter: "\uE006" };

class FirefoxPage extends FacadePage {
  constructor(run, page) {
    super(run);
    this.page = page;
    page.on("pageerror", (error) => this.emit("pageerror", error));
    // As Playwright, no data: URL counts as a request.
    page.on("request", (request) => {
      if (!request.url().startsWith("data:")) this.emit("request", { url: () => request.url() });
    });
    page.on("response", (response) => {
      if (!response.url().startsWith("data:")) {
        this.emit("response", { url: () => response.url(), status: () => response.status() });
      }
    });
    // The console's text as Firefox words it, an Error's message among
    // it: puppeteer's own message names an Error argument by its type only.
    page.mainFrame().browsingContext.on("log", ({ entry }) => {
      if (entry.type === "console") this.emit("console", { text: () => entry.text ?? "" });
    });
  }

  evaluate(fn, arg) {
    return this.page.evaluate(fn, arg);
  }

  async gotoUrl(url, waitUntil) {
    await this.page.goto(url, { waitUntil: waitUntil === "domcontentloaded" ? "domcontentloaded" : "load" });
  }

  keyDown(key) {
    return this.page.keyboard.down(KEYS[key] ?? key);
  }

  keyUp(key) {
    return this.page.keyboard.up(KEYS[key] ?? key);
  }

  pointer(x, y) {
    return this.page.mouse.move(x, y);
  }

  pointerButton(button, down) {
    return down ? this.page.mouse.down({ button }) : this.page.mouse.up({ button });
  }

  async screenshotPng() {
    return Buffer.from(await this.page.screenshot({ type: "png" }));
  }

  resizeViewport(width, height) {
    return this.page.setViewport({ width, height });
  }

  async uploadFile(selector, path) {
    const input = await this.page.waitForSelector(selector);
    await input.uploadFile(path);
  }

  addInitScript(fn) {
    return this.page.evaluateOnNewDocument(fn);
  }

  tap(x, y) {
    return this.page.touchscreen.tap(x, y);
  }

  async longPress(x, y, ms) {
    const touch = await this.page.touchscreen.touchStart(x, y);
    await new Promise((done) => setTimeout(done, ms));
    await touch.end();
  }

  // The ids of the elements Firefox's accessibility gives `role` (and
  // `name`, when given), of the element of `id` and those under it: BiDi
  // finds elements by role and name, and tells no element's own. From the
  // element, not the document: a search of the whole screen's cells takes
  // seconds.
  async accessibleIds(id, role, name) {
    const element = await this.page.$(`#${id}`);
    if (!element) return [];
    try {
      const value = name === undefined ? { role } : { role, name };
      const nodes = await this.page.mainFrame().browsingContext.locateNodes(
        { type: "accessibility", value }, [{ sharedId: element.remoteValue().sharedId }]);
      return nodes.map((node) => node.value?.attributes?.id).filter(Boolean);
    } finally {
      await element.dispose();
    }
  }

  closePage() {
    return this.page.close();
  }
}

// `scale` device pixels to a CSS pixel: Firefox's own setting of it, which
// headless Firefox honours for its screenshots too.
// A `device` with touch (harness.mjs's PHONE) is a desktop Firefox whose
// one pointer is a coarse one with touch events, in a window of the
// device's size at its scale: no phone's browser, but the page sees what a
// phone's shows it.
export async function launch({ require, profile, scale, viewport, device = {}, settings = {}, run }) {
  if (device.deviceScaleFactor) scale = run.scale = device.deviceScaleFactor;
  const touch = device.hasTouch ? {
    "dom.w3c_touch_events.enabled": 1,
    // Coarse, no hover, for (pointer: coarse) and (any-pointer: coarse).
    "ui.primaryPointerCapabilities": 1,
    "ui.allPointerCapabilities": 1,
  } : {};
  const puppeteer = require("puppeteer-core");
  const browser = await puppeteer.launch({
    browser: "firefox",
    executablePath: process.env.TEXTMODE_FIREFOX ?? "/usr/bin/firefox-esr",
    headless: true,
    userDataDir: profile,
    defaultViewport: device.viewport ?? viewport,
    extraPrefsFirefox: {
      "layout.css.devPixelsPerPx": String(scale),
      // navigator.clipboard.readText() without the paste menu a person
      // would click.
      "dom.events.testing.asyncClipboard": true,
      "dom.events.asyncClipboard.readText": true,
      // No spare content process started at odd times: the sum of their
      // memory is what the tests read of a page.
      "dom.ipc.processPrelaunch.enabled": false,
      // performance.now() to the microsecond, as Chromium's, not the
      // millisecond: the benchmark's times are under one.
      "privacy.reduceTimerPrecision": false,
      ...touch,
      // A person's settings: less motion, and the colours of their own
      // theme in place of the pages'.
      ...(settings.reducedMotion === "reduce" ? { "ui.prefersReducedMotion": 1 } : {}),
      ...(settings.forcedColors === "active" ? { "browser.display.document_color_use": 2 } : {}),
    },
  });
  const requestListeners = new Set();
  return {
    context: {
      async newPage() {
        const page = new FirefoxPage(run, await browser.newPage());
        page.on("request", (request) => requestListeners.forEach((listener) => listener(request)));
        return page;
      },
      on: (event, listener) => event === "request" && requestListeners.add(listener),
      off: (event, listener) => requestListeners.delete(listener),
      route: routeThroughServer(run),
      async grantPermissions() {},  // the clipboard's, by the settings above
    },
    screenshot: (page) => page.screenshotPng(),
    tap: (page, x, y) => page.tap(x, y),
    longPress: (page, x, y, ms) => page.longPress(x, y, ms),
    // The viewport and its device pixel ratio (BiDi's
    // browsingContext.setViewport); a desktop window all the same.
    emulateWindow: (page, { width, height, scale }) => page.page.setViewport({ width, height, deviceScaleFactor: scale }),
    accessibleIds: (page, id, role, name) => page.accessibleIds(id, role, name),
    // Firefox's content processes ("Web Content", "Isolated Web Content"),
    // one of which holds the page.
    pageProcesses: async () => descendants(browser.process().pid, (name) => /^(Web Content|Isolated Web)/.test(name)),
    close: () => browser.close(),
  };
}
