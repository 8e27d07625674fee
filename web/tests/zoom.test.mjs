// The zoom of the views and the picture, for a projector, and the picture
// in its pane: a small tree centred, a wide one scrolled there, never cut.
import assert from "node:assert/strict";
import { after, before, test } from "node:test";
import { launch, open, pageUrl } from "./browser.mjs";

let browser;

before(async () => {
  browser = await launch();
});

after(() => browser?.close());

// How large the views' lines and the picture are drawn, against their own
// sizes, and the zoom chosen.
function sizes(page) {
  return page.evaluate(() => {
    const svg = document.querySelector("#picture svg");
    return {
      chosen: document.getElementById("zoom").value,
      line: parseFloat(getComputedStyle(document.getElementById("listing")).fontSize) /
        parseFloat(getComputedStyle(document.documentElement).fontSize),
      picture: svg.getBoundingClientRect().width / Number(svg.getAttribute("width")),
    };
  });
}

const Zooms = [
  ["no zoom in the link", "#e=1%2B2*3", 1],
  ["150 %", "#e=1%2B2*3&z=150", 1.5],
  ["300 %, in English", "#e=1%2B2*3&l=en&z=300", 3],
  ["one it does not offer", "#e=1%2B2*3&z=250", 1],
];

for (const [name, hash, factor] of Zooms) {
  test(`a link with ${name} draws the views and the picture at ${factor * 100} %`, async () => {
    const { page, problems } = await open(browser, { url: pageUrl + hash });
    const now = await sizes(page);
    assert.equal(now.chosen, String(factor * 100));
    assert.ok(Math.abs(now.line - factor) < 0.01, `lines at ${now.line}`);
    assert.ok(Math.abs(now.picture - factor) < 0.01, `picture at ${now.picture}`);
    assert.deepEqual(problems.filter((problem) => !problem.includes("z=250")), []);
  });
}

test("choosing a zoom draws at it and writes it into the link, and 100 % leaves it out", async () => {
  const { page } = await open(browser, { url: pageUrl + "#e=1%2B2" });
  for (const [value, factor, ending] of [["200", 2, "&z=200"], ["100", 1, "#e=1%2B2"]]) {
    await page.evaluate((v) => {
      const choice = document.getElementById("zoom");
      choice.value = v;
      choice.dispatchEvent(new Event("change"));
    }, value);
    await page.waitForFunction((end) => location.hash.endsWith(end), {}, ending);
    assert.ok(Math.abs((await sizes(page)).picture - factor) < 0.01);
  }
});

// Where the picture stands in its pane: its left and right margins, and
// how far the pane scrolls.
function placed(page) {
  return page.evaluate(() => {
    const pane = document.getElementById("picture");
    const box = pane.getBoundingClientRect();
    const svg = pane.querySelector("svg").getBoundingClientRect();
    return { left: svg.left - box.left, right: box.right - svg.right, scrolls: pane.scrollWidth > pane.clientWidth };
  });
}

test("a small tree stands centred in its pane", async () => {
  const { page } = await open(browser, { url: pageUrl + "#e=1%2B2&z=200" });
  const { left, right, scrolls } = await placed(page);
  assert.equal(scrolls, false);
  assert.ok(left > 100 && Math.abs(left - right) <= 2, `${left} left and ${right} right`);
});

test("a wide tree scrolls in its pane from its left end, the pane as wide as the page's column", async () => {
  // Sixteen numbers in pairs of pairs: wide as a picture, shallow as a tree.
  const pairs = (from, count) => (count === 1 ? String(from) : `(${pairs(from, count / 2)}+${pairs(from + count / 2, count / 2)})`);
  const { page } = await open(browser, { url: pageUrl + "#e=" + encodeURIComponent(pairs(1, 16)) + "&z=300", width: 800 });
  const { left, scrolls } = await placed(page);
  assert.equal(scrolls, true);
  assert.ok(left >= 0 && left < 20, `the picture starts ${left} pixels in`);
  const widths = await page.evaluate(() => [document.getElementById("picture").getBoundingClientRect().width,
    document.querySelector("main").clientWidth]);
  assert.ok(widths[0] <= widths[1], `the pane is ${widths[0]} wide in ${widths[1]}`);
});
