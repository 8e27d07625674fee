// The stepper's pure parts on the companion's steps, without a browser.
import assert from "node:assert/strict";
import { spawnSync } from "node:child_process";
import { test } from "node:test";
import { explainMessage, lineWritten, scannerAt, sentenceOf, stackAt } from "../page/stepper.js";
import { Words } from "../page/words.js";

const cli = process.env.EXPRTREE_CLI ?? new URL("../../build/cli/exprtree-cli", import.meta.url).pathname;
const generator = process.env.EXPRTREE_GENERATOR ?? new URL("../../build/tests/generate-texts", import.meta.url).pathname;

function records(input) {
  const run = spawnSync(cli, ["--format=steps"], { input, maxBuffer: 1 << 30 });
  return run.stdout.toString("utf8").split("\n").slice(0, -1).map((line) => JSON.parse(line));
}

// The grammar's lines as the core would give them, one for each rule.
const grammar = Object.fromEntries(["expression", "term", "signed", "power", "primary"].map((rule) => [rule, `${rule} = ...`]));

test("the stack nests, quotes each procedure's grammar line, and ends empty", () => {
  const [record] = records("(1+2)*3\n");
  let deepest = 0;
  for (let k = 0; k <= record.steps.length; ++k) {
    const stack = stackAt(record.steps, k, grammar);
    deepest = Math.max(deepest, stack.length);
    for (const entry of stack) {
      assert.equal(entry.grammar, grammar[entry.rule]);
    }
  }
  assert.deepEqual(stackAt(record.steps, record.steps.length, grammar), []);
  // expression, term, signed, power, primary, and again inside "(".
  assert.equal(deepest, 10);
});

const Sentences = {
  ja: ["式を読み始める", "項を読み始める", "1文字目の 1 を取る", "2文字目の + を取る", "節点 2 の左に 1 を書く",
    "根に 2 を書く", "4文字目で数式の終わりに来る", "節点 3 の値に 2 を書く", "式を読み終える"],
  en: ["Start reading the expression", "Start reading the term", "Take 1, character 1", "Take +, character 2",
    "Write 1 into the left of node 2", "Write 2 as the root", "Reach the end of the expression at character 4",
    "Write 2 into the value of node 3", "Finish reading the expression"],
};

for (const [language, sentences] of Object.entries(Sentences)) {
  test(`the sentences a learner reads, in ${language}`, () => {
    const [record] = records("1+2\n");
    const said = record.steps.map((step) => sentenceOf(step, Words[language]));
    for (const sentence of sentences) {
      assert.ok(said.includes(sentence), `${sentence} in ${said.join(" / ")}`);
    }
  });
}

// At a message: the character, the procedure, what could stand there.
const Explanations = [
  ["ja", "1+　\n", "　", {
    character: "全角の空白",
    hint: "全角の文字は使えません。半角で入力してください。",
    procedure: "一次式 (primary) が見ていた",
    expected: "ここに置けたもの: 空白 ( + - 0 1 2 3 4 5 6 7 8 9",
  }],
  ["en", "1+　\n", "　", {
    character: "a full-width blank",
    hint: "Full-width characters cannot be used: type them half-width.",
    procedure: "The procedure primary was looking at it",
    expected: "What could stand here: a blank ( + - 0 1 2 3 4 5 6 7 8 9",
  }],
  ["en", "(1\n", "", {
    character: "the end of the expression",
    hint: "",
    procedure: "The procedure primary was looking at it",
    expected: "What could stand here: ) * + - / 0 1 2 3 4 5 6 7 8 9 ^",
  }],
  ["ja", "1\u0001\n", "\u0001", {
    character: "制御文字 U+0001",
    hint: "",
    procedure: "",
    expected: "ここに置けたもの: * + - / 0 1 2 3 4 5 6 7 8 9 ^ 数式の終わり",
  }],
];

for (const [language, text, character, told] of Explanations) {
  test(`at a message in ${JSON.stringify(text)}, in ${language}`, () => {
    const [record] = records(text);
    const k = record.steps.findIndex((step) => step.kind === "message") + 1;
    const { message } = scannerAt(record.steps, k);
    assert.deepEqual(explainMessage(message, character, stackAt(record.steps, k, grammar), Words[language]), told);
  });
}

test("the scanner stands at the message", () => {
  const [record] = records("1+　\n");
  const k = record.steps.findIndex((step) => step.kind === "message") + 1;
  assert.equal(scannerAt(record.steps, k).position, 3);
});

test("the line a write marks", () => {
  assert.equal(lineWritten({ kind: "write", node: 0, field: "root", value: 2 }), 0);
  assert.equal(lineWritten({ kind: "write", node: 3, field: "op", value: "+" }), 3);
  assert.equal(lineWritten({ kind: "scan", position: 1, char: "1" }), -1);
  assert.equal(lineWritten(undefined), -1);
});
