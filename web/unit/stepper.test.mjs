// The stepper's pure parts on the companion's steps, without a browser.
import assert from "node:assert/strict";
import { spawnSync } from "node:child_process";
import { test } from "node:test";
import { endingOf, explainMessage, moveBy, scannerAt, sentenceAt, sentenceOf, stackAt, stopsOf } from "../page/stepper.js";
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
  ja: ["式を読み始める", "項を読み始める", "1文字目の 1 を見る", "2文字目の + を見る", "節点 2 の左に 1 を書く",
    "根に 2 を書く", "4文字目で数式の終わりを見る", "節点 3 の値に 2 を書く", "式を読み終える",
    "節点 1 の枝に 0 (数) を書く", "節点 2 の枝に 2 (演算子) を書く"],
  en: ["Start reading the expression", "Start reading the term", "Look at 1, character 1", "Look at +, character 2",
    "Write 1 into the left of node 2", "Write 2 as the root", "Look at the end of the expression, character 4",
    "Write 2 into the value of node 3", "Finish reading the expression", "Write 0 (a number) into the branches of node 1",
    "Write 2 (an operator) into the branches of node 2"],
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

// Two steps in a row that would sound alike say where the scanner stands.
test("steps in a row that would say the same say where they are", () => {
  // The inner sign is left right before the outer one.
  const [record] = records("--1\n");
  const said = record.steps.map((step, index) => sentenceAt(record.steps, index + 1, Words.ja));
  for (let k = 1; k < said.length; ++k) {
    assert.notEqual(said[k], said[k - 1], `steps ${k} and ${k + 1}`);
  }
  assert.ok(said.includes("符号付きの因子を読み終える (2文字目から)"), said.join(" / "));
  assert.ok(said.includes("符号付きの因子を読み終える (1文字目から)"), said.join(" / "));
  assert.ok(said.includes("式を読み終える"), said.join(" / "));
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

test("the last step says how the conversion ended", () => {
  const limits = { nodes: 100, position: 255, literal: 2147483599 };
  const rows = [
    ["1+2\n", "変換が終わる: 節点は 3 個、根は節点 2"],
    ["1+\n", "3文字目で変換が止まる: 文法に合わない文字"],
    ["2147483600\n", "整数のオーバーフローで変換が止まる: 数が 2147483599 を超えました。"],
  ];
  for (const [text, said] of rows) {
    const [record] = records(text);
    const outcome = record.error !== null
      ? { kind: "halted", limit: "literal" }
      : record.position !== null ? { kind: "invalid", position: record.position } : { kind: "accepted" };
    assert.equal(endingOf(outcome, record, limits, Words.ja), said, text);
  }
});
