// The part of Playwright's page the browser tests use, on top of a few
// primitives each engine without Playwright gives (evaluate, keys, pointer,
// screenshot, viewport, files): the tests are written once, against
// Playwright's names, and run in every engine.
import { setTimeout as sleep } from "node:timers/promises";

import { decodePng, encodePng } from "../png.mjs";

// "Shift+F2" as the keys held, in order, and the one pressed.
export function splitKeys(combination) {
  const parts = combination === "+" ? ["+"] : combination.split("+");
  return { held: parts.slice(0, -1), key: parts.at(-1) };
}

// `pattern` of page.route(): a glob of "**" and "*" against the whole URL.
function globMatcher(pattern) {
  const source = pattern.replace(/[.+?^${}()|[\]\\]/g, "\\$&").replace(/\*\*|\*/g, (s) => (s === "**" ? ".*" : "[^/]*"));
  const regex = new RegExp(`^${source}$`);
  return (url) => regex.test(url);
}

// Subclasses give: evaluate(fn, arg), gotoUrl(url, waitUntil), keyDown(key),
// keyUp(key), pointer(x, y, steps), pointerButton(button, down),
// screenshotPng() (the whole viewport in device pixels), resizeViewport(w, h),
// uploadFile(selector, path), closePage(), and `run` (for routes and
// scripts the server injects).
// Playwright's context.route(match, handler), `match` taking a URL, for a
// run's pages: the test server holds the requests.
export function routeThroughServer(run) {
  return async (match, handler) => run.server.intercept((path) => match(new URL(path, run.url)), handler);
}

export class FacadePage {
  constructor(run) {
    this.run = run;
    this.routes = [];
    this.listeners = new Map();
    this.mousePosition = { x: 0, y: 0 };
    // Requests of the tests' own, beside the page's, as Playwright's
    // page.request: node's fetch.
    this.request = {
      async get(url) {
        const response = await fetch(url);
        await response.arrayBuffer();
        return { status: () => response.status, headers: () => Object.fromEntries(response.headers) };
      },
    };
    const page = this;
    this.keyboard = {
      async press(combination, options = {}) {
        const { held, key } = splitKeys(combination);
        for (const h of held) await page.keyDown(h);
        await page.keyDown(key);
        if (options.delay) await sleep(options.delay);
        await page.keyUp(key);
        for (const h of held.reverse()) await page.keyUp(h);
      },
      down: (key) => page.keyDown(key),
      up: (key) => page.keyUp(key),
      async type(text) {
        for (const character of text) await this.press(character);
      },
      insertText: (text) => page.evaluate((text) => document.execCommand("insertText", false, text), text),
    };
    this.mouse = {
      async move(x, y, { steps = 1 } = {}) {
        const from = page.mousePosition;
        for (let i = 1; i <= steps; ++i) {
          await page.pointer(from.x + ((x - from.x) * i) / steps, from.y + ((y - from.y) * i) / steps);
        }
        page.mousePosition = { x, y };
      },
      down: ({ button = "left" } = {}) => page.pointerButton(button, true),
      up: ({ button = "left" } = {}) => page.pointerButton(button, false),
      async click(x, y, { button = "left" } = {}) {
        await this.move(x, y);
        await this.down({ button });
        await this.up({ button });
      },
    };
  }

  // A finger's tap, where the engine's driver has touch.
  get touchscreen() {
    return { tap: (x, y) => this.run.browser.tap(this, x, y) };
  }

  on(event, listener) {
    if (!this.listeners.has(event)) this.listeners.set(event, []);
    this.listeners.get(event).push(listener);
  }

  emit(event, value) {
    for (const listener of this.listeners.get(event) ?? []) listener(value);
  }

  async goto(url, { waitUntil = "load" } = {}) {
    await this.gotoUrl(url, waitUntil);
  }

  $eval(selector, fn, arg) {
    return this.evaluate(
      async ([selector, source, arg]) => {
        const element = document.querySelector(selector);
        if (!element) throw new Error(`no element matches ${selector}`);
        return (0, eval)(`(${source})`)(element, arg);
      },
      [selector, fn.toString(), arg],
    );
  }

  $$eval(selector, fn, arg) {
    return this.evaluate(
      async ([selector, source, arg]) => (0, eval)(`(${source})`)([...document.querySelectorAll(selector)], arg),
      [selector, fn.toString(), arg],
    );
  }

  // Polls `fn` until it returns something truthy, as Playwright's does
  // (its own timer in the page would stop while the page is busy anyway).
  async waitForFunction(fn, arg, { timeout = 30000, polling = 20 } = {}) {
    const end = Date.now() + timeout;
    for (;;) {
      const value = await this.evaluate(fn, arg).catch((error) => {
        // A navigation under way destroys the context the script ran in.
        if (Date.now() >= end) throw error;
        return undefined;
      });
      if (value) return value;
      if (Date.now() >= end) throw new Error(`waitForFunction timed out after ${timeout} ms: ${fn}`);
      await sleep(polling);
    }
  }

  waitForSelector(selector, { state = "visible", timeout = 30000 } = {}) {
    return this.waitForFunction(
      ([selector, state]) => {
        const element = document.querySelector(selector);
        const visible = Boolean(element?.checkVisibility?.() && element.getClientRects().length > 0);
        return { attached: Boolean(element), detached: !element, visible, hidden: !visible }[state];
      },
      [selector, state],
      { timeout },
    );
  }

  waitForTimeout(ms) {
    return sleep(ms);
  }

  locator(selector) {
    return {
      boundingBox: () => this.$eval(selector, (element) => {
        const { x, y, width, height } = element.getBoundingClientRect();
        return { x, y, width, height };
      }),
    };
  }

  async click(selector) {
    await this.waitForSelector(selector);
    const box = await this.locator(selector).boundingBox();
    await this.mouse.click(box.x + box.width / 2, box.y + box.height / 2);
  }

  isVisible(selector) {
    return this.evaluate((selector) => {
      const element = document.querySelector(selector);
      return Boolean(element?.checkVisibility?.() && element.getClientRects().length > 0);
    }, selector);
  }

  textContent(selector) {
    return this.$eval(selector, (element) => element.textContent);
  }

  inputValue(selector) {
    return this.$eval(selector, (element) => element.value);
  }

  // As a person's choice in the list: the value set, then input and change.
  selectOption(selector, value) {
    return this.$eval(selector, (element, value) => {
      element.value = value;
      if (element.value !== value) throw new Error(`no option ${value}`);
      element.dispatchEvent(new Event("input", { bubbles: true }));
      element.dispatchEvent(new Event("change", { bubbles: true }));
      return [value];
    }, value);
  }

  setInputFiles(selector, path) {
    return this.uploadFile(selector, path);
  }

  setViewportSize({ width, height }) {
    return this.resizeViewport(width, height);
  }

  // The viewport in device pixels, or `clip` of it (CSS pixels, cut on
  // whole device pixels), as a PNG.
  async screenshot({ clip } = {}) {
    const png = await this.screenshotPng();
    if (!clip) return png;
    const image = decodePng(png);
    const scale = this.run.scale;
    const [x0, y0] = [Math.round(clip.x * scale), Math.round(clip.y * scale)];
    const width = Math.round((clip.x + clip.width) * scale) - x0;
    const height = Math.round((clip.y + clip.height) * scale) - y0;
    return encodePng(width, height, (x, y) => image.pixel(x0 + x, y0 + y));
  }

  // Requests from the page for a URL matching `pattern` wait for `handler`,
  // which answers with route.abort(), route.continue() or
  // route.fulfill({ contentType, body }). The test server
  // holds them: engines without Playwright have no interception of their own
  // that works alike.
  async route(pattern, handler) {
    const matches = globMatcher(pattern);
    const remove = this.run.server.intercept((url) => matches(`${this.run.url}${url}`), handler);
    this.routes.push(remove);
  }

  async close() {
    for (const remove of this.routes.splice(0)) remove();
    await this.closePage();
  }
}
