// A file of the site named in the address is the file of that name, every
// character its own: each case has a decoy, the file a name read as an
// address (a fragment, a query, an escape, a separator) would fetch, so the
// wrong file shows as its own text, not as a missing file.
import assert from "node:assert/strict";
import { mkdirSync } from "node:fs";
import { join } from "node:path";
import { after, before, test } from "node:test";

import { open, start, stderr, waitForEnd, waitForRow } from "./harness.mjs";

let run;
before(async () => { run = await start(); });
after(async () => { await run?.close(); });

test("a name's #, ?, %, spaces and encoded slash are the name's own", async () => {
  mkdirSync(join(run.dir, "files", "c"));
  const cases = [
    { name: "a#b.txt", decoy: "a" },
    { name: "what?.txt", decoy: "what" },
    { name: "100%41.txt", decoy: "100A.txt" },
    { name: "c%2fd.txt", decoy: "c/d.txt" },
    { name: "two  spaces .txt" },
    { name: "50%.txt" },  // no escape at all
  ];
  for (const { name, decoy } of cases) {
    run.file(name, `The file ${name}\n`);
    if (decoy) run.file(decoy, "The decoy\n");
    // As a link would give it, and, for a #, as typed into the address bar.
    const queries = [`file=files/${encodeURIComponent(name)}`];
    if (name.includes("#")) queries.push(`file=files/${name}`);
    for (const query of queries) {
      const page = await open(run, `program=filepager&${query}`);
      await waitForRow(page, 5, `The file ${name}`).catch(async (error) => {
        assert.fail(`${query}: ${error.message}; standard error says '${await stderr(page)}'`);
      });
      await page.keyboard.press("q");
      assert.equal((await waitForEnd(page)).status, 0, query);
      await page.close();
    }
  }
});

test("an empty name is no file, as on Linux, and the page's own files are not it", async () => {
  const page = await open(run, "program=filepager&file=");
  const end = await waitForEnd(page);
  assert.equal(end.status, 1);
  assert.equal(await stderr(page), "filepager: cannot open : No such file or directory\n");
  await page.close();
});
