// The stepper's pure parts on the companion's steps, without a browser;
// what it says of each step is the core's (tests/NarrationTest.cpp).
import assert from "node:assert/strict";
import { spawnSync } from "node:child_process";
import { test } from "node:test";
import { moveBy, scannerAt, stackAt, stopsOf } from "../page/steps-model.js";

const cli = process.env.EXPRTREE_CLI ?? new URL("../../build/cli/exprtree-cli", import.meta.url).pathname;
const generator = process.env.EXPRTREE_GENERATOR ?? new URL("../../build/tests/generate-texts", import.meta.url).pathname;

function records(input) {
  const run = spawnSync(cli, ["--format=steps"], { input, maxBuffer: 1 << 30 });
  return run.stdout.toString("utf8").split("\n").slice(0, -1).map((line) => JSON.parse(line));
}

test("the stack nests, names the step that entered each procedure, and ends empty", () => {
  const [record] = records("(1+2)*3\n");
  let deepest = 0;
  for (let k = 0; k <= record.steps.length; ++k) {
    const stack = stackAt(record.steps, k);
    deepest = Math.max(deepest, stack.length);
    for (const entry of stack) {
      const entered = record.steps[entry.step];
      assert.deepEqual([entered.kind, entered.rule, entered.position], ["enter", entry.rule, entry.position]);
      assert.ok(entry.step < k);
    }
  }
  assert.deepEqual(stackAt(record.steps, record.steps.length), []);
  // expression, term, signed, power, primary, and again inside "(".
  assert.equal(deepest, 10);
});

test("the scanner stands at the message", () => {
  const [record] = records("1+　\n");
  const k = record.steps.findIndex((step) => step.kind === "message") + 1;
  assert.equal(scannerAt(record.steps, k).position, 3);
});

// The stops of each unit in "2^3": which steps a move by it lands on.
const Units = [
  ["step", (step) => true],
  ["write", (step) => step.kind === "write"],
  ["enter", (step) => step.kind === "enter"],
  ["stop", (step) => step.kind === "message" || step.kind === "halt"],
];

for (const [unit, stops] of Units) {
  test(`moving by ${unit} lands on every such step, and back`, () => {
    const [record] = records("2^3x\n");
    const { steps } = record;
    const expected = steps.map((step, index) => (stops(step) ? index + 1 : 0)).filter((k) => k > 0);
    const forward = [];
    for (let at = 0; at < steps.length; at = moveBy(steps, at, unit, true)) {
      forward.push(moveBy(steps, at, unit, true));
    }
    assert.deepEqual(forward.filter((k) => stops(steps[k - 1])), expected);
    const back = [];
    for (let at = steps.length + 0; at > 0; at = moveBy(steps, at, unit, false)) {
      back.push(moveBy(steps, at, unit, false));
    }
    assert.deepEqual(back.filter((k) => k > 0).reverse(), expected.filter((k) => k < steps.length));
  });
}

test("a node is whole at the write of its last field", () => {
  const [record] = records("12+3^5^(-1/2)*(67-8+912)\n");
  const whole = stopsOf(record.steps, "node").flatMap((stop, index) => (stop ? [record.steps[index]] : []));
  // Every node of the sixteen is whole once, numbers at their value, the
  // rest at their right operand or operator, whichever comes last.
  assert.deepEqual(whole.map((step) => step.node).sort((a, b) => a - b), [...Array(16).keys()].map((i) => i + 1));
  for (const step of whole) {
    const node = record.nodes[step.node - 1];
    assert.equal(step.field, node.branches === 0 ? "value" : "right", JSON.stringify(step));
  }
});
