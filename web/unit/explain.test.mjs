// What the page says under the message of an invalid character, from the
// companion's message steps, without a browser.
import assert from "node:assert/strict";
import { test } from "node:test";
import { explainInvalid, wantedKinds } from "../page/explain.js";
import { Words } from "../page/words.js";
import { stepsRecord } from "../tests/companion.mjs";

// The outcome the binding gives for an invalid text: the message step's
// position, expected characters and end.
function outcomeOf(text) {
  const message = stepsRecord(text).steps.find((step) => step.kind === "message");
  return { kind: "invalid", position: message.position, expected: message.expected, end: message.end };
}

const Rows = [
  ["an operand wanted", "x", "ja", ["1文字目が文法に合いません。ここに置けたもの: 数、「(」、符号"]],
  ["an operand wanted", "1*x", "en", ['character 3 does not fit: here the parser wanted a number, "(" or a sign']],
  ["the end of the text", "1+", "ja", ["3文字目が文法に合いません。ここに置けたもの: 数、「(」、符号", "3文字目は数式の終わりです。"]],
  ["the end of the text", "1+", "en", ['character 3 does not fit: here the parser wanted a number, "(" or a sign',
    "Character 3 is the end of the expression."]],
  ["a blank after a number", "12 +3", "ja", ["3文字目が文法に合いません。ここに置けたもの: 演算子、数字、数式の終わり",
    "数の直後には空白を置けません。"]],
  ["a blank after a number", "12 +3", "en", ["character 3 does not fit: here the parser wanted an operator, another digit or the end of the expression",
    "A blank may not follow a number."]],
  ["a blank after a parenthesis is no slip", "(1) x", "en", ["character 5 does not fit: here the parser wanted an operator or the end of the expression"]],
  ["inside parentheses", "(1x", "en", ['character 3 does not fit: here the parser wanted an operator, another digit or ")"']],
  ["a full-width digit", "１", "ja", ["1文字目が文法に合いません。ここに置けたもの: 数、「(」、符号", "全角の文字は使えません。半角で入力してください。"]],
  ["nothing at the last position", " ".repeat(254) + "x", "en", ["character 255 does not fit: nothing could stand here"]],
];

for (const [name, text, language, said] of Rows) {
  test(`${name}: ${JSON.stringify(text)} in ${language}`, () => {
    assert.deepEqual(explainInvalid(outcomeOf(text), text, Words[language]), said);
  });
}

test("the kinds wanted after an operator and after a number", () => {
  assert.deepEqual(wantedKinds(" (+-0123456789", false), ["number", "open", "sign"]);
  assert.deepEqual(wantedKinds("*+-/0123456789^", true), ["operator", "digit", "end"]);
  assert.deepEqual(wantedKinds(" (", false), ["open"]);
  assert.deepEqual(wantedKinds("", false), []);
});
