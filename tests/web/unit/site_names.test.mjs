// A name of a site's file as Linux takes a path: each part percent-encoded,
// only `/` between parts, the empty name nothing; and the page's query with
// a `#` in it.
import assert from "node:assert/strict";
import { describe, test } from "node:test";
import { pageModule } from "./page_modules.mjs";

const { pageQuery, siteAddress } = await pageModule("site_names.js");

const PAGE = "http://site.test/pages/index.html?program=filepager&file=x";

describe("a name's address", () => {
  test("every character but / is the part's own", () => {
    const cases = [
      ["a#b.txt", "/pages/a%23b.txt"],
      ["what?.txt", "/pages/what%3F.txt"],
      ["100%41.txt", "/pages/100%2541.txt"],
      ["50%.txt", "/pages/50%25.txt"],
      ["a%2fb", "/pages/a%252fb"],
      ["two  spaces .txt", "/pages/two%20%20spaces%20.txt"],
      ["files/sub/x.txt", "/pages/files/sub/x.txt"],
      ["caf\u00e9.txt", "/pages/caf%C3%A9.txt"],
      ["back\\slash", "/pages/back%5Cslash"],
      ["/top.txt", "/top.txt"],
      ["../up.txt", "/up.txt"],
      ["./here/../x.txt", "/pages/x.txt"],
      ["folder/", "/pages/folder/"],
    ];
    for (const [name, path] of cases) {
      const address = siteAddress(name, PAGE);
      assert.equal(address.origin, "http://site.test", name);
      assert.equal(address.pathname, path, name);
      assert.equal(address.search + address.hash, "", `${name}: read as a query or a fragment`);
    }
  });

  test("the empty name names nothing; a full address stays another site's", () => {
    assert.equal(siteAddress("", PAGE), null);
    assert.equal(siteAddress("http://elsewhere.test/x.txt", PAGE).origin, "http://elsewhere.test");
    assert.equal(siteAddress("http:x.txt", PAGE).origin, "http://site.test", "a name with a colon is a name");
  });
});

describe("the page's query", () => {
  test("a # is part of a value, and escapes are decoded once", () => {
    const cases = [
      ["http://s/index.html?program=filepager&file=a#b.txt", "a#b.txt"],
      ["http://s/index.html?program=filepager&file=a%23b.txt", "a#b.txt"],
      ["http://s/index.html?program=filepager&file=what?.txt", "what?.txt"],
      ["http://s/index.html?program=filepager&file=100%2541.txt", "100%41.txt"],
      ["http://s/index.html?program=filepager&file=", ""],
    ];
    for (const [href, file] of cases) {
      const query = pageQuery(href);
      assert.equal(query.get("file"), file, href);
      assert.equal(query.get("program"), "filepager", href);
    }
    assert.equal(pageQuery("http://s/index.html").get("file"), null);
    assert.equal(pageQuery("http://s/index.html#file=x").get("file"), null, "a fragment alone is no query");
  });
});
