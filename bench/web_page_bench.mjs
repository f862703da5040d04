// The page in Chromium, Firefox and WebKit, side by side: time from
// navigation to the first page drawn (under the tests' drivers, and in the
// browser with no driver attached), from picking a 1 GiB file to its
// first page, from a key to the next page drawn (median and 90th
// percentile of 60 keys), the CPU of the processes that render the page in
// 5 s of waiting (in Chromium also its wake-ups, from a DevTools trace, and
// its main thread's time by the protocol's metrics), and the bytes a
// browser fetches for the page and one program, raw and gzipped. Prints a
// table; asserts nothing.
//
//   node bench/web_page_bench.mjs [BUILD-WEB] [ENGINE...]
//
// BUILD-WEB (default: build-web) is a web build with its tests configured
// (cmake --preset web and a build), whose npm ci brought the drivers;
// ENGINE is chromium, firefox or webkit (default: all three). Each engine
// is measured in a node of its own, one after the other, so that none
// slows another.
import { spawnSync } from "node:child_process";
import { readFileSync, rmSync, truncateSync } from "node:fs";
import { dirname, join, resolve } from "node:path";
import { fileURLToPath } from "node:url";
import { gzipSync } from "node:zlib";

const source = resolve(dirname(fileURLToPath(import.meta.url)), "..");
const ENGINES = ["chromium", "firefox", "webkit"];
const KEYS = 60;
const IDLE_MS = 5000;
const RUNS = 5;
const args = process.argv.slice(2);
const build = args[0] && !ENGINES.includes(args[0]) ? args.shift() : join(source, "build-web");
const asked = args.length > 0 ? args : ENGINES;

// The engines, each in a node of its own (the harness takes its engine from
// TEXTMODE_BROWSER), which prints its figures as one line of JSON.
if (!process.env.TEXTMODE_BENCH_CHILD) {
  const results = {};
  for (const engine of asked) {
    console.error(`measuring ${engine}...`);
    const child = spawnSync(process.execPath, [fileURLToPath(import.meta.url), build], {
      env: { ...process.env, TEXTMODE_BROWSER: engine, TEXTMODE_BENCH_CHILD: "1" },
      encoding: "utf8", stdio: ["ignore", "pipe", "inherit"], maxBuffer: 1 << 24,
    });
    const line = child.stdout.split("\n").find((l) => l.startsWith("{"));
    if (child.status !== 0 || !line) throw new Error(`the ${engine} measurement ended with ${child.status}`);
    results[engine] = JSON.parse(line);
  }
  printTable(results);
  process.exit(0);
}

const { useWebBuild } = await import(join(source, "tests/web/build_places.mjs"));
useWebBuild(build);
const { engine, numberedLines, pageProcesses, start, trace, waitForRow } =
  await import(join(source, "tests/web/harness.mjs"));
const { driverlessFirstPage } = await import(join(source, "bench/driverless_first_page.mjs"));

function percentile(values, p) {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.min(sorted.length - 1, Math.floor((p / 100) * sorted.length))];
}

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

function cpuTicks(pids) {
  return pids.reduce((sum, pid) => sum + processTicks(pid), 0);
}

function processTicks(pid) {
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

// What 5 s of waiting costs: the CPU ticks of the processes that render
// the page; in Chromium, its main thread time by the protocol's metrics and
// its tasks in a trace, and the ticks in 5 s more with no trace, which
// costs a page that draws in proportion to what it draws.
async function idle(run, query, ready) {
  const page = await run.context.newPage();
  await page.goto(query ? `${run.url}/index.html?${query}` : "about:blank");
  if (ready) await ready(page);
  await page.waitForTimeout(500);
  const pids = await pageProcesses(page);
  // An engine may go on working for a while after the page is up (WebKit's
  // web process stays busy for some 6 s after a program's first page,
  // whatever the page then does): the waiting measured is what follows,
  // once half a second passes at no more than a tick.
  for (const end = Date.now() + 20000; Date.now() < end;) {
    const before = cpuTicks(pids);
    await page.waitForTimeout(500);
    if (cpuTicks(pids) - before <= 1) break;
  }
  if (engine !== "chromium") {
    const before = cpuTicks(pids);
    await page.waitForTimeout(IDLE_MS);
    const ticks = cpuTicks(pids) - before;
    await page.close();
    return { ticks };
  }
  const client = await run.context.newCDPSession(page);
  await client.send("Performance.enable");
  const metric = async () => Object.fromEntries((await client.send("Performance.getMetrics")).metrics
    .map((m) => [m.name, m.value]));
  const ticksBefore = cpuTicks(pids);
  const before = await metric();
  const traced = await traceIdle(page);
  const after = await metric();
  const tracedTicks = cpuTicks(pids) - ticksBefore;
  const untracedBefore = cpuTicks(pids);
  await page.waitForTimeout(IDLE_MS);
  const ticks = cpuTicks(pids) - untracedBefore;
  await page.close();
  return {
    ticks,
    tracedTicks,
    taskMs: (after.TaskDuration - before.TaskDuration) * 1000,
    scriptMs: (after.ScriptDuration - before.ScriptDuration) * 1000,
    ...traced,
  };
}

// The files the page fetched for filepager on the sample, as the server
// answered them, by their sizes on disk, raw and gzipped at the best level.
async function fetched() {
  const run = await start();
  try {
    const page = await run.context.newPage();
    await page.goto(`${run.url}/index.html?program=filepager&file=samples/harbour.txt`);
    await page.waitForFunction(() => Number(document.querySelector("#screen").dataset.frames) > 0);
    await page.waitForTimeout(300);
    await page.close();
    const sizes = {};
    for (const path of run.server.paths()) {
      const bytes = readFileSync(join(process.env.TEXTMODE_WEB_PAGE, path));
      sizes[path] = { raw: bytes.length, gzip: gzipSync(bytes, { level: 9 }).length };
    }
    return sizes;
  } finally {
    await run.close();
  }
}

const figures = {};
const run = await start();
try {
  const loads = await firstPage(run, "program=filepager&file=samples/harbour.txt");
  const median = (field) => percentile(loads.map((l) => l[field]), 50);
  Object.assign(figures, {
    firstLoad: loads[0].drawn, medianLoad: median("drawn"),
    script: median("script"), loaded: median("loaded"), wasm: median("wasm"),
  });
  run.file("empty.html", "<!doctype html><title>empty</title>");
  const empty = [];
  for (let i = 0; i < RUNS; ++i) {
    const page = await run.context.newPage();
    await page.goto(`${run.url}/files/empty.html`);
    empty.push(await page.evaluate(() => performance.getEntriesByType("navigation")[0].domContentLoadedEventEnd));
    await page.close();
  }
  figures.emptyLoad = percentile(empty, 50);
  figures.pickedSmall = await pickedFirstPage(run, 4096);
  figures.pickedLarge = await pickedFirstPage(run, 1024 ** 3);
  const keys = await keyToPage(run);
  Object.assign(figures, { keys: keys.length, keyMedian: percentile(keys, 50), keyP90: percentile(keys, 90) });

  run.file("idle.txt", numberedLines(100));
  figures.idle = {};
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
    figures.idle[name] = await idle(run, query, ready);
  }
} finally {
  await run.close();
}
figures.driverless = await driverlessFirstPage(build, engine, "program=filepager&file=samples/harbour.txt");
figures.fetched = await fetched();
console.log(JSON.stringify(figures));

// The figures of each engine, a column each.
function printTable(results) {
  const engines = Object.keys(results);
  const rows = [];
  const row = (label, value) => rows.push([label, ...engines.map((e) => {
    const v = value(results[e]);
    return v === undefined || v === null || Number.isNaN(v) ? "-" : typeof v === "number" ? v.toFixed(2) : String(v);
  })]);
  row("navigation to first page drawn, first load (ms)", (r) => r.firstLoad);
  row(`  median of ${RUNS} loads (ms; goal: within 100)`, (r) => r.medianLoad);
  row("  on the way: textmode.js fetched (ms)", (r) => r.script);
  row("  document loaded (ms)", (r) => r.loaded);
  row("  filepager.wasm fetched (ms)", (r) => r.wasm);
  row("  the browser with no driver attached, median of 8 loads (ms)", (r) => r.driverless?.drawn);
  row("    its document loaded (ms)", (r) => r.driverless?.loaded);
  row("  an empty page of the same server (ms)", (r) => r.emptyLoad);
  row("4 KiB file picked to first page (ms)", (r) => r.pickedSmall);
  row("1 GiB file picked to first page (ms; goal: under 1000)", (r) => r.pickedLarge);
  row(`key to next page drawn, median of ${KEYS} (ms; goal: under 2)`, (r) => r.keyMedian);
  row("  90th percentile (ms)", (r) => r.keyP90);
  const tick = 100;  // USER_HZ on Linux
  for (const name of Object.keys(results[engines[0]].idle)) {
    row(`${IDLE_MS / 1000} s of waiting, ${name}: CPU of what renders it (ms)`,
        (r) => (r.idle[name].ticks * 1000) / tick);
    row("  main thread busy, by the DevTools metrics (ms)", (r) => r.idle[name].taskMs);
    row("  tasks run (main thread, compositor) in a trace", (r) => r.idle[name].all === undefined ? undefined
      : `${r.idle[name].all} (${r.idle[name].main}, ${r.idle[name].compositor})`);
    row("  timers fired, animation frames, frames drawn", (r) => r.idle[name].timers === undefined ? undefined
      : `${r.idle[name].timers}, ${r.idle[name].frames}, ${r.idle[name].drawn}`);
  }
  const widths = rows[0].map((_, i) => Math.max(...rows.map((r) => r[i].length), i === 0 ? 0 : engines[i - 1].length));
  const line = (cells) => cells.map((c, i) => (i === 0 ? c.padEnd(widths[0]) : c.padStart(widths[i]))).join("  ");
  console.log(line(["", ...engines]));
  for (const r of rows) console.log(line(r));
  console.log("  (goal while waiting: no wake-ups; '-' where the engine's driver gives no such figure)");
  let raw = 0;
  let gzip = 0;
  const sizes = results[engines[0]].fetched;
  for (const path of Object.keys(sizes).sort()) {
    console.log(`  ${path}: ${sizes[path].raw} bytes, ${sizes[path].gzip} gzipped`);
    raw += sizes[path].raw;
    gzip += sizes[path].gzip;
  }
  console.log(`fetched for the page and filepager on the sample (${engines[0]}): ${raw} bytes, ${gzip} gzipped ` +
    `(${(gzip / 1024).toFixed(1)} KiB; goal: at most 64 KiB gzipped)`);
}
