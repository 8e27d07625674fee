// The walk's pure parts on the companion's notations, without a browser;
// the order of visits and what each says are the core's
// (tests/WalkTest.cpp).
import assert from "node:assert/strict";
import { test } from "node:test";
import { pendingAt, stepAfterKey, walkAt } from "../page/walk-model.js";

// 1+2*3 in postfix, "1 2 3 * +", each token's node as the core gives them:
// node 1 is the 1, node 2 the +, node 4 the *.
const Postfix = [1, 3, 5, 4, 2];
const PostOrder = [1, 3, 5, 4, 2];
// 1* in infix, "(1*?)": the parentheses and the "?" are node 2's.
const Infix = [2, 1, 2, 2, 2];
const InOrder = [1, 2];

const Steps = [
  ["before the walk", PostOrder, 0, { current: 0, visited: [] }],
  ["at the first visit", PostOrder, 1, { current: 1, visited: [] }],
  ["in the middle", PostOrder, 4, { current: 4, visited: [1, 3, 5] }],
  ["at the last visit", PostOrder, 5, { current: 2, visited: [1, 3, 5, 4] }],
  ["past the last", PostOrder, 9, { current: 2, visited: [1, 3, 5, 4] }],
  ["of an empty table", [], 3, { current: 0, visited: [] }],
];

for (const [name, visits, k, expected] of Steps) {
  test(`the walk ${name}`, () => {
    assert.deepEqual(walkAt(visits, k), expected);
  });
}

const Pending = [
  ["nothing before the walk", Postfix, PostOrder, 0, [false, false, false, false, false]],
  ["postfix written from the left", Postfix, PostOrder, 3, [false, false, false, true, true]],
  ["all written at the end", Postfix, PostOrder, 5, [false, false, false, false, false]],
  ["an operation's parentheses and its missing operand with it", Infix, InOrder, 1, [true, false, true, true, true]],
  ["infix whole once its operation is visited", Infix, InOrder, 2, [false, false, false, false, false]],
];

for (const [name, tokens, visits, k, expected] of Pending) {
  test(`pending: ${name}`, () => {
    assert.deepEqual(pendingAt(tokens, visits, k), expected);
  });
}

const Keys = [
  ["ArrowRight", 0, 5, 1],
  ["ArrowRight", 5, 5, 5],
  ["ArrowLeft", 1, 5, 0],
  ["ArrowLeft", 0, 5, 0],
  ["Home", 4, 5, 1],
  ["Home", 0, 0, 0],
  ["End", 1, 5, 5],
  ["PageDown", 1, 5, null],
];

test("the keys move the walk by a visit or to its ends, and no other key does", () => {
  for (const [key, k, count, expected] of Keys) {
    assert.equal(stepAfterKey(key, k, count), expected, `${key} from ${k} of ${count}`);
  }
});
