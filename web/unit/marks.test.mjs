// What the box marks, without a browser.
import assert from "node:assert/strict";
import { test } from "node:test";
import { marksOf, stepMarks } from "../page/marks.js";

const record = {
  root: 2,
  position: 4,
  nodes: [
    { index: 1, span: [1, 1] },
    { index: 2, span: [1, 3] },
    { index: 3, span: [3, 3] },
  ],
};

const Rows = [
  ["no node chosen", record, 1, 0, [{ first: 4, last: 4, kind: "invalid" }]],
  ["the root", record, 1, 2, [{ first: 4, last: 4, kind: "invalid" }, { first: 1, last: 3, kind: "span" }]],
  ["a number", record, 1, 3, [{ first: 4, last: 4, kind: "invalid" }, { first: 3, last: 3, kind: "span" }]],
  ["a character of two units", record, 2, 0, [{ first: 4, last: 5, kind: "invalid" }]],
  ["the end of the text", record, 0, 0, [{ first: 4, last: 4, kind: "invalid" }]],
  ["no message", { ...record, position: null }, 0, 1, [{ first: 1, last: 1, kind: "span" }]],
  ["a node past the table", { ...record, position: null }, 0, 9, []],
];

for (const [name, given, units, node, expected] of Rows) {
  test(`marks: ${name}`, () => {
    assert.deepEqual(marksOf(given, units, node), expected);
  });
}

test("while stepping, the part read and the scanner's character", () => {
  assert.deepEqual(stepMarks(0, false), []);
  assert.deepEqual(stepMarks(1, false), [{ first: 1, last: 1, kind: "scanner" }]);
  assert.deepEqual(stepMarks(3, true), [{ first: 1, last: 2, kind: "taken" }, { first: 3, last: 3, kind: "invalid" }]);
});
