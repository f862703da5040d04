// Each program's module script and compiled code, fetched once, side by
// side, and kept for its runs: a run again starts at once. A load that
// failed, of either part, is forgotten, so the next run fetches afresh.
// What the address asks for, the program and the file, is fetched as soon
// as this module runs: index.html starts it as a script of its own, ahead
// of the rest of the page's modules.
import { askedProgram, fetchAskedFile } from "./site_files.js";

// A program's name is its module's file name: NAME.js and NAME.wasm beside
// the page, one folder above this script.
const PROGRAM_NAME = /^[a-z][a-z0-9_-]*$/;
const PROGRAMS = new URL("..", import.meta.url);

export function isProgramName(name) {
  return PROGRAM_NAME.test(name);
}

const programs = new Map();

async function compiled(name) {
  const url = new URL(`${name}.wasm`, PROGRAMS);
  try {
    return await WebAssembly.compileStreaming(fetch(url));
  } catch {
    // A server that calls .wasm something else than application/wasm.
    const response = await fetch(url);
    if (!response.ok) {
      const error = new Error(`${url.pathname}: ${response.status}`);
      // The server has no such file: no program of that name.
      error.missing = response.status === 404 || response.status === 410;
      throw error;
    }
    return WebAssembly.compile(await response.arrayBuffer());
  }
}

// {factory, code}: Promises of the module's factory and its compiled code.
export function load(name) {
  if (!programs.has(name)) {
    const loading = { factory: import(new URL(`${name}.js`, PROGRAMS).href).then((m) => m.default),
                      code: compiled(name) };
    const forget = () => {
      if (programs.get(name) === loading) programs.delete(name);
    };
    loading.factory.catch(forget);
    loading.code.catch(forget);
    programs.set(name, loading);
  }
  return programs.get(name);
}

if (askedProgram !== null && isProgramName(askedProgram)) load(askedProgram);
fetchAskedFile();
