// Which rows of a deep call stack the box makes, without a browser.
import assert from "node:assert/strict";
import { test } from "node:test";
import { RowsInSight, rowsToMake } from "../page/stack-view.js";

// The rows the box shows: the RowsInSight rows ending fromEnd rows above
// the list's end, or the first ones where the learner scrolled past them.
function rowsInSight(count, fromEnd) {
  const shown = Math.min(count, RowsInSight);
  const end = Math.min(count, Math.max(shown, count - fromEnd));
  return { first: end - shown, last: end };
}

test("the rows in sight are made, and few besides, wherever the box is scrolled", () => {
  for (const count of [0, 1, RowsInSight - 1, RowsInSight, RowsInSight + 1, 100, 620]) {
    for (const fromEnd of [0, 1, 5, count - RowsInSight, count - 1, count, count + 10]) {
      const made = rowsToMake(count, Math.max(0, fromEnd));
      const sight = rowsInSight(count, Math.max(0, fromEnd));
      const at = `${count} rows, ${fromEnd} from the end`;
      assert.ok(made.first >= 0 && made.first <= sight.first && sight.last <= made.last && made.last <= count, at);
      assert.ok(made.last - made.first <= RowsInSight + 2, at);
    }
  }
});

test("a box left at the end makes the innermost call, a short stack all of it", () => {
  const rows = [
    [0, { first: 0, last: 0 }],
    [3, { first: 0, last: 3 }],
    [620, { first: 620 - RowsInSight - 1, last: 620 }],
  ];
  for (const [count, made] of rows) {
    assert.deepEqual(rowsToMake(count, 0), made, `${count} rows`);
  }
});

// Scrolled up part of a row, the box shows part of a row at either edge,
// and both are made.
test("a box scrolled up makes the rows it shows in part", () => {
  const rows = [
    [100, 10, { first: 100 - 10 - RowsInSight - 1, last: 91 }],
    [100, 10.5, { first: 100 - 10 - RowsInSight - 1, last: 91 }],
    [100, 200, { first: 0, last: RowsInSight + 1 }],
  ];
  for (const [count, fromEnd, made] of rows) {
    const { first, last } = rowsToMake(count, fromEnd);
    assert.deepEqual({ first, last }, made, `${count} rows, ${fromEnd} from the end`);
    // The rows in part at the top and bottom edges.
    const top = Math.max(0, Math.floor(count - fromEnd - RowsInSight));
    const bottom = Math.min(count, Math.ceil(count - fromEnd)) - 1;
    assert.ok(first <= top && (bottom < 0 || bottom < last), `${count} rows, ${fromEnd} from the end`);
  }
});
