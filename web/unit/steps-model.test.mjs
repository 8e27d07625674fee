// The stepper's pure parts on the companion's steps, without a browser;
// what it says of each step is the core's (tests/NarrationTest.cpp), and
// so are where its moves stop (tests/StepStopsTest.cpp).
import assert from "node:assert/strict";
import { spawnSync } from "node:child_process";
import { test } from "node:test";
import { scannerAt, stackAt } from "../page/steps-model.js";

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
