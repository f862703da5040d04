// The failures a file call of the page's can answer with, by their POSIX
// names: the one list of them. The module's C library numbers errno its
// own way, so a name crosses as its place here; the web build makes the
// front end's list from this line (pc/web/file_errors.cmake).
export const FILE_ERRORS = Object.freeze(["ENOENT", "EACCES", "EISDIR", "EIO", "ENOMEM", "ENAMETOOLONG"]);

// Each name by itself, so that a name not in the list is a fault where it
// is written (undefined) and not a quiet EIO in the module.
export const FileError = Object.freeze(Object.fromEntries(FILE_ERRORS.map((name) => [name, name])));
