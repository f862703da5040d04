// Every scenario of tests/scenarios/scenarios.txt in the page: keys pressed,
// the mouse at a cell's centre, the program's lines read from the output
// panel and its end from the status line. A step this engine's driver
// cannot make skips its scenario, saying which step and why.
import assert from "node:assert/strict";
import { after, before, test } from "node:test";

import { expectedFile, expectedPicture, scenarios } from "./expected_screens.mjs";
import {
  cellCentre, cellColours, clickCell, cursor, differences, needs, open, output, row, settle, start, stderr,
  waitForEnd, waitForRow,
} from "./harness.mjs";

let run;
before(async () => { run = await start(); });
after(async () => { await run?.close(); });

const NAMED_KEYS = { Space: "Space", Up: "ArrowUp" };

function keyName(key) {
  if (NAMED_KEYS[key]) return NAMED_KEYS[key];
  if (key.length === 1) return key;
  throw new Error(`no key ${key}`);
}

// Why this engine cannot make `step`, or false.
function cannot({ words: [verb, button] }) {
  if (["press", "release", "click"].includes(verb) && button !== "left") return needs("buttons");
  return false;
}

function skipped(scenario) {
  for (const step of scenario.steps) {
    const why = cannot(step);
    if (why) return `${why}: ${step.line}`;
  }
  return false;
}

// The lines of the output panel, the last one's end dropped.
async function outputLines(page) {
  return (await output(page)).split("\n").slice(0, -1);
}

// Until the screen shows `picture`, at most `timeout` ms; then once settled.
async function shows(page, picture, timeout = 10000) {
  for (const end = Date.now() + timeout; Date.now() < end && (await differences(page, picture)) !== "";)
    await page.waitForTimeout(50);
  await settle(page);
  assert.equal(await differences(page, picture), "");
}

// "5", "5-9" or "1,8,15" as the numbers it names.
function numbers(word) {
  return word.split(",").flatMap((part) => {
    const [first, last = first] = part.split("-").map(Number);
    return Array.from({ length: last - first + 1 }, (_, i) => first + i);
  });
}

class Run {
  printed = [];

  async start([program, ...args]) {
    this.program = program;
    const query = args.map((arg) => {
      if (!arg.startsWith("@")) return arg;
      run.file(`${arg.slice(1)}.txt`, expectedFile(arg.slice(1)));
      return `files/${arg.slice(1)}.txt`;
    }).map((arg) => `&arg=${encodeURIComponent(arg)}`).join("");
    this.page = await open(run, `program=${program}${query}`);
  }

  async step({ words: [verb, ...words], text }) {
    const page = this.page;
    const [a, b, c, d] = words;
    switch (verb) {
      case "run": return this.start(words);
      case "key": return page.keyboard.press(keyName(a));
      case "click": return clickCell(page, Number(b), Number(c), a);
      case "press":
      case "release": {
        const { x, y } = await cellCentre(page, Number(b), Number(c));
        await page.mouse.move(x, y);
        return verb === "press" ? page.mouse.down({ button: a }) : page.mouse.up({ button: a });
      }
      case "move": {
        const { x, y } = await cellCentre(page, Number(a), Number(b));
        return page.mouse.move(x, y);
      }
      case "wait": return waitForRow(page, Number(a), text);
      case "settle": return settle(page, Number(a));
      case "show": return shows(page, expectedPicture(a));
      case "row": return assert.equal(await row(page, Number(a)), text);
      case "colours":
        for (const r of numbers(a)) {
          for (const col of numbers(b))
            assert.deepEqual(await cellColours(page, r, col), { fg: Number(c), bg: Number(d) }, `${r},${col}`);
        }
        return;
      case "cursor": {
        if (a === "hidden") return assert.equal(await page.$eval("#cursor", (e) => e.dataset.shape), "hidden");
        if (a !== "underline") throw new Error(`no cursor ${a}`);
        const drawn = await cursor(page);
        assert.deepEqual([drawn.shape, drawn.row, drawn.column, drawn.inCell], [a, Number(b), Number(c), true]);
        return assert.ok(drawn.cover > 0 && drawn.cover <= 0.3, `an underline covers ${drawn.cover} of its cell`);
      }
      case "prints": {
        const line = this.printed.length;
        this.printed.push(text);
        await page.waitForFunction((n) => document.querySelector("#output").textContent.split("\n").length > n + 1,
          line).catch(async () => assert.fail(`no line ${line}: the output is '${await output(page)}'`));
        return assert.equal((await outputLines(page))[line], text);
      }
      case "exit": {
        const end = await waitForEnd(page);
        assert.equal(end.status, Number(a));
        assert.match(end.text, new RegExp(`${this.program} ended with status ${a}`));
        if (this.printed.length > 0) assert.deepEqual(await outputLines(page), this.printed, "exactly the lines");
        return;
      }
      case "says":
        assert.equal(await stderr(page), `${text}\n`);
        return assert.equal(await output(page), `${text}\n`, "nothing but the message");
      default: throw new Error("no such step");
    }
  }
}

for (const scenario of scenarios) {
  test(scenario.name, { skip: skipped(scenario) }, async () => {
    const steps = new Run();
    try {
      for (const step of scenario.steps) {
        await steps.step(step).catch((error) => {
          error.message = `${scenario.name}: ${step.line}: ${error.message}`;
          throw error;
        });
      }
    } finally {
      await steps.page?.close();
    }
  });
}
