// A file of the site by its name as a Linux program takes a path: every
// character is the name's own (`#`, `?`, `%`, a space), only `/` parts it.
// No DOM: the page's address comes in.

// An address of its own, scheme and all: another site's file, or this one's.
const ADDRESS = /^[a-z][a-z0-9+.-]*:\/\//i;

// The address that fetches `name` from the page at `base`, or null for a
// name that names nothing (the empty one, as on Linux). Each part is
// percent-encoded, so nothing in it reads as a query, a fragment or an
// escape, and an encoded slash in it (`a%2fb`) stays one part; `.` and `..`
// are kept, which the address resolves as Linux resolves them.
export function siteAddress(name, base) {
  if (name === "") return null;
  if (ADDRESS.test(name)) return new URL(name);
  const path = name.split("/").map((part) => (part === "." || part === ".." ? part : encodeURIComponent(part)));
  return new URL(path.join("/"), base);
}

// The page's own query: what follows its first `?`, a `#` and what follows
// it too, since a name given there may hold one (`file=a#b.txt`).
export function pageQuery(href) {
  const at = href.indexOf("?");
  return new URLSearchParams(at < 0 ? "" : href.slice(at + 1));
}
