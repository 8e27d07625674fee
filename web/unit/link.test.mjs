// The link codec, without a browser.
import assert from "node:assert/strict";
import { test } from "node:test";
import { linkOf, MaxLinkLength, readLink } from "../page/link.js";

const Links = [
  ["a plain text", "#e=1-2-3", { text: "1-2-3", step: null }],
  ["a step", "#e=1%2B2&s=7", { text: "1+2", step: 7 }],
  ["an ampersand in the text", "#e=1%26s%3D2&s=3", { text: "1&s=2", step: 3 }],
  ["no step after the last &s=", "#e=1%2B2&s=x", { text: "1+2&s=x", step: null }],
  ["escapes that are not UTF-8", "#e=%FF2%zz", { text: "\uFFFD2%zz", step: null }],
  ["another fragment", "#top", { text: null, step: null }],
  ["no fragment", "", { text: null, step: null }],
];

for (const [name, hash, expected] of Links) {
  test(`a link with ${name}`, () => {
    assert.deepEqual(readLink(hash), expected);
  });
}

test("a text and a step come back as they went", () => {
  for (const [text, step] of [["12+3^5^(-1/2)*(67-8+912)", null], ["1&s=2 あ", 4], ["", 0]]) {
    assert.deepEqual(readLink(linkOf(text, step)), { text, step });
  }
});

test("a link past the limit is none", () => {
  assert.equal(linkOf("1".repeat(MaxLinkLength)), null);
  assert.notEqual(linkOf("1".repeat(MaxLinkLength - 10)), null);
});
