// WebKit: Debian's WebKitWebDriver, which starts the MiniBrowser of
// libwebkit2gtk-4.1 in automation mode, through the WebDriver client in
// webdriver.mjs. MiniBrowser has no headless mode: it draws on an Xvfb of
// this run's own, at `scale` through GDK_SCALE (whole scales only). A
// session has one page at a time, in its one window: a new page is that
// window, navigated afresh, and the page before it is gone.
import { spawn } from "node:child_process";
import { mkdirSync, writeFileSync } from "node:fs";
import { join } from "node:path";
import { setTimeout as sleep } from "node:timers/promises";

import { FacadePage, routeThroughServer } from "./facade.mjs";
import { descendants } from "./processes.mjs";
import { newSession, startDriver } from "./webdriver.mjs";

export const MINIBROWSER = "/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser";

// WebDriver's characters for the keys Playwright names.
const KEYS = {
  Backspace: "\uE003", Tab: "\uE004", Enter: "\uE007", Shift: "\uE008", Control: "\uE009", Alt: "\uE00A",
  Escape: "\uE00C", Space: " ", PageUp: "\uE00E", PageDown: "\uE00F", End: "\uE010", Home: "\uE011",
  ArrowLeft: "\uE012", ArrowUp: "\uE013", ArrowRight: "\uE014", ArrowDown: "\uE015", Insert: "\uE016",
  Delete: "\uE017", Meta: "\uE03D", Period: ".",
};
for (let n = 1; n <= 12; ++n) KEYS[`F${n}`] = String.fromCharCode(0xe030 + n);
// A letter's key by its place ("KeyC"): WebDriver gives a character the
// place of its key on a US keyboard.
for (let c = 65; c <= 90; ++c) KEYS[`Key${String.fromCharCode(c)}`] = String.fromCharCode(c + 32);
const BUTTONS = { left: 0, middle: 1, right: 2 };
const ELEMENT = "element-6066-11e4-a52e-4f735466cecf";

// An X server on a display it picks itself (-displayfd), so that runs side
// by side never race for one; large enough for the largest window at 3x.
export function startXvfb(binary) {
  const server = spawn(binary, ["-displayfd", "3", "-screen", "0", "4096x3072x24", "-nolisten", "tcp"],
    { stdio: ["ignore", "ignore", "pipe", "pipe"] });
  return new Promise((done, fail) => {
    let said = "";
    server.stderr.on("data", (chunk) => { said += chunk; });
    // Gone with this node, however it ends, as Playwright's and
    // puppeteer's browsers are.
    const kill = () => server.kill();
    process.once("exit", kill);
    server.stdio[3].on("data", (chunk) => {
      done({ display: `:${String(chunk).trim()}`, stop: () => { process.off("exit", kill); kill(); } });
    });
    server.once("exit", (code) => fail(new Error(`Xvfb ended with ${code}: ${said}`)));
  });
}

class WebKitPage extends FacadePage {
  constructor(run, browser) {
    super(run);
    this.browser = browser;
    this.session = browser.session;
    this.scripts = [];
  }

  // `fn` runs in the page as an async script: its value, or its error
  // thrown here.
  async evaluate(fn, arg) {
    const source = typeof fn === "function" ? fn.toString() : `() => (${fn})`;
    const script = `const done = arguments[arguments.length - 1];
      Promise.resolve(arguments[0]).then((arg) => (${source})(arg)).then(
        (value) => done({ value: value === undefined ? null : value }),
        (error) => done({ error: String(error && error.message || error) }));`;
    const answer = await this.session.call("POST", "/execute/async", { script, args: [arg ?? null] });
    if (answer === null || answer === undefined) throw new Error("the page was left before the script answered");
    if ("error" in answer) throw new Error(answer.error);
    return answer.value;
  }

  // WebKitGTK's driver answers a navigation once the document is parsed,
  // before the deferred scripts (the page's modules) have run, and even
  // under load: the event `waitUntil` names is waited for here, as
  // Playwright does.
  async gotoUrl(url, waitUntil) {
    await this.session.call("POST", "/url", { url });
    // A document loaded is complete (about:blank has no navigation entry).
    await this.waitForFunction((early) => document.readyState === "complete" ||
      (early && performance.getEntriesByType("navigation")[0]?.domContentLoadedEventEnd > 0),
    waitUntil === "domcontentloaded");
  }

  actions(source) {
    return this.session.call("POST", "/actions", { actions: [source] });
  }

  keyAction(type, key) {
    return this.actions({ type: "key", id: "keyboard", actions: [{ type, value: KEYS[key] ?? key }] });
  }

  keyDown(key) {
    return this.keyAction("keyDown", key);
  }

  keyUp(key) {
    return this.keyAction("keyUp", key);
  }

  pointerAction(action, pointerType = "mouse") {
    return this.actions({ type: "pointer", id: pointerType, parameters: { pointerType }, actions: [action] });
  }

  pointer(x, y) {
    return this.pointerAction({ type: "pointerMove", x: Math.round(x), y: Math.round(y), origin: "viewport", duration: 0 });
  }

  pointerButton(button, down) {
    return this.pointerAction({ type: down ? "pointerDown" : "pointerUp", button: BUTTONS[button] });
  }

  async screenshotPng() {
    return Buffer.from(await this.session.call("GET", "/screenshot"), "base64");
  }

  resizeViewport(width, height) {
    return this.browser.resize(width, height);
  }

  async uploadFile(selector, path) {
    const element = await this.session.call("POST", "/element", { using: "css selector", value: selector });
    await this.session.call("POST", `/element/${element[ELEMENT]}/value`, { text: path });
  }

  // Before the page's own scripts: the test server puts it in the HTML.
  async addInitScript(fn) {
    this.scripts.push(this.run.server.inject(`(${fn})();`));
  }

  // The role and name WebKit's accessibility gives the element of `id`
  // (WebDriver's Get Computed Role and Label).
  async accessible(id) {
    const element = await this.session.call("POST", "/element", { using: "css selector", value: `#${id}` });
    const path = `/element/${element[ELEMENT]}`;
    return { role: await this.session.call("GET", `${path}/computedrole`),
             name: await this.session.call("GET", `${path}/computedlabel`) };
  }

  async closePage() {
    for (const remove of this.scripts.splice(0)) remove();
    await this.session.call("POST", "/url", { url: "about:blank" });
    this.browser.open = null;
  }
}

export async function launch({ scale, viewport, settings = {}, run, profile }) {
  if (!Number.isInteger(scale)) throw new Error(`WebKitGTK under Xvfb takes whole scales only, not ${scale}`);
  const xvfb = await startXvfb(process.env.TEXTMODE_XVFB ?? "/usr/bin/Xvfb");
  const env = { ...process.env, DISPLAY: xvfb.display, GDK_BACKEND: "x11", GDK_SCALE: String(scale) };
  delete env.WAYLAND_DISPLAY;
  // Less motion is GTK's setting of no animations, which WebKitGTK reads
  // as prefers-reduced-motion: in a settings file of this run's own.
  if (settings.forcedColors) throw new Error("WebKitGTK has no forced colours");
  if (settings.reducedMotion === "reduce") {
    const config = join(profile, "config");
    mkdirSync(join(config, "gtk-3.0"), { recursive: true });
    writeFileSync(join(config, "gtk-3.0", "settings.ini"), "[Settings]\ngtk-enable-animations=false\n");
    env.XDG_CONFIG_HOME = config;
  }
  let driver;
  try {
    driver = await startDriver(process.env.TEXTMODE_WEBKIT_DRIVER ?? "/usr/bin/WebKitWebDriver", env);
    const session = await newSession(driver.url, {
      "webkitgtk:browserOptions": {
        binary: process.env.TEXTMODE_MINIBROWSER ?? MINIBROWSER,
        args: ["--automation", "--javascript-can-access-clipboard=true"],
      },
    });
    const browser = {
      session,
      open: null,
      chrome: null,
      // The window is the viewport and MiniBrowser's bar above it.
      async resize(width, height) {
        if (!this.chrome) {
          await session.call("POST", "/window/rect", { width, height });
          const [outer, inner] = await this.open.evaluate(() => [[outerWidth, outerHeight], [innerWidth, innerHeight]]);
          this.chrome = { width: outer[0] - inner[0], height: outer[1] - inner[1] };
        }
        await session.call("POST", "/window/rect", { width: width + this.chrome.width, height: height + this.chrome.height });
        const end = Date.now() + 5000;
        while (Date.now() < end) {
          const [w, h] = await this.open.evaluate(() => [innerWidth, innerHeight]);
          if (w === width && h === height) return;
          await sleep(20);
        }
        throw new Error(`WebKit's viewport is not ${width} x ${height}`);
      },
    };
    return {
      context: {
        async newPage() {
          browser.open = new WebKitPage(run, browser);
          await browser.resize(viewport.width, viewport.height);
          return browser.open;
        },
        route: routeThroughServer(run),
        on() {},  // classic WebDriver reports no requests
        off() {},
        async grantPermissions() {},  // the clipboard's, by MiniBrowser's setting
      },
      screenshot: (page) => page.screenshotPng(),
      // Only the viewport: the scale is the browser's since its start.
      async emulateWindow(page, { width, height, scale }) {
        if (scale !== run.scale) throw new Error(`WebKit runs at ${run.scale}x, not ${scale}x`);
        await page.resizeViewport(width, height);
      },
      tap: () => { throw new Error("WebKitGTK's WebDriver takes no touch pointer"); },
      accessible: (page, id) => page.accessible(id),
      // The web processes under the driver's MiniBrowser, one of which
      // renders the page.
      pageProcesses: async () => descendants(driver.process.pid, (name) => name.startsWith("WebKitWebProces")),
      async close() {
        await session.end().catch(() => {});
        await driver.stop();
        xvfb.stop();
      },
    };
  } catch (error) {
    await driver?.stop();
    xvfb.stop();
    throw error;
  }
}
