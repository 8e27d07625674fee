// The page for learners: its heading, the examples, the link written on
// Enter and 変換, the tools' status cleared at the next edit, and a
// sentence on the limit a run-time error reached.
import assert from "node:assert/strict";
import { after, before, test } from "node:test";
import { catchCopies, copiesOf, launch, open, pageUrl, selectBox } from "./browser.mjs";

let browser;

before(async () => {
  browser = await launch();
});

after(() => browser?.close());

test("one heading names the page", async () => {
  const { page } = await open(browser);
  assert.deepEqual(await page.$$eval("h1", (headings) => headings.map((h) => h.textContent)), ["exprtree: 数式が木になるまで"]);
});

test("each example loads its text, converts it and writes its link", async () => {
  const { page } = await open(browser);
  const examples = await page.$$eval("[data-example]", (buttons) => buttons.map((button) => button.dataset.example));
  assert.ok(examples.length >= 6);
  for (const [index, text] of examples.entries()) {
    await page.click(`[data-example]:nth-of-type(${index + 1})`);
    const now = await page.evaluate(() => ({
      text: document.getElementById("expression").value,
      listing: document.getElementById("listing").textContent,
      message: document.getElementById("message").textContent,
    }));
    const expected = await page.evaluate((t) => window.exprtree.convert(t), text);
    assert.equal(now.text, text);
    assert.equal(now.listing, expected.listing.join("\n"), text);
    await page.waitForFunction((hash) => location.hash === hash, {}, `#e=${encodeURIComponent(text)}`);
  }
});

test("Enter and 変換 write the link of the box's text", async () => {
  const { page } = await open(browser);
  for (const [how, text] of [["enter", "4*5"], ["button", "6/7"]]) {
    await page.$eval("#expression", (box, value) => {
      box.value = value;
    }, text);
    if (how === "enter") {
      await page.focus("#expression");
      await page.keyboard.press("Enter");
    } else {
      await page.click("#convert");
    }
    await page.waitForFunction((hash) => location.hash === hash, {}, `#e=${encodeURIComponent(text)}`);
  }
});

test("リンクをコピー copies the link shown, and the next edit clears what it said", async () => {
  const { page } = await open(browser, { url: `${pageUrl}#e=1%2B2` });
  await catchCopies(page);
  await page.click("#copy-link");
  assert.deepEqual(await copiesOf(page), [`${pageUrl}#e=1%2B2`]);
  assert.equal(await page.$eval("#tool-status", (line) => line.textContent), "リンクをコピーしました");
  await selectBox(page);
  await page.keyboard.type("3");
  assert.equal(await page.$eval("#tool-status", (line) => line.textContent), "");
});

// The limits and the grammar are the core's; the page only words them.
test("the guide lists the parser's limits and grammar in either language", async () => {
  const rows = {
    ja: ["節点は 100 個まで", "変換できるのは 254 文字までの数式", "数は 2147483599 まで"],
    en: ["at most 100 nodes", "an expression converts only if it has at most 254 characters", "numbers up to 2147483599"],
  };
  const { page } = await open(browser);
  for (const language of ["en", "ja"]) {
    await page.click("#language");
    const items = await page.$$eval("#limits li", (lines) => lines.map((line) => line.textContent));
    assert.deepEqual(items.slice(0, 3), rows[language], language);
    assert.equal(items.length, 5, language);
  }
  const grammar = await page.$eval("#grammar", (block) => block.textContent.split("\n"));
  assert.deepEqual(grammar.map((line) => line.split(" = ")[0]), ["expression", "term", "signed", "power", "primary"]);
  assert.equal(grammar[4], 'primary = "(" expression ")" | number');
});

test("a run-time error says which limit was reached", async () => {
  const rows = [
    ["-".repeat(100) + "1", "節点が 100 個を超えるところでした。"],
    ["2147483600", "数が 2147483599 を超えました。"],
    [" ".repeat(254) + "1", "255 文字目より先を読もうとしました。変換できるのは 254 文字までの数式です。"],
    ["1+2", ""],
  ];
  for (const [text, said] of rows) {
    const { page } = await open(browser, { url: `${pageUrl}#e=${encodeURIComponent(text)}` });
    assert.equal(await page.$eval("#limit-note", (line) => line.textContent), said, text);
  }
});
