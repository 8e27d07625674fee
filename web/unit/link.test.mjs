// The link codec, without a browser.
import assert from "node:assert/strict";
import { test } from "node:test";
import { linkOf, MaxLinkLength, readLink } from "../page/link.js";

const Links = [
  ["a plain text", "#e=1-2-3", { text: "1-2-3", step: null, language: null }],
  ["a step", "#e=1%2B2&s=7", { text: "1+2", step: 7, language: null }],
  ["an ampersand in the text", "#e=1%26s%3D2&s=3", { text: "1&s=2", step: 3, language: null }],
  ["no step after the last &s=", "#e=1%2B2&s=x", { text: "1+2&s=x", step: null, language: null }],
  ["escapes that are not UTF-8", "#e=%FF2%zz", { text: "\uFFFD2%zz", step: null, language: null }],
  ["a language", "#e=1%2B2&l=en", { text: "1+2", step: null, language: "en" }],
  ["a step and a language", "#e=1%2B2&s=4&l=ja", { text: "1+2", step: 4, language: "ja" }],
  ["a language it does not know", "#e=1%2B2&l=fr", { text: "1+2&l=fr", step: null, language: null }],
  ["the language before the step", "#e=1&l=en&s=2", { text: "1&l=en", step: 2, language: null }],
  ["another fragment", "#top", { text: null, step: null, language: null }],
  ["no fragment", "", { text: null, step: null, language: null }],
];

for (const [name, hash, expected] of Links) {
  test(`a link with ${name}`, () => {
    assert.deepEqual(readLink(hash), expected);
  });
}

test("a text, a step and a language come back as they went", () => {
  const rows = [["12+3^5^(-1/2)*(67-8+912)", null, "en"], ["1&s=2&l=en あ", 4, "en"], ["", 0, "en"], ["1", 3, "ja"]];
  for (const [text, step, language] of rows) {
    assert.deepEqual(readLink(linkOf(text, step, language)), { text, step, language: language === "ja" ? null : language });
  }
});

test("the default language is left out of the link", () => {
  assert.equal(linkOf("1+2", 3, "ja"), "#e=1%2B2&s=3");
  assert.equal(linkOf("1+2", null, "en"), "#e=1%2B2&l=en");
});

test("a link past the limit is none", () => {
  assert.equal(linkOf("1".repeat(MaxLinkLength)), null);
  assert.notEqual(linkOf("1".repeat(MaxLinkLength - 10)), null);
});
