// The places the harness takes from ctest's environment, for a script run
// by hand on a web build (the benchmark, the README's screenshot): the
// build's page, its npm ci, and a home and scratch folder inside it.
import { join, resolve } from "node:path";

export function useWebBuild(buildDir) {
  const build = resolve(buildDir);
  const tests = join(build, "tests", "web");
  const home = join(tests, "home");
  process.env.TEXTMODE_WEB_PAGE ??= build;
  process.env.TEXTMODE_WEB_NODE_MODULES ??= join(tests, "npm", "node_modules");
  process.env.TEXTMODE_WEB_SCRATCH ??= join(tests, "scratch");
  process.env.TEXTMODE_CHROMIUM ??= "/usr/bin/chromium";
  Object.assign(process.env, { HOME: home, XDG_CONFIG_HOME: join(home, ".config"), XDG_CACHE_HOME: join(home, ".cache") });
  return build;
}
