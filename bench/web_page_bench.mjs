// The page in headless Chromium: time from navigation to the first page
// drawn, from picking a 1 GiB file to its first page, from a key to the
// next page drawn (median and 90th percentile of 60 keys), the CPU of the
// page's renderer and its wake-ups in 5 s of waiting (the DevTools
// protocol's metrics and a trace), and the bytes a browser fetches for the
// page and one program, raw and gzipped. Prints figures; asserts nothing.
//
//   node bench/web_page_bench.mjs [BUILD-WEB]     (default: build-web)
//
// BUILD-WEB is a web build with its tests configured (cmake --preset web
// and a build), whose npm ci brought playwright-core.
import { readFileSync, rmSync, truncateSync } from "node:fs";
import { dirname, join, resolve } from "node:path";
import { fileURLToPath } from "node:url";
import { gzipSync } from "node:zlib";

const source = resolve(dirname(fileURLToPath(import.meta.url)), "..");
const { useWebBuild } = await import(join(source, "tests/web/build_places.mjs"));
useWebBuild(process.argv[2] ?? join(source, "build-web"));
const { numberedLines, pageProcess, start, trace, waitForRow } = await import(join(source, "tests/web/harness.mjs"));

const KEYS = 60;
const IDLE_MS = 5000;
const RUNS = 5;

function percentile(values, p) {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.min(sorted.length - 1, Math.floor((p / 100) * sorted.length))];
}
const ms = (v) => `${v.toFixed(2)} ms`;

// Before the page's own script: note when #screen's data-frames first
// changes, and each presentation after a key, on the page's own clock
// (performance.now() counts from the navigation's start).
// A file picked with the chooser counts from its change event.
function watchFrames() {
  window.__bench = { firstFrame: null, keyDown: null, keyToFrame: [], picked: null, pickToFrame: null };
  addEventListener("keydown", () => { window.__bench.keyDown = performance.now(); }, true);
  addEventListener("change", () => { window.__bench.picked = performance.now(); }, true);
  new MutationObserver((changes) => {
    const now = performance.now();
    // A run's start sets the count to 0: only a presentation counts.
    if (!changes.some((c) => c.target.id === "screen" && Number(c.target.dataset.frames) > 0)) return;
    const b = window.__bench;
    if (b.firstFrame === null) b.firstFrame = now;
    if (b.picked !== null) {
      b.pickToFrame = now - b.picked;
      b.picked = null;
    }
    if (b.keyDown !== null) {
      b.keyToFrame.push(now - b.keyDown);
      b.keyDown = null;
    }
  }).observe(document, { subtree: true, attributes: true, attributeFilter: ["data-frames"] });
}

// From picking a file of `size` bytes (lines, then sparse zeros) to its
// first page drawn.
async function pickedFirstPage(run, size) {
  const path = run.file(`picked-${size}.txt`, numberedLines(40));
  truncateSync(path, size);
  const page = await run.context.newPage();
  await page.addInitScript(watchFrames);
  await page.goto(`${run.url}/index.html`);
  await page.setInputFiles("#file", path);
  await page.waitForFunction(() => window.__bench.pickToFrame !== null);
  const time = await page.evaluate(() => window.__bench.pickToFrame);
  await page.close();
  rmSync(path);
  return time;
}

async function firstPage(run, query) {
  const times = [];
  for (let i = 0; i < RUNS; ++i) {
    const page = await run.context.newPage();
    await page.addInitScript(watchFrames);
    await page.goto(`${run.url}/index.html?${query}`);
    await page.waitForFunction(() => window.__bench.firstFrame !== null);
    times.push(await page.evaluate(() => {
      const end = (suffix) => performance.getEntriesByType("resource").find((e) => e.name.endsWith(suffix))?.responseEnd;
      return { drawn: window.__bench.firstFrame, script: end("/textmode.js"), wasm: end(".wasm"),
        loaded: performance.getEntriesByType("navigation")[0].domContentLoadedEventEnd };
    }));
    await page.close();
  }
  return times;
}

async function keyToPage(run) {
  run.file("keys.txt", numberedLines(15 * (KEYS + 2)));
  const page = await run.context.newPage();
  await page.addInitScript(watchFrames);
  await page.goto(`${run.url}/index.html?program=filepager&file=files/keys.txt`);
  await waitForRow(page, 5, "Line 1 ");
  for (let k = 1; k <= KEYS; ++k) {
    await page.keyboard.press("Space");
    await waitForRow(page, 5, ` Line ${15 * k + 1} `);
  }
  const times = await page.evaluate(() => window.__bench.keyToFrame);
  await page.close();
  return times;
}

function cpuTicks(pid) {
  try {
    const stat = readFileSync(`/proc/${pid}/stat`, "latin1");
    const fields = stat.slice(stat.lastIndexOf(")") + 2).split(" ");
    return Number(fields[11]) + Number(fields[12]);  // utime, stime
  } catch {
    return 0;
  }
}

// A trace of the 5 s: the tasks run on the page's renderer, on its main
// thread, its compositor thread, and all its threads (each task run is a
// wake-up of its thread), the page's timers and animation frames, and the
// frames its compositor began and drew (a blink needs one drawn at each
// of its flips, and no more).
async function traceIdle(page) {
  const { events, pid } = await trace(page, ["toplevel", "devtools.timeline", "disabled-by-default-devtools.timeline",
                                             "disabled-by-default-devtools.timeline.frame"],
                                      () => page.waitForTimeout(IDLE_MS));
  const thread = (name) => events.find((e) => e.pid === pid && e.name === "thread_name" && e.args?.name === name)?.tid;
  const main = thread("CrRendererMain");
  const compositor = thread("Compositor");
  const tasks = events.filter((e) => e.pid === pid && e.name === "RunTask" && e.ph === "X");
  // An event that spans time is counted once, at its start.
  const count = (name) => events.filter((e) => e.pid === pid && e.name === name && e.ph !== "E" && e.ph !== "e").length;
  return {
    found: pid !== undefined,
    main: tasks.filter((e) => e.tid === main).length,
    compositor: tasks.filter((e) => e.tid === compositor).length,
    all: tasks.length,
    timers: count("TimerFire"),
    frames: count("FireAnimationFrame"),
    begun: count("BeginFrame"),
    drawn: count("DrawFrame"),
  };
}

// What 5 s of waiting costs: the CPU ticks of the page's renderer, its main
// thread time by the protocol's metrics, and its tasks in a trace; then the
// renderer's ticks in 5 s more with no trace, which costs a page that draws
// in proportion to what it draws.
async function idle(run, query, ready) {
  const page = await run.context.newPage();
  await page.goto(query ? `${run.url}/index.html?${query}` : "about:blank");
  if (ready) await ready(page);
  await page.waitForTimeout(500);
  const client = await run.context.newCDPSession(page);
  await client.send("Performance.enable");
  const metric = async () => Object.fromEntries((await client.send("Performance.getMetrics")).metrics
    .map((m) => [m.name, m.value]));
  const pid = await pageProcess(page);
  const ticksBefore = cpuTicks(pid);
  const before = await metric();
  const traced = await traceIdle(page);
  const after = await metric();
  const ticks = cpuTicks(pid) - ticksBefore;
  const untracedBefore = cpuTicks(pid);
  await page.waitForTimeout(IDLE_MS);
  const untraced = cpuTicks(pid) - untracedBefore;
  await page.close();
  return {
    ticks,
    untraced,
    taskMs: (after.TaskDuration - before.TaskDuration) * 1000,
    scriptMs: (after.ScriptDuration - before.ScriptDuration) * 1000,
    ...traced,
  };
}

// The files the page fetched for filepager on the sample, by their sizes
// on disk, raw and gzipped at the best level.
async function fetched(run) {
  const paths = new Set();
  const page = await run.context.newPage();
  page.on("request", (request) => {
    const url = new URL(request.url());
    if (url.origin === run.url) paths.add(url.pathname);
  });
  await page.goto(`${run.url}/index.html?program=filepager&file=samples/harbour.txt`);
  await page.waitForFunction(() => Number(document.querySelector("#screen").dataset.frames) > 0);
  await page.waitForTimeout(300);
  await page.close();
  const sizes = new Map();
  for (const path of paths) {
    const bytes = readFileSync(join(process.env.TEXTMODE_WEB_PAGE, path));
    sizes.set(path, { raw: bytes.length, gzip: gzipSync(bytes, { level: 9 }).length });
  }
  return sizes;
}

const run = await start();
try {
  const loads = await firstPage(run, "program=filepager&file=samples/harbour.txt");
  const median = (field) => ms(percentile(loads.map((l) => l[field]), 50));
  console.log(`navigation to first page drawn (filepager on the sample), ${RUNS} loads: ` +
    `first ${ms(loads[0].drawn)}, median ${median("drawn")}   (goal: within 100 ms)`);
  console.log(`  medians on the way: textmode.js fetched ${median("script")}, document loaded ` +
    `${median("loaded")}, filepager.wasm fetched ${median("wasm")}`);
  run.file("empty.html", "<!doctype html><title>empty</title>");
  const empty = [];
  for (let i = 0; i < RUNS; ++i) {
    const page = await run.context.newPage();
    await page.goto(`${run.url}/files/empty.html`);
    empty.push(await page.evaluate(() => performance.getEntriesByType("navigation")[0].domContentLoadedEventEnd));
    await page.close();
  }
  console.log(`  (an empty page of the same server, loaded in a new tab: median ${ms(percentile(empty, 50))})`);

  const small = await pickedFirstPage(run, 4096);
  const large = await pickedFirstPage(run, 1024 ** 3);
  console.log(`file picked to its first page drawn: 4 KiB ${ms(small)}, 1 GiB ${ms(large)}   (goal: under a second)`);

  const keys = await keyToPage(run);
  console.log(`key to next page drawn, ${keys.length} keys: median ${ms(percentile(keys, 50))}, ` +
    `90th percentile ${ms(percentile(keys, 90))}   (goal: under 2 ms median)`);

  const tick = 100;  // USER_HZ on Linux
  run.file("idle.txt", numberedLines(100));
  for (const [name, query, ready] of [
    ["filepager waiting for a key", "program=filepager&file=files/idle.txt", (p) => waitForRow(p, 5, "Line 1 ")],
    ["mousedemo waiting", "program=mousedemo", (p) => p.waitForSelector("#screen")],
    // No program of the three blinks a cell: the pager's with one cell
    // given the class a cell with bit 7 has.
    ["filepager with a blinking cell", "program=filepager&file=files/idle.txt", async (p) => {
      await waitForRow(p, 5, "Line 1 ");
      await p.$eval("#screen > .row:nth-child(6)", (row) =>
        [...row.children].find((cell) => cell.textContent === "L").classList.add("blink"));
    }],
    ["an empty tab (for comparison)", null, null],
  ]) {
    const r = await idle(run, query, ready);
    const tasks = r.found
      ? `tasks run ${r.all} (main thread ${r.main}, compositor ${r.compositor}), ` +
        `timers fired ${r.timers}, animation frames ${r.frames}; frames begun ${r.begun}, drawn ${r.drawn}`
      : "the trace named no renderer";
    console.log(`${IDLE_MS / 1000} s of waiting, ${name}: its renderer's CPU ${(r.ticks * 1000) / tick} ms ` +
      `(${(r.untraced * 1000) / tick} ms untraced), ` +
      `main thread busy ${ms(r.taskMs)} (script ${ms(r.scriptMs)}); ${tasks}`);
  }
  console.log("  (goal: no wake-ups while waiting)");

  const sizes = await fetched(run);
  let raw = 0;
  let gzip = 0;
  for (const [path, size] of [...sizes].sort()) {
    console.log(`  ${path}: ${size.raw} bytes, ${size.gzip} gzipped`);
    raw += size.raw;
    gzip += size.gzip;
  }
  console.log(`fetched for the page and filepager on the sample: ${raw} bytes, ${gzip} gzipped ` +
    `(${(gzip / 1024).toFixed(1)} KiB; goal: at most 64 KiB gzipped)`);
} finally {
  await run.close();
}
