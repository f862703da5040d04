// The processes under a browser, from /proc: for engines whose driver names
// no process for a page, the memory of all the processes that render pages.
import { readdirSync, readFileSync } from "node:fs";

function stat(pid) {
  try {
    const text = readFileSync(`/proc/${pid}/stat`, "latin1");
    const name = text.slice(text.indexOf("(") + 1, text.lastIndexOf(")"));
    const parent = Number(text.slice(text.lastIndexOf(")") + 2).split(" ")[1]);
    return { pid, name, parent };
  } catch {
    return null;  // gone since the listing
  }
}

// The processes descended from `root` whose name `named` takes.
export function descendants(root, named) {
  const all = readdirSync("/proc").filter((entry) => /^\d+$/.test(entry)).map(Number).map(stat).filter(Boolean);
  const children = new Map();
  for (const p of all) children.set(p.parent, [...(children.get(p.parent) ?? []), p]);
  const found = [];
  const walk = (pid) => {
    for (const child of children.get(pid) ?? []) {
      if (named(child.name)) found.push(child.pid);
      walk(child.pid);
    }
  };
  walk(root);
  return found;
}

// The resident memory, in bytes, of process `pid` (0 for one gone).
export function residentMemory(pid) {
  try {
    const status = readFileSync(`/proc/${pid}/status`, "latin1");
    return Number(/^VmRSS:\s+(\d+) kB/m.exec(status)[1]) * 1024;
  } catch {
    return 0;
  }
}
