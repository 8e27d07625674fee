// The link codec, without a browser.
import assert from "node:assert/strict";
import { test } from "node:test";
import { linkOf, MaxLinkLength, readLink, Zooms } from "../page/link.js";

const none = { text: null, step: null, practice: null, language: null, ignored: [] };
const Links = [
  ["a plain text", "#e=1-2-3", { text: "1-2-3", step: null, practice: null, language: null, ignored: [] }],
  ["a step", "#e=1%2B2&s=7", { text: "1+2", step: 7, practice: null, language: null, ignored: [] }],
  ["an ampersand in the text", "#e=1%26s%3D2&s=3", { text: "1&s=2", step: 3, practice: null, language: null, ignored: [] }],
  ["a step that is no number", "#e=1%2B2&s=x", { text: "1+2", step: null, practice: null, language: null, ignored: ["s=x"] }],
  ["a negative step", "#e=1&s=-5", { text: "1", step: null, practice: null, language: null, ignored: ["s=-5"] }],
  ["a step of letters", "#e=1&s=abc", { text: "1", step: null, practice: null, language: null, ignored: ["s=abc"] }],
  ["escapes that are not UTF-8", "#e=%FF2%zz", { text: "\uFFFD2%zz", step: null, practice: null, language: null, ignored: [] }],
  ["a language", "#e=1%2B2&l=en", { text: "1+2", step: null, practice: null, language: "en", ignored: [] }],
  ["a step and a language", "#e=1%2B2&s=4&l=ja", { text: "1+2", step: 4, practice: null, language: "ja", ignored: [] }],
  ["a language it does not know", "#e=1%2B2&l=fr", { text: "1+2", step: null, practice: null, language: null, ignored: ["l=fr"] }],
  ["the language before the step", "#e=1&l=en&s=3", { text: "1", step: 3, practice: null, language: "en", ignored: [] }],
  ["the text last", "#s=2&l=en&e=1%2B2", { text: "1+2", step: 2, practice: null, language: "en", ignored: [] }],
  ["an unknown key", "#e=1&x=2", { text: "1", step: null, practice: null, language: null, ignored: ["x=2"] }],
  ["a pair without =", "#e=1&2", { text: "1", step: null, practice: null, language: null, ignored: ["2"] }],
  ["a key given twice", "#e=1&s=2&s=3", { text: "1", step: 2, practice: null, language: null, ignored: ["s=3"] }],
  ["an empty text", "#e=", { text: "", step: null, practice: null, language: null, ignored: [] }],
  ["a practice set", "#p=42", { text: null, step: null, practice: 42, language: null, ignored: [] }],
  ["a practice set in English", "#p=7&l=en", { text: null, step: null, practice: 7, language: "en", ignored: [] }],
  ["a practice set beside a text", "#e=1%2B2&p=3", { text: "1+2", step: null, practice: 3, language: null, ignored: [] }],
  ["a practice set of 0", "#e=1&p=0", { text: "1", step: null, practice: null, language: null, ignored: ["p=0"] }],
  ["a practice set past the largest", "#e=1&p=1000000000", { text: "1", step: null, practice: null, language: null,
    ignored: ["p=1000000000"] }],
  ["a walk", "#e=1%2B2&w=post&k=3", { text: "1+2", step: null, practice: null, language: null, walkOrder: "post", walkStep: 3,
    ignored: [] }],
  ["a walk of an order it does not know", "#e=1&w=level&k=1", { text: "1", step: null, practice: null, language: null,
    walkStep: 1, ignored: ["w=level"] }],
  ["a walk's step that is no number", "#e=1&w=in&k=-1", { text: "1", step: null, practice: null, language: null,
    walkOrder: "in", ignored: ["k=-1"] }],
  ["a practice set that is no number", "#p=x", none],
  ["another fragment", "#top", none],
  ["a step but no text", "#s=3", none],
  ["no fragment", "", none],
];

for (const [name, hash, expected] of Links) {
  test(`a link with ${name}`, () => {
    assert.deepEqual(readLink(hash), expected);
  });
}

test("a text, a step and a language come back as they went", () => {
  const rows = [["12+3^5^(-1/2)*(67-8+912)", null, "en"], ["1&s=2&l=en あ", 4, "en"], ["", 0, "en"], ["1", 3, "ja"]];
  for (const [text, step, language] of rows) {
    assert.deepEqual(readLink(linkOf(text, step, language)),
      { text, step, practice: null, language: language === "ja" ? null : language, ignored: [] });
  }
});

test("a practice set is written before the language", () => {
  assert.equal(linkOf("1+2", null, "en", 12), "#e=1%2B2&p=12&l=en");
  assert.deepEqual(readLink(linkOf("1", 2, "ja", 5)), { text: "1", step: 2, practice: 5, language: null, ignored: [] });
});

test("a walk is written after the step and comes back as it went", () => {
  assert.equal(linkOf("1+2", 4, "en", null, { walk: { order: "in", step: 2 } }), "#e=1%2B2&s=4&w=in&k=2&l=en");
  const { walkOrder, walkStep } = readLink(linkOf("1", null, "ja", 5, { walk: { order: "post", step: 3 } }));
  assert.deepEqual({ walkOrder, walkStep }, { walkOrder: "post", walkStep: 3 });
});

test("the default language is left out of the link", () => {
  assert.equal(linkOf("1+2", 3, "ja"), "#e=1%2B2&s=3");
  assert.equal(linkOf("1+2", null, "en"), "#e=1%2B2&l=en");
});

test("a link past the limit is none", () => {
  assert.equal(linkOf("1".repeat(MaxLinkLength)), null);
  assert.notEqual(linkOf("1".repeat(MaxLinkLength - 10)), null);
});

// How the page is shown: in the answer only where the link gives it.
const Looks = [
  ["a zoom", "#e=1&z=200", { zoom: 200 }, []],
  ["framed", "#e=1&embed=1", { embed: true }, []],
  ["framed and zoomed, in English", "#e=1&l=en&z=300&embed=1", { language: "en", zoom: 300, embed: true }, []],
  ["a zoom it does not offer", "#e=1&z=120", {}, ["z=120"]],
  ["a zoom written with a zero before it", "#e=1&z=0150", {}, ["z=0150"]],
  ["framed, but not as 1", "#e=1&embed=yes", {}, ["embed=yes"]],
];

for (const [name, hash, fields, ignored] of Looks) {
  test(`a link ${name}`, () => {
    assert.deepEqual(readLink(hash), { text: "1", step: null, practice: null, language: null, ...fields, ignored });
  });
}

test("the zoom and the frame are written last, and the default zoom not at all", () => {
  assert.equal(linkOf("1+2", 3, "en", null, { zoom: 150, embed: true }), "#e=1%2B2&s=3&l=en&z=150&embed=1");
  assert.equal(linkOf("1+2", null, "ja", 4, { zoom: Zooms[0], embed: false }), "#e=1%2B2&p=4");
  for (const zoom of Zooms) {
    assert.equal(readLink(linkOf("1", null, "ja", null, { zoom, embed: true })).zoom, zoom === Zooms[0] ? undefined : zoom);
  }
});
