// The code that frames the page, without a browser.
import assert from "node:assert/strict";
import { test } from "node:test";
import { embedCodeOf, escapeHtml, frameAddressOf } from "../page/embed.js";

test("what HTML would read as markup is escaped", () => {
  assert.equal(escapeHtml(`1<2&"3'>`), "1&lt;2&amp;&quot;3&#39;&gt;");
  assert.equal(escapeHtml("&amp;"), "&amp;amp;");
});

const Addresses = [
  ["a page from a file, by its name", { protocol: "file:", href: "file:///usr/share/exprtree/exprtree.html#e=1" },
    "exprtree.html#e=2&embed=1"],
  ["a page from a server, whole", { protocol: "https:", href: "https://example.org/a/exprtree.html?x=1#e=1" },
    "https://example.org/a/exprtree.html?x=1#e=2&embed=1"],
  ["a page with no fragment yet", { protocol: "http:", href: "http://127.0.0.1:8000/exprtree.html" },
    "http://127.0.0.1:8000/exprtree.html#e=2&embed=1"],
];

for (const [name, location, expected] of Addresses) {
  test(`the frame's address for ${name}`, () => {
    assert.equal(frameAddressOf(location, "#e=2&embed=1"), expected);
  });
}

test("the code is one iframe with the address, the title and the height escaped and whole", () => {
  assert.equal(embedCodeOf("exprtree.html#e=1%3C2&embed=1", `exprtree: 1<2 & "x"`, 512.2),
    `<iframe src="exprtree.html#e=1%3C2&amp;embed=1" title="exprtree: 1&lt;2 &amp; &quot;x&quot;" height="513" ` +
    `style="width: 100%; border: 0"></iframe>`);
});
