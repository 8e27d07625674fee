// The stepper as a learner uses it: opened, moved through by the buttons,
// the slider and the keys, opened from a link at a step, and left again.
import assert from "node:assert/strict";
import { after, before, test } from "node:test";
import { launch, open, pageUrl } from "./browser.mjs";

let browser;

before(async () => {
  browser = await launch();
});

after(() => browser?.close());

// What the stepper shows.
function shownStep(page) {
  return page.evaluate(() => ({
    count: document.getElementById("step-count").textContent,
    slider: Number(document.getElementById("step-slider").value),
    listing: document.getElementById("listing").textContent,
    tree: document.getElementById("tree").textContent,
    stack: [...document.querySelectorAll("#step-stack li")].map((item) => item.dataset.rule),
    sentence: document.getElementById("step-sentence").textContent,
    detail: document.getElementById("step-detail").textContent,
    hash: location.hash,
    marks: [...document.querySelectorAll("#mirror mark")].map((mark) => [mark.className, mark.textContent]),
  }));
}

const Text = "1+2*3";

test("the last step shows exactly the views of the conversion, the first an empty table", async () => {
  const { page } = await open(browser, { url: `${pageUrl}#e=${encodeURIComponent(Text)}` });
  const plain = await page.evaluate(() => ({
    listing: document.getElementById("listing").textContent,
    tree: document.getElementById("tree").textContent,
  }));
  const steps = await page.evaluate((t) => window.exprtree.steps(t), Text);
  await page.click("#step-open");
  let now = await shownStep(page);
  assert.equal(now.count, `0 / ${steps.length}`);
  assert.equal(now.listing, "根＝ 0");
  assert.deepEqual(now.stack, []);
  await page.click("#step-last");
  now = await shownStep(page);
  assert.equal(now.count, `${steps.length} / ${steps.length}`);
  assert.deepEqual({ listing: now.listing, tree: now.tree }, plain);
  await page.click("#step-open");
  assert.deepEqual(await page.evaluate(() => document.getElementById("step-controls").hidden), true);
  now = await shownStep(page);
  assert.deepEqual({ listing: now.listing, tree: now.tree }, plain);
  // The address follows once the views are shown.
  await page.waitForFunction((hash) => location.hash === hash, {}, `#e=${encodeURIComponent(Text)}`);
});

test("the keys move through the steps while the stepper has focus", async () => {
  const { page } = await open(browser, { url: `${pageUrl}#e=${encodeURIComponent(Text)}` });
  const steps = await page.evaluate((t) => window.exprtree.steps(t), Text);
  await page.click("#step-open");
  await page.focus("#step-next");
  const rows = [
    ["ArrowRight", 1],
    ["ArrowRight", 2],
    ["ArrowLeft", 1],
    ["End", steps.length],
    ["ArrowRight", steps.length],
    ["Home", 0],
  ];
  for (const [key, k] of rows) {
    await page.keyboard.press(key);
    const now = await shownStep(page);
    assert.equal(now.slider, k, key);
    assert.equal(now.count, `${k} / ${steps.length}`, key);
  }
  await page.keyboard.press("Enter");
  assert.equal((await shownStep(page)).slider, 1, "Enter on 次へ");
});

test("a link opens the stepper at its step, and moving writes the step into it", async () => {
  const { page } = await open(browser, { url: `${pageUrl}#e=${encodeURIComponent(Text)}&s=6` });
  const steps = await page.evaluate((t) => window.exprtree.steps(t), Text);
  let now = await shownStep(page);
  assert.equal(now.count, `6 / ${steps.length}`);
  // Step 6 enters primary: five procedures active after the first scan.
  assert.deepEqual(now.stack, ["expression", "term", "signed", "power", "primary"]);
  assert.equal(now.sentence, "一次式を読み始める");
  assert.deepEqual(now.marks, [["scanner", "1"]]);
  await page.click("#step-next");
  await page.waitForFunction(() => location.hash.endsWith("&s=7"));
  now = await shownStep(page);
  assert.equal(now.sentence, "節点 1 の枝に 0 (数) を書く");
  assert.equal(await page.$eval("#listing .written", (line) => line.dataset.line), "1");
});

test("at a message the stepper names the character, the procedure and what could stand there", async () => {
  const text = "1+２";
  const { page } = await open(browser, { url: `${pageUrl}#e=${encodeURIComponent(text)}` });
  const steps = await page.evaluate((t) => window.exprtree.steps(t), text);
  const k = steps.findIndex((step) => step.kind === "message") + 1;
  await page.click("#step-open");
  await page.$eval("#step-slider", (slider, value) => {
    slider.value = String(value);
    slider.dispatchEvent(new Event("input"));
  }, k);
  const now = await shownStep(page);
  assert.equal(now.sentence, "3文字目は文法に合わない");
  for (const part of ["全角の「２」", "半角で入力してください", "一次式 (primary) が見ていた", "ここに置けたもの: 空白 ( + - 0"]) {
    assert.ok(now.detail.includes(part), `${part} in ${now.detail}`);
  }
  assert.deepEqual(now.marks, [["taken", "1+"], ["invalid", "２"]]);
});

test("play moves on by itself and stops at the last step", async () => {
  const { page } = await open(browser, { url: `${pageUrl}#e=1` });
  const steps = await page.evaluate(() => window.exprtree.steps("1"));
  await page.click("#step-open");
  await page.$eval("#step-speed", (select) => {
    select.value = "150";
  });
  await page.click("#step-play");
  await page.waitForFunction((n) => document.getElementById("step-count").textContent === `${n} / ${n}`, {}, steps.length);
  assert.equal(await page.$eval("#step-play", (button) => button.textContent), "再生");
});

// What a move leaves shown, markup and all: the views, the picture, the
// notations and the call stack.
function shownMarkup(page) {
  return page.evaluate(() => Object.fromEntries(
    ["listing", "tree", "picture", "notation-prefix", "notation-infix", "notation-postfix", "step-stack"]
      .map((id) => [id, document.getElementById(id).innerHTML])));
}

const Nest = "(".repeat(126) + "1" + ")".repeat(126);

// Moves the slider to step k.
const slideTo = (page, k) => page.$eval("#step-slider", (slider, value) => {
  slider.value = String(value);
  slider.dispatchEvent(new Event("input"));
}, k);

// The nest's stack, hundreds of calls deep, in a box a few rows high: the
// innermost call in sight at its depth, and the outermost once the box is
// scrolled to its top, where moves leave it; opened again, the box is at
// the innermost call.
test("the nest's stack shows its innermost call by its depth, scrolls to the outermost, and stays there", async () => {
  const { page: plain } = await open(browser);
  const steps = await plain.evaluate((t) => window.exprtree.steps(t), Nest);
  await plain.close();
  const k = steps.findIndex((step) => step.kind === "scan" && step.position === 127);
  const depth = steps.slice(0, k).reduce((open, step) => open + (step.kind === "enter") - (step.kind === "leave"), 0);
  const { page } = await open(browser, { url: `${pageUrl}#e=${encodeURIComponent(Nest)}&s=${k}` });
  // The item at either end of what the box shows, and whether every row in
  // sight is an item.
  const edge = (end) => page.$eval("#step-stack-box", (box, end) => {
    const items = [...box.querySelectorAll("li")];
    const frame = box.getBoundingClientRect();
    const shown = items.filter((item) => {
      const { top, bottom } = item.getBoundingClientRect();
      return top >= frame.top - 1 && bottom <= frame.bottom + 1;
    });
    const item = end === "last" ? shown.at(-1) : shown[0];
    const depths = box.querySelector("#step-stack-depths").textContent.split("\n");
    return { text: item.textContent, number: depths[items.indexOf(item)], position: item.getAttribute("aria-posinset"),
      size: item.getAttribute("aria-setsize"), full: shown.length === 8 };
  }, end);
  const innermost = { text: "primary = \"(\" expression \")\" | number　(126文字目から)", number: `${depth}.`,
    position: String(depth), size: String(depth), full: true };
  const outermost = { text: "expression = term { (\"+\" | \"-\") term }　(1文字目から)", number: "1.",
    position: "1", full: true };
  assert.deepEqual(await edge("last"), innermost);
  await page.$eval("#step-stack-box", (box) => box.scrollTo(0, -box.scrollHeight));
  await page.waitForFunction(() => document.querySelector("#step-stack li")?.getAttribute("aria-posinset") === "1");
  assert.deepEqual(await edge("first"), { ...outermost, size: String(depth) });
  // The scan of the literal, then its primary and number: calls added.
  for (let i = 0; i < 3; ++i) {
    await page.click("#step-next");
  }
  const moved = await edge("first");
  assert.deepEqual(moved, { ...outermost, size: moved.size });
  assert.ok(Number(moved.size) > depth, "the moves added calls");
  await page.click("#step-open");
  await page.click("#step-open");
  await page.waitForFunction((at) => document.getElementById("step-count").textContent.startsWith(`${at} /`), {}, k + 3);
  assert.deepEqual((await edge("last")).position, moved.size);
  await page.close();
});

// A move shows what the stepper opened at the step shows, whether it keeps
// the table and the stack as they stand, builds the stack from none, or cuts
// it back; a line chosen before the move is forgotten with its marks.
const MoveRows = [
  ["to a step that enters a procedure, the table kept", "1+2*3", (steps) => {
    const k = steps.findIndex((step, at) => at > 8 && step.kind === "enter");
    return [k, k + 1];
  }],
  ["into the nest from the first step", Nest, (steps) => [0, Math.floor(steps.length / 2)]],
  ["back out of the nest", Nest, (steps) => [Math.floor(steps.length / 2), Math.floor(steps.length / 6)]],
];

for (const [name, text, movesOf] of MoveRows) {
  test(`a move ${name} shows what a fresh stepper there shows`, async () => {
    const { page } = await open(browser, { url: `${pageUrl}#e=${encodeURIComponent(text)}` });
    const [from, to] = movesOf(await page.evaluate((t) => window.exprtree.steps(t), text));
    await page.click("#step-open");
    await slideTo(page, from);
    await page.focus("#listing");
    await page.keyboard.press("ArrowDown");
    assert.notEqual(await page.$("#listing .current"), null, "a line chosen before the move");
    await slideTo(page, to);
    const moved = await shownMarkup(page);
    const { page: fresh } = await open(browser, { url: `${pageUrl}#e=${encodeURIComponent(text)}&s=${to}` });
    assert.deepEqual(moved, await shownMarkup(fresh));
    for (const shown of [page, fresh]) {
      await shown.focus("#listing");
      await shown.keyboard.press("ArrowDown");
    }
    const chosen = (shown) => shown.$eval("#listing .current", (line) => line.dataset.line);
    assert.equal(await chosen(page), await chosen(fresh), "the next key chooses as on a fresh stepper");
    await fresh.close();
    await page.close();
  });
}
