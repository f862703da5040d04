// What the page says to a person: what the chosen program does and how to
// stop it, before a run; a name that is no program, plainly, and never in
// the list; how a run failed in plain words, the browser's own only in its
// console; an empty status while a program runs, however it was started;
// and an icon of the page's own.
import assert from "node:assert/strict";
import { after, before, test } from "node:test";

import { needs, numberedLines, open, openPager, start, waitForEnd } from "./harness.mjs";

let run;
before(async () => { run = await start(); });
after(async () => { await run?.close(); });

const PROGRAMS = ["filepager", "screendemo", "mousedemo"];
const listed = (page) => page.$$eval("#program option", (options) => options.map((o) => o.value));
const status = (page) => page.$eval("#status", (s) => ({ text: s.textContent, code: s.dataset.status ?? null }));

test("before a run, the line under the controls says what the chosen program does and how to stop it", async () => {
  const page = await run.context.newPage();
  await page.goto(`${run.url}/index.html`);
  await page.waitForSelector("#screen:not([hidden])");
  const said = new Set();
  // The list in an order that changes each line, then back to the first.
  for (const name of ["filepager", "mousedemo", "screendemo", "filepager"]) {
    if ((await page.inputValue("#program")) !== name) await page.selectOption("#program", name);
    const about = await page.$eval("#about", (p) => ({ text: p.textContent, shown: p.checkVisibility() }));
    assert.ok(about.shown, `no line about ${name} is shown`);
    assert.match(about.text, new RegExp(`^${name} `), `the line is not about ${name}`);
    assert.match(about.text, /key/, `the line about ${name} names no key`);
    assert.match(about.text, /Ctrl-C stops it|Ctrl-C too/, `the line about ${name} says not how to stop it`);
    said.add(about.text);
  }
  assert.equal(said.size, 3, "two programs share a line");
  await page.close();
  // The program the address starts is the one described.
  const started = await open(run, "program=screendemo");
  assert.match(await started.textContent("#about"), /^screendemo /);
  await started.close();
});

test("a name that is no program is said plainly and never joins the list", async () => {
  for (const name of ["nosuch", "Bad Name", "../filepager"]) {
    const shown = await run.context.newPage();
    await shown.goto(`${run.url}/index.html?program=${encodeURIComponent(name)}`);
    await shown.waitForFunction(() => document.querySelector("#status").textContent !== "");
    assert.deepEqual(await status(shown), { text: `no program named ${name}`, code: null }, name);
    assert.deepEqual(await listed(shown), PROGRAMS, `${name} joined the list`);
    // The controls still run the listed programs.
    await shown.click("#run");
    await shown.waitForFunction(() => Number(document.querySelector("#screen").dataset.frames) > 0);
    assert.deepEqual(await status(shown), { text: "", code: null }, `after ${name}, Run`);
    await shown.close();
  }
});

// filepager's module replaced by one that fails as `fault` says, the
// page's status then, and what the browser's console was told.
async function failedRun(fault) {
  const page = await run.context.newPage();
  const told = [];
  page.on("console", (message) => told.push(message.text()));
  await page.route("**/filepager.js", (route) => route.fulfill({
    contentType: "text/javascript",
    body: `export default async (module) => ({ callMain() { ${fault} } });`,
  }));
  await page.goto(`${run.url}/index.html?program=filepager&file=files/x.txt`);
  await page.waitForSelector("#again", { state: "visible" });
  const seen = { ...(await status(page)), told: told.join("\n") };
  await page.close();
  return seen;
}

test("a run that fails says so plainly: the error's own text goes to the console only", async (t) => {
  if (needs("console")) t.diagnostic(`the console not read: ${needs("console")}`);
  const cases = [
    { fault: "module.onAbort('RuntimeError: memory access out of bounds at wasm-function[42]');",
      detail: "memory access out of bounds", says: "filepager stopped before its end, with no status" },
    { fault: "throw new TypeError('Cannot read properties of undefined (reading \\'x\\')');",
      detail: "Cannot read properties", says: "filepager stopped before its end, with no status" },
  ];
  for (const { fault, detail, says } of cases) {
    const seen = await failedRun(fault);
    assert.deepEqual({ text: seen.text, code: seen.code }, { text: says, code: null }, fault);
    if (!needs("console")) assert.ok(seen.told.includes(detail), `the console was not told '${detail}': ${seen.told}`);
  }
  // A module the site does not send, and one that is no module.
  const page = await run.context.newPage();
  await page.route("**/filepager.wasm", (route) => route.fulfill({ contentType: "application/wasm", body: "not code" }));
  await page.goto(`${run.url}/index.html?program=filepager&file=files/x.txt`);
  await page.waitForSelector("#again", { state: "visible" });
  assert.deepEqual(await status(page), { text: "filepager could not be loaded from the site", code: null });
  await page.close();
});

test("the status is empty while a program runs: at its start, after Run again and after Run", async () => {
  const page = await openPager(run, "status.txt", numberedLines(40));
  const starts = [
    ["the address", async () => {}],
    ["Run again", () => page.click("#again")],
    ["Run", () => page.click("#run")],
    ["the sample", () => page.click("#sample")],
  ];
  for (const [how, begin] of starts) {
    await begin();
    await page.waitForFunction(() => Number(document.querySelector("#screen").dataset.frames) > 0 &&
      !document.querySelector("#status").hasAttribute("data-status"));
    assert.deepEqual(await status(page), { text: "", code: null }, `after ${how}`);
    assert.equal(await page.isVisible("#status"), false, `an empty status takes room after ${how}`);
    assert.equal(await page.isVisible("#again"), false, `Run again is offered during the run after ${how}`);
    await page.keyboard.press("Control+c");
    assert.equal((await waitForEnd(page)).status, 130, how);
  }
  await page.close();
});

test("the page has an icon of its own, served beside it", async (t) => {
  if (needs("requests")) t.diagnostic(`not watched for answers not found: ${needs("requests")}`);
  const page = await run.context.newPage();
  const asked = [];
  page.on("response", (response) => asked.push([new URL(response.url()).pathname, response.status()]));
  await page.goto(`${run.url}/index.html`);
  const icon = await page.$eval("link[rel~=icon]", (link) => link.href);
  assert.equal(new URL(icon).origin, run.url, `the icon is ${icon.slice(0, 40)}`);
  const response = await page.request.get(icon);
  assert.equal(response.status(), 200);
  assert.match(response.headers()["content-type"], /^image\/svg\+xml/);
  const size = await page.evaluate(async (address) => {
    const image = new Image();
    image.src = address;
    await image.decode();
    return [image.naturalWidth, image.naturalHeight];
  }, icon);
  assert.ok(size[0] > 0 && size[1] > 0, `the icon decodes as ${size}`);
  if (!needs("requests")) assert.deepEqual(asked.filter(([, code]) => code >= 400), [], "asked for and not found");
  await page.close();
});
