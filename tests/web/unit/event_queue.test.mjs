// A run's events on their way to the program: moves merge, presses,
// releases and keys never do, and keys typed early come first.
import assert from "node:assert/strict";
import { describe, test } from "node:test";
import { pageModule } from "./page_modules.mjs";

const { deliver, nextEvent } = await pageModule("event_queue.js");

const run = (keyTaken = () => true) => ({ queue: [], early: null, waiting: null, api: { keyTaken } });
const at = (x, buttons) => ({ type: "pointer", x, y: 0, width: 640, height: 400, buttons });
const key = (name) => ({ type: "key", key: name });
const places = (queue) => queue.map((e) => (e.type === "key" ? e.key : `${e.x}/${e.buttons}`));

describe("deliver", () => {
  // Events delivered while the program is busy, and the queue it finds.
  const CASES = [
    ["moves are one move to the latest place", [at(1, 0), at(2, 0), at(3, 0)], ["3/0"]],
    ["a press is kept; moves with it held merge into it",
     [at(1, 0), at(2, 1), at(3, 1), at(4, 1)], ["1/0", "4/1"]],
    ["press, release and press again all kept",
     [at(1, 1), at(1, 0), at(1, 1), at(2, 0)], ["1/1", "1/0", "1/1", "2/0"]],
    ["a second button's press is kept", [at(1, 1), at(2, 3), at(3, 1)], ["1/1", "2/3", "3/1"]],
    ["keys are kept and part moves", [at(1, 0), key("a"), at(2, 0), at(3, 0), key("b"), key("b")],
     ["1/0", "a", "3/0", "b", "b"]],
  ];
  for (const [what, events, queued] of CASES) {
    test(what, () => {
      const r = run();
      for (const event of events) deliver(r, event);
      assert.deepEqual(places(r.queue), queued);
    });
  }

  test("a waiting program gets the event itself, queued behind nothing", async () => {
    const r = run();
    const next = nextEvent(r);
    deliver(r, at(5, 0));
    deliver(r, at(6, 0));
    assert.deepEqual(places([await next]), ["5/0"]);
    assert.deepEqual(places(r.queue), ["6/0"]);
    assert.equal(r.waiting, null);
  });
});

describe("nextEvent", () => {
  test("keys typed while loading come first, those the program does not take dropped", async () => {
    const r = run((k) => k.key !== "F12");
    r.early = [key("a"), key("F12"), key("b")];
    deliver(r, key("c"));
    const seen = [];
    for (let i = 0; i < 3; ++i) seen.push((await nextEvent(r)).key);
    assert.deepEqual(seen, ["a", "b", "c"]);
    assert.equal(r.early, null);
    assert.deepEqual(r.queue, []);
  });
});
