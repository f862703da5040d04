// A static web server on 127.0.0.1 for the page and the tests' own files:
// each mount maps a path prefix to a folder. Port 0 takes a free port.
import { createReadStream } from "node:fs";
import { readFile, stat } from "node:fs/promises";
import { createServer } from "node:http";
import { extname, join, normalize } from "node:path";

const TYPES = {
  ".html": "text/html; charset=utf-8",
  ".css": "text/css; charset=utf-8",
  ".js": "text/javascript; charset=utf-8",
  ".wasm": "application/wasm",
  ".svg": "image/svg+xml",
};

// The file under one of `mounts` that `urlPath` names, or null: never a
// path that climbs out of its folder. Each part of the path is decoded on
// its own, as a file's name: a `%2F` in one is no separator, and no file's
// name holds a slash, so such a part names nothing.
function resolve(mounts, urlPath) {
  for (const mount of mounts) {
    if (!urlPath.startsWith(mount.prefix)) continue;
    let parts;
    try {
      parts = urlPath.slice(mount.prefix.length).split("/").map(decodeURIComponent);
    } catch {
      return null;
    }
    if (parts.some((part) => part.includes("/") || part.includes("\0"))) return null;
    const rest = normalize(parts.join("/"));
    // normalize() leaves a climb out only at the start.
    if (rest.startsWith("..")) return null;
    return { file: join(mount.dir, rest), ranges: mount.ranges !== false };
  }
  return null;
}

// `asked` counts, by path, the bytes of the answers given; `scripts` go
// first into each HTML page's head.
async function answer(mounts, asked, scripts, request, response) {
  const path = new URL(request.url, "http://localhost").pathname;
  const found = resolve(mounts, path.endsWith("/") ? `${path}index.html` : path);
  let file = found?.file;
  let info = file && (await stat(file).catch(() => null));
  if (info && info.isDirectory()) {
    // A folder named without its slash is sent to it, as common servers do.
    if (!path.endsWith("/")) {
      response.writeHead(301, { Location: `${path}/` }).end();
      return;
    }
    file = join(file, "index.html");
    info = await stat(file).catch(() => null);
  }
  if (!info || !info.isFile()) {
    response.writeHead(404, { "Content-Type": "text/plain" }).end("not found\n");
    return;
  }
  const headers = {
    "Content-Type": TYPES[extname(file)] ?? "application/octet-stream",
    "Cache-Control": "no-store",
  };
  // A range, as the page asks for to read a file of the site in pieces.
  if (scripts.size > 0 && extname(file) === ".html") {
    const tags = [...scripts].map((source) => `<script>${source}</script>`).join("");
    const html = Buffer.from((await readFile(file, "utf8")).replace(/<head>/i, (head) => `${head}${tags}`));
    response.writeHead(200, { ...headers, "Content-Length": html.length }).end(html);
    return;
  }
  const range = found.ranges && /^bytes=(\d+)-(\d*)$/.exec(request.headers.range ?? "");
  if (found.ranges) headers["Accept-Ranges"] = "bytes";
  if (range) {
    const start = Number(range[1]);
    const end = range[2] ? Math.min(Number(range[2]), info.size - 1) : info.size - 1;
    if (start >= info.size || end < start) {
      response.writeHead(416, { "Content-Range": `bytes */${info.size}` }).end();
      return;
    }
    response.writeHead(206, { ...headers, "Content-Range": `bytes ${start}-${end}/${info.size}`, "Content-Length": end - start + 1 });
    asked.set(path, (asked.get(path) ?? 0) + end - start + 1);
    createReadStream(file, { start, end }).pipe(response);
    return;
  }
  response.writeHead(200, { ...headers, "Content-Length": info.size });
  asked.set(path, (asked.get(path) ?? 0) + info.size);
  createReadStream(file).pipe(response);
}

// Serves `mounts` ([{ prefix: "/", dir, ranges }], ranges false for a
// server that answers every request whole) on 127.0.0.1; resolves to
// { url, close, asked, paths, intercept, inject } once listening, asked(PATH)
// being how many bytes of PATH the answers so far have held, paths() the
// paths answered. intercept(match, handler) hands each request whose path
// and query `match` takes to `handler` as a route to abort() (the
// connection dropped, a network error), continue() or fulfill({ status,
// contentType, body }) (that answer instead); inject(source) puts a
// script into every HTML page served. Both return a function that undoes
// them.
export function serve(mounts, port = 0) {
  const sorted = [...mounts].sort((a, b) => b.prefix.length - a.prefix.length);
  const asked = new Map();
  const interceptors = new Set();
  const scripts = new Set();
  const server = createServer((request, response) => {
    const give = () => answer(sorted, asked, scripts, request, response).catch(() => {
      if (!response.headersSent) response.writeHead(500);
      response.end();
    });
    const interceptor = [...interceptors].find((i) => i.match(request.url));
    if (!interceptor) return give();
    return Promise.resolve(interceptor.handler({
      abort: async () => request.socket.destroy(),
      continue: give,
      async fulfill({ status = 200, contentType = "text/plain", body = "" }) {
        const bytes = Buffer.from(body);
        response.writeHead(status, { "Content-Type": contentType, "Content-Length": bytes.length,
                                     "Cache-Control": "no-store" }).end(bytes);
      },
    })).catch(() => request.socket.destroy());
  });
  return new Promise((done, fail) => {
    server.once("error", fail);
    server.listen(port, "127.0.0.1", () => {
      done({
        url: `http://127.0.0.1:${server.address().port}`,
        asked: (path) => asked.get(path) ?? 0,
        paths: () => [...asked.keys()],
        intercept(match, handler) {
          const interceptor = { match, handler };
          interceptors.add(interceptor);
          return () => interceptors.delete(interceptor);
        },
        inject(source) {
          scripts.add(source);
          return () => scripts.delete(source);
        },
        close: () => new Promise((closed) => {
          server.close(closed);
          server.closeAllConnections();
        }),
      });
    });
  });
}

