// The site's files, read in HTTP ranges, and what the page's address asks
// for.
import { errorForStatus, nameTooLong } from "./file_answers.js";
import { FileError } from "./file_errors.js";
import { pageQuery, siteAddress } from "./site_names.js";

// Files of the page's own site, read a piece at a time with HTTP ranges.
// A file of the site, read as Blob.slice reads a picked file: a large file
// costs the tab no more than a small one. `first` holds the piece the file
// was opened with.
export class SiteFile {
  constructor(url, size, first) {
    this.url = url;
    this.size = size;
    this.first = first;
  }

  slice(start, end) {
    return { arrayBuffer: () => this.bytes(start, Math.min(end, this.size)) };
  }

  async bytes(start, end) {
    if (start >= end) return new ArrayBuffer(0);
    if (end <= this.first.byteLength) return this.first.slice(start, end);
    const response = await fetch(this.url, { headers: { Range: `bytes=${start}-${end - 1}` } });
    if (response.status !== 206) throw new Error(`${this.url.pathname}: ${response.status}`);
    return response.arrayBuffer();
  }
}

// A file of the page's own site, by its path as given: a SiteFile where the
// server answers ranges, else the whole file as a Blob, or {error}.
export async function siteFile(name) {
  if (nameTooLong(name)) return { error: FileError.ENAMETOOLONG };
  let url;
  try {
    url = siteAddress(name, location.href);
  } catch {
    url = null;
  }
  if (!url) return { error: FileError.ENOENT };
  if (url.origin !== location.origin) return { error: FileError.EACCES };
  if (url.pathname.endsWith("/")) return { error: FileError.EISDIR };
  let response;
  try {
    response = await fetch(url, { headers: { Range: "bytes=0-65535" } });
  } catch {
    return { error: FileError.EIO };
  }
  // A folder named without its closing slash: servers redirect it to one.
  if (new URL(response.url).pathname.endsWith("/")) return { error: FileError.EISDIR };
  const refused = errorForStatus(response.status);
  if (refused) return { error: refused };
  // No byte to range over: an empty file.
  if (response.status === 416) return new Blob([]);
  const size = /\/(\d+)$/.exec(response.headers.get("Content-Range") ?? "");
  if (response.status === 206 && size) return new SiteFile(url, Number(size[1]), await response.arrayBuffer());
  if (!response.ok) return { error: FileError.EIO };
  return response.blob();
}

// What the page's address asks for: ?program=NAME, then &file=PATH (a file
// of this site) or &arg=A (each one argument, in order); neither gives none.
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
