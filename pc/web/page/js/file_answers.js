// How the page words a file's failure, by the names a Linux program would
// see (the module turns them into errno values). No DOM: the server's
// status, the exception and the name come in.
import { FileError } from "./file_errors.js";

// Linux refuses a name of PATH_MAX bytes or more, or with a part longer
// than NAME_MAX, before it looks for the file; so does the page, and no
// server sees the address.
export function nameTooLong(name) {
  const bytes = (text) => new TextEncoder().encode(text).length;
  return bytes(name) >= 4096 || name.split("/").some((part) => bytes(part) > 255);
}

// The failure a server's answer to a file's address means, or null when
// it is no refusal (a file, a range past the end, or another failure the
// caller calls EIO).
export function errorForStatus(status) {
  if (status === 404 || status === 410) return FileError.ENOENT;
  if (status === 401 || status === 403) return FileError.EACCES;
  return null;
}

// A picked file that cannot be read: removed since, the browser says
// NotFoundError (Firefox AbortError); anything else it refuses.
export function errorForUnreadable(error) {
  return ["NotFoundError", "AbortError"].includes(error?.name) ? FileError.ENOENT : FileError.EACCES;
}
