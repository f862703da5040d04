// The first page as a person's browser draws it: the browser started on the
// page's address with no driver attached (a driver's own work on each
// request, WebDriver BiDi's in Firefox above all, is in the other figures).
// The page reports its own timing through a script the server puts in it,
// then loads itself again, so each figure after the browser's cold start is
// a page load of a warm browser with nothing cached (the server answers
// no-store).
import { spawn } from "node:child_process";
import { mkdtempSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";

import { MINIBROWSER, startXvfb } from "../tests/web/engines/webkit.mjs";
import { serve } from "../tests/web/static_server.mjs";

const LOADS = 8;

// In the page, before its own scripts: the time of its first presentation
// and of the document's load, on the page's clock (from the navigation's
// start), sent as a request the server answers with nothing.
function probe(loads) {
  let sent = false;
  new MutationObserver((changes) => {
    if (sent || !changes.some((c) => c.target.id === "screen" && Number(c.target.dataset.frames) > 0)) return;
    sent = true;
    const drawn = performance.now();
    setTimeout(async () => {
      const loaded = performance.getEntriesByType("navigation")[0].domContentLoadedEventEnd;
      await fetch(`/__first-page?drawn=${drawn}&loaded=${loaded}`);
      const done = Number(sessionStorage.getItem("loads") ?? 0) + 1;
      sessionStorage.setItem("loads", done);
      if (done <= loads) setTimeout(() => location.reload(), 200);
    }, 50);
  }).observe(document, { subtree: true, attributes: true, attributeFilter: ["data-frames"] });
}

// [binary, arguments, environment] of `engine` on `url`, its files in
// `profile`; WebKit's MiniBrowser on `display`.
function browserCommand(engine, url, profile, display) {
  const root = process.getuid?.() === 0;
  const env = { ...process.env, HOME: profile };
  if (engine === "chromium") {
    return [process.env.TEXTMODE_CHROMIUM ?? "/usr/bin/chromium",
            ["--headless=new", ...(root ? ["--no-sandbox"] : []), `--user-data-dir=${profile}`,
             "--no-first-run", "--no-default-browser-check", url], env];
  }
  if (engine === "firefox") {
    return [process.env.TEXTMODE_FIREFOX ?? "/usr/bin/firefox-esr",
            ["--headless", "--no-remote", "--profile", profile, url], env];
  }
  return [process.env.TEXTMODE_MINIBROWSER ?? MINIBROWSER, [url],
          { ...env, DISPLAY: display, GDK_BACKEND: "x11", XDG_CONFIG_HOME: profile, XDG_CACHE_HOME: profile,
            XDG_DATA_HOME: profile }];
}

// { drawn, loaded }: medians of LOADS loads, in ms.
export async function driverlessFirstPage(build, engine, query) {
  const profile = mkdtempSync(join(tmpdir(), "textmode-bench-"));
  const server = await serve([{ prefix: "/", dir: build }]);
  const times = [];
  let child = null;
  const xvfb = engine === "webkit" ? await startXvfb(process.env.TEXTMODE_XVFB ?? "/usr/bin/Xvfb") : null;
  try {
    const [binary, args, env] = browserCommand(engine, `${server.url}/index.html?${query}`, profile, xvfb?.display);
    const all = new Promise((done) => {
      server.intercept((path) => {
        if (!path.startsWith("/__first-page?")) return false;
        const q = new URLSearchParams(path.slice(path.indexOf("?") + 1));
        times.push({ drawn: Number(q.get("drawn")), loaded: Number(q.get("loaded")) });
        if (times.length === LOADS + 1) done();
        return true;
      }, (route) => route.fulfill({ status: 204 }));
    });
    server.inject(`(${probe})(${LOADS});`);
    // The browser's own files in the profile, never the user's home.
    child = spawn(binary, args, { stdio: "ignore", env });
    const timeout = new Promise((_, fail) => setTimeout(() => fail(new Error(`${engine} gave no first page`)), 60000));
    await Promise.race([all, timeout]);
  } finally {
    child?.kill("SIGKILL");
    xvfb?.stop();
    await server.close();
    await new Promise((later) => setTimeout(later, 300));
    rmSync(profile, { recursive: true, force: true });
  }
  // The first is the browser's cold start.
  const warm = times.slice(1);
  const median = (field) => warm.map((t) => t[field]).sort((a, b) => a - b)[Math.floor(warm.length / 2)];
  return { drawn: median("drawn"), loaded: median("loaded") };
}
