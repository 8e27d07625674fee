// The stepper's pure parts on the companion's steps, without a browser.
import assert from "node:assert/strict";
import { spawnSync } from "node:child_process";
import { test } from "node:test";
import { explainMessage, Grammar, lineWritten, replay, scannerAt, sentenceOf, stackAt } from "../page/stepper.js";

const cli = process.env.EXPRTREE_CLI ?? new URL("../../build/cli/exprtree-cli", import.meta.url).pathname;
const generator = process.env.EXPRTREE_GENERATOR ?? new URL("../../build/tests/generate-texts", import.meta.url).pathname;

function records(input) {
  const run = spawnSync(cli, ["--format=steps"], { input, maxBuffer: 1 << 30 });
  return run.stdout.toString("utf8").split("\n").slice(0, -1).map((line) => JSON.parse(line));
}

test("replaying every step gives the record's table, on generated texts", () => {
  const texts = spawnSync(generator, ["1000", "5"]).stdout;
  for (const record of records(texts)) {
    if (record.error !== null) {
      continue;
    }
    const table = replay(record.steps, record.steps.length);
    assert.equal(table.root, record.root, record.text);
    assert.deepEqual(table.nodes, record.nodes.map(({ index, span, ...node }) => node), record.text);
  }
});

test("the stack nests and ends empty", () => {
  const [record] = records("(1+2)*3\n");
  let deepest = 0;
  for (let k = 0; k <= record.steps.length; ++k) {
    const stack = stackAt(record.steps, k);
    deepest = Math.max(deepest, stack.length);
    for (const entry of stack) {
      assert.equal(entry.grammar, Grammar[entry.rule]);
    }
  }
  assert.deepEqual(stackAt(record.steps, record.steps.length), []);
  // expression, term, signed, power, primary, and again inside "(".
  assert.equal(deepest, 10);
});

test("the sentences a learner reads", () => {
  const [record] = records("1+2\n");
  const said = record.steps.map(sentenceOf);
  for (const sentence of ["式を読み始める", "項を読み始める", "1文字目の 1 を取る", "2文字目の + を取る",
    "節点 2 の左に 1 を書く", "根に 2 を書く", "4文字目で数式の終わりに来る", "節点 3 の値に 2 を書く"]) {
    assert.ok(said.includes(sentence), `${sentence} in ${said.join(" / ")}`);
  }
});

test("at a message: the character, the procedure, what could stand there", () => {
  const [record] = records("1+　\n");
  const k = record.steps.findIndex((step) => step.kind === "message") + 1;
  const { message, position } = scannerAt(record.steps, k);
  assert.equal(position, 3);
  assert.deepEqual(explainMessage(message, "　", stackAt(record.steps, k)), {
    character: "全角の空白",
    hint: "全角の文字は使えません。半角で入力してください。",
    procedure: "一次式 (primary) が見ていた",
    expected: "ここに置けたもの: 空白 ( + - 0 1 2 3 4 5 6 7 8 9",
  });
});

test("the line a write marks", () => {
  assert.equal(lineWritten({ kind: "write", node: 0, field: "root", value: 2 }), 0);
  assert.equal(lineWritten({ kind: "write", node: 3, field: "op", value: "+" }), 3);
  assert.equal(lineWritten({ kind: "scan", position: 1, char: "1" }), -1);
  assert.equal(lineWritten(undefined), -1);
});
