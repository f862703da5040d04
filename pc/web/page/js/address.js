// What the page's address asks for: ?program=NAME, then &file=PATH (a file
// of this site) or &arg=A (each one argument, in order); neither gives none.
import { siteFile } from "./site_files.js";
import { pageQuery } from "./site_names.js";

const query = pageQuery(location.href);
export const askedProgram = query.get("program");
const askedFile = query.get("file");

export function askedArgs() {
  return askedFile !== null ? [askedFile] : query.getAll("arg");
}

// The asked file, fetched early, for the first run only: a run again opens
// the file afresh, as a program run again does on Linux.
let askedFirst = null;

export function fetchAskedFile() {
  if (askedFile !== null) askedFirst = siteFile(askedFile);
}

// The early fetch of `name` if it is the asked file and not yet taken, else
// undefined.
export function takeAskedFile(name) {
  if (name !== askedFile || !askedFirst) return undefined;
  const file = askedFirst;
  askedFirst = null;
  return file;
}
