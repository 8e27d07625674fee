// The page as learners and screen-reader visitors meet it: the step in
// view, one voice, a stepper that stops where the parser stops, jumps,
// the explanation under the message, names, links that parse, and the
// history.
import assert from "node:assert/strict";
import { after, before, test } from "node:test";
import { holdIntervals, launch, open, pageUrl, passTime } from "./browser.mjs";

let browser;

before(async () => {
  browser = await launch();
});

after(() => browser?.close());

const Default = "12+3^5^(-1/2)*(67-8+912)";
const linkTo = (text, rest = "") => `${pageUrl}#e=${encodeURIComponent(text)}${rest}`;

// Whether an element lies wholly inside the window.
function inWindow(page, selector) {
  return page.$eval(selector, (element) => {
    const box = element.getBoundingClientRect();
    return box.top >= 0 && box.left >= 0 && box.bottom <= innerHeight && box.right <= innerWidth;
  });
}

for (const [width, height] of [[640, 400], [360, 640]]) {
  test(`at ${width} × ${height} the focused 次へ, the sentence and the line written stay in view for 40 steps`, async () => {
    const { page } = await open(browser, { url: linkTo(Default, "&s=0"), width, height });
    assert.ok(await inWindow(page, "#expression"), "a link with a step starts with the box in view");
    await page.focus("#step-next");
    for (let k = 1; k <= 40; ++k) {
      await page.keyboard.press("Enter");
      const seen = await page.evaluate(() => {
        const rectOf = (element) => element.getBoundingClientRect();
        const inside = (box, top) => box.top >= top - 1 && box.bottom <= innerHeight + 1;
        const bar = rectOf(document.getElementById("step-controls"));
        const written = document.querySelector("#listing .written");
        return {
          focused: document.activeElement.id,
          focus: inside(rectOf(document.activeElement), 0),
          sentence: inside(rectOf(document.getElementById("step-sentence")), 0),
          line: written === null || inside(rectOf(written), bar.bottom),
        };
      });
      assert.deepEqual(seen, { focused: "step-next", focus: true, sentence: true, line: true }, `step ${k}`);
    }
  });
}

// The view's lines and the stepper's words at the last step.
function lastStepShown(page) {
  return page.evaluate(() => ({
    listing: document.getElementById("listing").textContent,
    tree: document.getElementById("tree").textContent,
    detail: document.getElementById("step-detail").textContent,
  }));
}

const Endings = [
  ["1+2*3", "変換が終わる: 節点は 5 個、根は節点 2"],
  ["1+", "3文字目で変換が止まる: 文法に合わない文字"],
  ["2147483600", "整数のオーバーフローで変換が止まる: 数が 2147483599 を超えました。"],
];

for (const [text, ending] of Endings) {
  test(`the stepper stops where the parser stops and says how ${JSON.stringify(text)} ended`, async () => {
    const { page } = await open(browser, { url: linkTo(text) });
    const plain = await page.evaluate(() => ({
      listing: document.getElementById("listing").textContent,
      tree: document.getElementById("tree").textContent,
    }));
    const steps = await page.evaluate((t) => window.exprtree.steps(t), text);
    await page.click("#step-open");
    await page.click("#step-last");
    const shown = await lastStepShown(page);
    assert.deepEqual({ listing: shown.listing, tree: shown.tree }, plain);
    assert.ok(shown.detail.includes(ending), shown.detail);
    if (text === "2147483600") {
      assert.equal(steps.at(-1).kind, "halt");
    }
  });
}

test("a number's value is blank until it is read", async () => {
  const { page } = await open(browser, { url: linkTo("7", "&s=8") });
  assert.equal(await page.$eval("#listing", (view) => view.textContent), "根＝ 1\n 1 : 左＝ 0  右＝ 0  枝＝0　値＝ ");
  await page.click("#step-next");
  await page.click("#step-next");
  assert.equal(await page.$eval("#listing", (view) => view.textContent), "根＝ 1\n 1 : 左＝ 0  右＝ 0  枝＝0　値＝7");
});

// Where 次へ goes by each unit from the start of the default text.
const Units = [
  ["write", (step) => step.kind === "write"],
  ["enter", (step) => step.kind === "enter"],
  ["stop", (step) => step.kind === "message" || step.kind === "halt"],
];

for (const [unit, isStop] of Units) {
  test(`次へ and ← → move by the unit ${unit}`, async () => {
    const text = "1+2*x";
    const { page } = await open(browser, { url: linkTo(text) });
    const steps = await page.evaluate((t) => window.exprtree.steps(t), text);
    const stops = steps.flatMap((step, index) => (isStop(step) ? [index + 1] : []));
    await page.click("#step-open");
    await page.$eval("#step-unit", (select, value) => {
      select.value = value;
      select.dispatchEvent(new Event("change"));
    }, unit);
    const at = () => page.$eval("#step-slider", (slider) => Number(slider.value));
    await page.click("#step-next");
    assert.equal(await at(), stops[0]);
    await page.focus("#step-next");
    await page.keyboard.press("ArrowRight");
    assert.equal(await at(), stops[1] ?? steps.length);
    await page.keyboard.press("ArrowLeft");
    assert.equal(await at(), stops[0]);
    await page.click("#step-back");
    assert.equal(await at(), 0);
  });
}

test("the keys the stepper takes are said beside it and in aria-keyshortcuts", async () => {
  const { page } = await open(browser, { url: linkTo("1", "&s=0") });
  const keys = await page.$$eval("#step-controls [aria-keyshortcuts]", (controls) =>
    Object.fromEntries(controls.map((control) => [control.id, control.getAttribute("aria-keyshortcuts")])));
  assert.deepEqual(keys, { "step-first": "Home", "step-back": "ArrowLeft", "step-next": "ArrowRight", "step-last": "End" });
  assert.match(await page.$eval("#step-keys", (help) => help.textContent), /←.*→.*Home.*End/);
});

test("a speed chosen while playing holds at once, and the stepper opened again resumes", async () => {
  const { page } = await open(browser, { url: linkTo(Default) });
  await page.click("#step-open");
  await holdIntervals(page);
  await page.$eval("#step-speed", (select) => {
    select.value = "800";
  });
  await page.click("#step-play");
  await page.$eval("#step-speed", (select) => {
    select.value = "150";
    select.dispatchEvent(new Event("change"));
  });
  const at = () => page.$eval("#step-slider", (slider) => slider.value);
  // At 800 ms a step, the first 150 ms would show none.
  await passTime(page, 150);
  assert.equal(await at(), "1");
  await passTime(page, 5 * 150);
  assert.equal(await at(), "6");
  await page.click("#step-play");
  await page.click("#step-open");
  await page.click("#step-open");
  assert.equal(await at(), "6");
});

test("one region speaks a step, with its explanation, and is quiet while playing", async () => {
  const { page } = await open(browser, { url: linkTo("1+x", "&s=0") });
  const regions = () => page.evaluate(() => {
    const live = (element) => element.getAttribute("aria-live") ?? (["status", "alert", "log"].includes(element.getAttribute("role")) || element.tagName === "OUTPUT" ? "polite" : null);
    return [...document.querySelectorAll("#step-controls, #step-controls *")].filter((element) => live(element) !== null)
      .map((element) => [element.id, live(element)]);
  });
  assert.deepEqual(await regions(), [["step-said", "polite"]]);
  assert.ok(await page.$eval("#step-said", (said) => said.contains(document.getElementById("step-detail")) &&
    said.contains(document.getElementById("step-sentence"))));
  // Held, play stays where it started for as long as the regions are read.
  await holdIntervals(page);
  await page.click("#step-play");
  assert.deepEqual(await regions(), [["step-said", "off"]]);
  await page.click("#step-play");
  assert.deepEqual(await regions(), [["step-said", "polite"]]);
});

// What the page says under the message, and the box's state, in either
// language; the message itself stays the core's.
const Explained = [
  ["1+", "ja", "3文字目が文法に合いません。ここに置けたもの: 数、「(」、符号 3文字目は数式の終わりです。"],
  ["12 +3", "ja", "3文字目が文法に合いません。ここに置けたもの: 演算子、数字、数式の終わり 数の直後には空白を置けません。"],
  ["1*x", "en", 'Character 3 does not fit: here the parser wanted a number, "(" or a sign.'],
  ["1+2", "en", ""],
];

for (const [text, language, said] of Explained) {
  test(`under the message of ${JSON.stringify(text)} in ${language}`, async () => {
    const { page } = await open(browser, { url: linkTo(text, language === "en" ? "&l=en" : "") });
    const shown = await page.evaluate(() => {
      const box = document.getElementById("expression");
      const explanation = document.getElementById("message-explanation");
      return {
        said: explanation.textContent,
        lang: explanation.lang,
        invalid: box.getAttribute("aria-invalid"),
        described: box.getAttribute("aria-describedby").split(" ").includes("message-explanation"),
        message: document.getElementById("message").lang,
      };
    });
    assert.deepEqual(shown, { said, lang: language, invalid: said === "" ? null : "true", described: true, message: "ja" });
  });
}

test("the tools are named by their view, and リンクをコピー stands with the page's tools", async () => {
  const { page } = await open(browser);
  const names = await page.$$eval("[data-copy], [data-save]", (buttons) => buttons.map((button) => button.getAttribute("aria-label")));
  assert.deepEqual(names, ["内部表現をコピー", "内部表現を保存", "木構造をコピー", "木構造を保存"]);
  assert.equal(await page.$eval("#copy-link", (button) => button.closest(".examples") === null && button.parentElement.contains(document.getElementById("tool-status"))), true);
});

test("the box's marks differ in their shape, not in colour alone, and no outline hides a glyph", async () => {
  const { page } = await open(browser, { url: linkTo("1^x", "&s=1") });
  const styleOf = (selector) => page.$eval(selector, (mark) => {
    const style = getComputedStyle(mark);
    return { line: style.textDecorationLine, kind: style.textDecorationStyle, outline: style.outlineStyle };
  });
  const scanner = await styleOf("#mirror mark.scanner");
  await page.click("#step-last");
  const invalid = await styleOf("#mirror mark.invalid");
  await page.click("#step-open");
  await page.click("#listing .line[data-line='1']");
  const span = await styleOf("#mirror mark.span");
  for (const mark of [scanner, invalid, span]) {
    assert.equal(mark.line, "underline");
    assert.equal(mark.outline, "none");
  }
  assert.deepEqual([scanner.kind, invalid.kind, span.kind], ["solid", "wavy", "dotted"]);
});

// Links as people write them, and what the page makes of them.
const Links = [
  ["#e=1&s=-5", { text: "1", stepping: false, said: "リンクの s=-5 は読めないため無視しました" }],
  ["#e=1&s=abc", { text: "1", stepping: false, said: "リンクの s=abc は読めないため無視しました" }],
  ["#e=1&l=fr", { text: "1", stepping: false, said: "リンクの l=fr は読めないため無視しました" }],
  ["#e=1&l=en&s=3", { text: "1", stepping: true, said: "", lang: "en" }],
  ["#s=3&e=1%2B2", { text: "1+2", stepping: true, said: "" }],
];

for (const [hash, expected] of Links) {
  test(`the link ${hash}`, async () => {
    const { page } = await open(browser, { url: `${pageUrl}${hash}` });
    const shown = await page.evaluate(() => ({
      text: document.getElementById("expression").value,
      stepping: !document.getElementById("step-controls").hidden,
      said: document.getElementById("tool-status").textContent,
      lang: document.documentElement.lang,
    }));
    assert.deepEqual(shown, { text: expected.text, stepping: expected.stepping, said: expected.said, lang: expected.lang ?? "ja" });
  });
}

test("a step past the last is the last, and the address says so", async () => {
  const steps = await (await open(browser)).page.evaluate(() => window.exprtree.steps("1"));
  const { page } = await open(browser, { url: linkTo("1", "&s=999") });
  assert.equal(await page.$eval("#step-count", (count) => count.textContent), `${steps.length} / ${steps.length}`);
  await page.waitForFunction((h) => location.hash === h, {}, `#e=1&s=${steps.length}`);
});

test("Back and Forward restore the text and the stepper, open or closed", async () => {
  const { page } = await open(browser, { url: linkTo("1+2") });
  const shown = () => page.evaluate(() => ({
    text: document.getElementById("expression").value,
    stepping: !document.getElementById("step-controls").hidden,
  }));
  const settled = (hash) => page.waitForFunction((h) => location.hash === h, {}, hash);
  await page.click('[data-example="1-2-3"]');
  await settled(`#e=${encodeURIComponent("1-2-3")}`);
  await page.click("#step-open");
  await settled(`#e=${encodeURIComponent("1-2-3")}&s=0`);
  await page.click("#step-next");
  await settled(`#e=${encodeURIComponent("1-2-3")}&s=1`);
  await page.evaluate(() => history.back());
  await settled(`#e=${encodeURIComponent("1-2-3")}`);
  assert.deepEqual(await shown(), { text: "1-2-3", stepping: false });
  await page.evaluate(() => history.back());
  await settled("#e=1%2B2");
  assert.deepEqual(await shown(), { text: "1+2", stepping: false });
  await page.evaluate(() => history.forward());
  await settled(`#e=${encodeURIComponent("1-2-3")}`);
  await page.evaluate(() => history.forward());
  await settled(`#e=${encodeURIComponent("1-2-3")}&s=1`);
  assert.deepEqual(await shown(), { text: "1-2-3", stepping: true });
  assert.equal(await page.$eval("#step-slider", (slider) => slider.value), "1");
});
