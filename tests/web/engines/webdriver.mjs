// A client of classic W3C WebDriver over HTTP, as much of it as the tests
// use: a session, navigation, scripts, input actions, screenshots and the
// window's size. node's fetch is enough.
import { spawn } from "node:child_process";
import { createServer } from "node:net";
import { setTimeout as sleep } from "node:timers/promises";

// A port free now, for a driver that takes its port from the command line.
export function freePort() {
  return new Promise((done, fail) => {
    const server = createServer();
    server.once("error", fail);
    server.listen(0, "127.0.0.1", () => {
      const { port } = server.address();
      server.close(() => done(port));
    });
  });
}

// The driver `binary` on a free port, once it answers; { url, process, stop }.
export async function startDriver(binary, env) {
  const port = await freePort();
  const driver = spawn(binary, [`--port=${port}`, "--host=127.0.0.1"], { env, stdio: ["ignore", "ignore", "pipe"] });
  const kill = () => driver.kill();
  process.once("exit", kill);
  let said = "";
  driver.stderr.on("data", (chunk) => { said += chunk; });
  const url = `http://127.0.0.1:${port}`;
  const end = Date.now() + 10000;
  for (;;) {
    if (driver.exitCode !== null) throw new Error(`${binary} ended with ${driver.exitCode}: ${said}`);
    const ready = await fetch(`${url}/status`).then((r) => r.ok, () => false);
    if (ready) break;
    if (Date.now() > end) throw new Error(`${binary} did not answer on ${url}: ${said}`);
    await sleep(50);
  }
  return {
    url,
    process: driver,
    stop() {
      process.off("exit", kill);
      if (driver.exitCode !== null) return Promise.resolve();
      const ended = new Promise((done) => driver.once("exit", done));
      driver.kill();
      return ended;
    },
  };
}

export class WebDriverError extends Error {}

// A session of the driver at `url` with `capabilities`; call(method, path,
// body) sends a command of it ("" for the session itself).
export async function newSession(url, capabilities) {
  const send = async (method, path, body) => {
    const response = await fetch(`${url}${path}`, {
      method,
      headers: { "Content-Type": "application/json; charset=utf-8" },
      body: body === undefined ? undefined : JSON.stringify(body),
    });
    const answer = await response.json();
    if (!response.ok) {
      const { error, message } = answer.value ?? {};
      throw new WebDriverError(`${method} ${path}: ${error}: ${message}`);
    }
    return answer.value;
  };
  const { sessionId } = await send("POST", "/session", { capabilities: { alwaysMatch: capabilities } });
  return {
    call: (method, path, body) => send(method, `/session/${sessionId}${path}`, body),
    end: () => send("DELETE", `/session/${sessionId}`),
  };
}
