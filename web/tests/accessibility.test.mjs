// axe-core's WCAG 2.2 A and AA rules in both colour schemes and both
// languages, at a desktop width and at 360 px, and every
// control reached and used by the keyboard alone, with a visible focus.
import assert from "node:assert/strict";
import { createRequire } from "node:module";
import { after, before, test } from "node:test";
import { catchCopies, chromiumOnly, copiesOf, launch, open, pageUrl } from "./browser.mjs";

const axePath = createRequire(import.meta.url).resolve("axe-core/axe.min.js");
const Rules = ["wcag2a", "wcag2aa", "wcag21a", "wcag21aa", "wcag22aa"];

let browser;

before(async () => {
  browser = await launch();
});

after(() => browser?.close());

// axe is a script from outside the page, which the page's own policy would
// refuse: this page alone is opened with the policy set aside.
async function violations(page) {
  await page.addScriptTag({ path: axePath });
  const result = await page.evaluate((tags) => window.axe.run(document, { runOnly: { type: "tag", values: tags } }), Rules);
  return result.violations.map((violation) => `${violation.id}: ${violation.nodes.map((node) => node.target.join(" ")).join(", ")}`);
}

// Setting the policy aside and choosing a colour scheme take CDP.
const axeOptions = chromiumOnly("the page's policy set aside for axe, and the colour schemes");

async function openForAxe(colorScheme, fragment = "", width = 1024) {
  const page = await browser.newPage();
  await page.setBypassCSP(true);
  await page.setViewport({ width, height: 800 });
  await page.emulateMediaFeatures([{ name: "prefers-color-scheme", value: colorScheme }]);
  await page.goto(pageUrl + fragment);
  await page.evaluate(() => window.exprtree.ready);
  return page;
}

for (const colorScheme of ["light", "dark"]) {
  for (const [language, width] of [["ja", 1024], ["en", 1024], ["ja", 360], ["en", 360]]) {
    test(`no violations in the ${colorScheme} scheme in ${language} at ${width} px, the stepper open`, axeOptions, async () => {
      const fragment = `#e=${encodeURIComponent("12+3^5^(-1/2)*(67-8+912)")}&s=5${language === "ja" ? "" : "&l=" + language}`;
      const page = await openForAxe(colorScheme, fragment, width);
      assert.equal(await page.evaluate(() => document.documentElement.lang), language);
      assert.equal(await page.$eval("#step-controls", (controls) => controls.hidden), false);
      assert.deepEqual(await violations(page), []);
    });
  }

  test(`no violations in the ${colorScheme} scheme with a line chosen and a message shown`, axeOptions, async () => {
    const page = await openForAxe(colorScheme, "#e=" + encodeURIComponent("1+(2*x"));
    await page.click('#listing [data-line="2"]');
    assert.equal(await page.$eval("#message", (line) => line.textContent), "6文字目が不適当です");
    assert.deepEqual(await violations(page), []);
  });

  for (const [language, width] of [["ja", 1024], ["en", 360]]) {
    test(`no violations in the ${colorScheme} scheme in ${language} at ${width} px, a practice question answered`, axeOptions, async () => {
      const page = await openForAxe(colorScheme, `#p=7${language === "ja" ? "" : "&l=" + language}`, width);
      await page.waitForFunction(() => document.querySelector("#practice-question[data-kind]") !== null);
      assert.deepEqual(await violations(page), []);
      await page.click("#practice [data-position], #practice [data-choice]");
      assert.notEqual(await page.$eval("#practice-verdict", (verdict) => verdict.dataset.verdict ?? ""), "");
      assert.deepEqual(await violations(page), []);
    });
  }

  test(`no violations in the ${colorScheme} scheme after a run-time error`, axeOptions, async () => {
    const page = await openForAxe(colorScheme, "#e=2147483647");
    assert.deepEqual(await violations(page), []);
  });
}

// Where Tab goes from the box on, and whether the focus shows there.
async function tabWalk(page, steps) {
  const walk = [];
  for (let i = 0; i < steps; ++i) {
    await page.keyboard.press("Tab");
    walk.push(await page.evaluate(() => {
      const focused = document.activeElement;
      const style = getComputedStyle(focused);
      return {
        name: focused.id || focused.dataset.copy && `copy-${focused.dataset.copy}` ||
          focused.dataset.save && `save-${focused.dataset.save}` || focused.tagName.toLowerCase(),
        visible: style.outlineStyle !== "none" && parseFloat(style.outlineWidth) >= 2,
      };
    }));
  }
  return walk;
}

test("every control is reached by Tab, with a visible focus", async () => {
  const { page } = await open(browser);
  await page.focus("#expression");
  const walk = await tabWalk(page, 8);
  assert.deepEqual(walk.map((step) => step.name),
    ["convert", "step-open", "copy-listing", "save-listing", "listing", "copy-tree", "save-tree", "tree"]);
  for (const step of walk) {
    assert.ok(step.visible, `no visible focus on ${step.name}`);
  }
});

test("the keyboard alone converts, chooses a line and copies", async () => {
  const { page } = await open(browser);
  await catchCopies(page);
  await page.focus("#expression");
  await page.keyboard.down("Control");
  await page.keyboard.press("a");
  await page.keyboard.up("Control");
  await page.keyboard.type("7*8");
  await page.keyboard.press("Tab");
  await page.keyboard.press("Enter");
  assert.equal(await page.$eval("#tree", (view) => view.textContent), "Route\n   │   ┌ 7\n   └ * ┤\n        └ 8");
  await page.keyboard.press("Tab");
  await page.keyboard.press("Tab");
  await page.keyboard.press("Enter");
  assert.deepEqual(await copiesOf(page), ["根＝ 2\n 1 : 左＝ 0  右＝ 0  枝＝0　値＝7\n 2 : 左＝ 1  右＝ 3  枝＝2　*\n 3 : 左＝ 0  右＝ 0  枝＝0　値＝8"]);
  await page.keyboard.press("Tab");
  await page.keyboard.press("Tab");
  await page.keyboard.press("End");
  const marked = await page.$$eval("#mirror mark", (marks) => marks.map((mark) => mark.textContent));
  assert.deepEqual(marked, ["8"]);
});

// What the accessibility tree holds of the live region once a line is
// chosen by a key: the line and its part of the text (CDP's
// Accessibility.getPartialAXTree, so Chromium only).
async function liveRegionText(page) {
  const session = await page.createCDPSession();
  const { root } = await session.send("DOM.getDocument");
  const { nodeId } = await session.send("DOM.querySelector", { nodeId: root.nodeId, selector: "#line-status" });
  const { nodes } = await session.send("Accessibility.getPartialAXTree", { nodeId, fetchRelatives: false });
  const region = nodes[0];
  const { nodes: inside } = await session.send("Accessibility.getFullAXTree");
  const children = inside.filter((node) => region.childIds?.includes(node.nodeId));
  return {
    role: region.role?.value,
    live: region.properties?.find((property) => property.name === "live")?.value.value,
    text: children.map((node) => node.name?.value ?? "").join(""),
  };
}

// The accessible text runs of blanks together, as a screen reader reads it.
const LineKeys = [
  ["the first key in the listing", "listing", ["ArrowDown"], "内部表現の1行目「根＝ 2」、数式の1文字目から24文字目「12+3^5^(-1/2)*(67-8+912)」"],
  ["Down twice in the tree", "tree", ["ArrowDown", "ArrowDown"], "木構造の2行目「│ ┌ 12」、数式の1文字目から2文字目「12」"],
  ["End in the listing", "listing", ["End"], "内部表現の17行目「16 : 左＝ 0 右＝ 0 枝＝0　値＝912」、数式の21文字目から23文字目「912」"],
];

for (const [name, view, keys, said] of LineKeys) {
  test(`a screen reader hears ${name}`, chromiumOnly("the accessibility tree through CDP"), async () => {
    const { page } = await open(browser);
    await page.focus(`#${view}`);
    for (const key of keys) {
      await page.keyboard.press(key);
    }
    assert.deepEqual(await liveRegionText(page), { role: "status", live: "polite", text: said });
  });
}

// A learner stopped at an invalid character in the stepper meets no
// violation either.
test("no violations in the stepper at a step with a message", axeOptions, async () => {
  const text = "1+x";
  const page = await openForAxe("light", "#e=" + encodeURIComponent(text));
  const k = await page.evaluate((t) => window.exprtree.steps(t).findIndex((step) => step.kind === "message") + 1, text);
  await page.evaluate((hash) => {
    location.hash = hash;
  }, `#e=${encodeURIComponent(text)}&s=${k}`);
  await page.waitForFunction(() => document.getElementById("step-sentence").textContent === "3文字目は文法に合わない");
  assert.ok((await page.$eval("#step-detail", (detail) => detail.textContent)).includes("「x」"));
  assert.deepEqual(await violations(page), []);
});
