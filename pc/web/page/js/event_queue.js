// A run's input events on their way to the program. No DOM: `run` holds
// `queue`, `early` (keys typed while the module loaded, or null once
// handed over), `waiting` (the program's resolve while it waits) and
// `api.keyTaken`.

// Hands `event` to a waiting program, else queues it. Moves the program
// has not yet seen are one move to the latest place: a pointer event
// replaces a queued last one with the same buttons, so presses and
// releases are never lost.
export function deliver(run, event) {
  if (run.waiting) {
    const resolve = run.waiting;
    run.waiting = null;
    resolve(event);
    return;
  }
  const last = run.queue[run.queue.length - 1];
  if (event.type === "pointer" && last && last.type === "pointer" && last.buttons === event.buttons)
    run.queue[run.queue.length - 1] = event;
  else run.queue.push(event);
}

// A Promise of the program's next event. The first call puts the keys
// typed early that the program takes ahead of the queue.
export function nextEvent(run) {
  if (run.early) {
    run.queue.unshift(...run.early.filter((key) => run.api.keyTaken(key)));
    run.early = null;
  }
  if (run.queue.length > 0) return Promise.resolve(run.queue.shift());
  return new Promise((resolve) => { run.waiting = resolve; });
}
