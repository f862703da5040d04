// The names the page answers a file call with: one list, the front end's
// made from it, and each failure worded as Linux words it.
import assert from "node:assert/strict";
import { readFileSync } from "node:fs";
import { describe, test } from "node:test";
import { pageModule } from "./page_modules.mjs";

const { FILE_ERRORS, FileError } = await pageModule("file_errors.js");
const { errorForStatus, errorForUnreadable, nameTooLong } = await pageModule("file_answers.js");

describe("the list of failures", () => {
  test("the names the front end knows, in the order whose places cross", () => {
    assert.deepEqual(FILE_ERRORS, ["ENOENT", "EACCES", "EISDIR", "EIO", "ENOMEM", "ENAMETOOLONG"]);
    assert.deepEqual(Object.keys(FileError), FILE_ERRORS);
    for (const name of FILE_ERRORS) assert.equal(FileError[name], name);
    assert.equal(FileError.EPERM, undefined);
    assert.ok(Object.isFrozen(FILE_ERRORS) && Object.isFrozen(FileError));
  });

  test("the web build's C++ list is the same, in the same order", () => {
    const header = process.env.TEXTMODE_WEB_FILE_ERRORS_HEADER;
    assert.ok(header, "TEXTMODE_WEB_FILE_ERRORS_HEADER names the header the web build made (ctest sets it)");
    const line = /#define PC_WEB_FILE_ERRORS\(X\)(.*)/.exec(readFileSync(header, "utf8"));
    assert.ok(line, `${header} defines PC_WEB_FILE_ERRORS`);
    assert.deepEqual([...line[1].matchAll(/X\((\w+)\)/g)].map((m) => m[1]), FILE_ERRORS);
  });
});

describe("a failure's name", () => {
  test("a server's refusal", () => {
    const CASES = [[404, "ENOENT"], [410, "ENOENT"], [401, "EACCES"], [403, "EACCES"],
                   [200, null], [206, null], [416, null], [500, null], [503, null]];
    for (const [status, name] of CASES) assert.equal(errorForStatus(status), name, `HTTP ${status}`);
  });

  test("a picked file the browser will not read", () => {
    const CASES = [[{ name: "NotFoundError" }, "ENOENT"], [{ name: "AbortError" }, "ENOENT"], [{ name: "NotReadableError" }, "EACCES"],
                   [{ name: "SecurityError" }, "EACCES"], [new TypeError("x"), "EACCES"], [undefined, "EACCES"]];
    for (const [error, name] of CASES) assert.equal(errorForUnreadable(error), name, `${error?.name}`);
  });

  test("a name Linux refuses as too long, counted in UTF-8 bytes", () => {
    const CASES = [
      ["abcd/".repeat(819), false], [`${"abcd/".repeat(819)}x`, true],  // 4095, 4096 bytes
      [`dir/${"b".repeat(255)}`, false], [`dir/${"b".repeat(256)}/x`, true],
      ["é".repeat(127), false], ["é".repeat(128), true],  // 2 bytes each: 254, 256
      ["€".repeat(85), false], ["€".repeat(86), true],    // 3 bytes each: 255, 258
      [`${"c/".repeat(2047)}c`, false], [`${"c/".repeat(2048)}`, true],
    ];
    for (const [name, tooLong] of CASES)
      assert.equal(nameTooLong(name), tooLong, `${name.length} characters`);
  });
});
