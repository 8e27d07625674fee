// The page's words: both languages say the same things, and every fixed
// text the HTML names has its English.
import assert from "node:assert/strict";
import { readFileSync } from "node:fs";
import { test } from "node:test";
import { FixedEnglish, Languages, Words } from "../page/words.js";

const html = readFileSync(new URL("../page/exprtree.html", import.meta.url), "utf8");

// The shape of a language's words: each name, with the kind of its value
// (and a function's number of arguments), nested objects by their names.
function shapeOf(value) {
  if (typeof value === "function") {
    return `function/${value.length}`;
  }
  if (typeof value === "object" && value !== null) {
    return Object.fromEntries(Object.entries(value).map(([name, inner]) => [name, shapeOf(inner)]).sort());
  }
  return typeof value;
}

test("every language has words for the same things", () => {
  for (const language of Languages) {
    assert.deepEqual(shapeOf(Words[language]), shapeOf(Words.ja), language);
  }
});

test("the switch offers another language than its own", () => {
  for (const language of Languages) {
    assert.notEqual(Words[language].switchTo.language, language);
    assert.ok(Languages.includes(Words[language].switchTo.language));
  }
});

test("every fixed text of the HTML has its English, and no English text is unused", () => {
  const named = new Set([...html.matchAll(/data-(?:text|label)="([^"]+)"/g)].map((match) => match[1]));
  assert.deepEqual([...named].sort(), Object.keys(FixedEnglish).sort());
});

test("the English holds no Japanese", () => {
  const japanese = /[\u3000-\u30ff\u4e00-\u9fff\uff00-\uffef]/;
  for (const [name, text] of Object.entries(FixedEnglish)) {
    assert.doesNotMatch(text, japanese, name);
  }
});
