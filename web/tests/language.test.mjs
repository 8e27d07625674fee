// The page in English: asked for by the link or by the switch, with
// <html lang> following and the views and messages exactly as in Japanese.
import assert from "node:assert/strict";
import { after, before, test } from "node:test";
import { launch, open, pageUrl } from "./browser.mjs";

let browser;

before(async () => {
  browser = await launch();
});

after(() => browser?.close());

const linkTo = (text, extra = "") => `${pageUrl}#e=${encodeURIComponent(text)}${extra}`;

// What the page shows of a conversion, and in which language it speaks.
function shown(page) {
  return page.evaluate(() => ({
    lang: document.documentElement.lang,
    heading: document.querySelector("h1").textContent,
    convert: document.getElementById("convert").textContent,
    switchTo: [document.getElementById("language").textContent, document.getElementById("language").lang],
    message: document.getElementById("message").textContent,
    listing: document.getElementById("listing").textContent,
    tree: document.getElementById("tree").textContent,
    fixed: [...document.querySelectorAll("[data-text]")].map((element) => element.textContent),
    hash: location.hash,
  }));
}

test("&l=en opens the page in English", async () => {
  const { page, problems } = await open(browser, { url: linkTo("1+x", "&l=en") });
  const now = await shown(page);
  assert.equal(now.lang, "en");
  assert.equal(now.heading, "exprtree: how an expression becomes a tree");
  assert.equal(now.convert, "Convert");
  assert.deepEqual(now.switchTo, ["日本語", "ja"]);
  // The message is the core's, in Japanese, and says so to a screen reader.
  assert.equal(now.message, "3文字目が不適当です");
  assert.equal(await page.$eval("#message", (line) => line.lang), "ja");
  for (const text of now.fixed) {
    assert.doesNotMatch(text, /[\u3040-\u30ff\u4e00-\u9fff]/, text);
  }
  assert.deepEqual(problems, []);
});

// The views and the message of each text, and of a step of it, in both
// languages: they are the core's and do not change.
const Texts = [
  ["12+3^5^(-1/2)*(67-8+912)", ""],
  ["12 +3", ""],
  ["2147483600", ""],
  ["-".repeat(100) + "1", ""],
  ["1+2*3", "&s=9"],
];

for (const [text, step] of Texts) {
  test(`the views of ${JSON.stringify(text.slice(0, 20))}${step} are the same in both languages`, async () => {
    const inJapanese = await shown((await open(browser, { url: linkTo(text, step) })).page);
    const inEnglish = await shown((await open(browser, { url: linkTo(text, step + "&l=en") })).page);
    assert.equal(inJapanese.lang, "ja");
    assert.equal(inEnglish.lang, "en");
    assert.deepEqual(
      { message: inEnglish.message, listing: inEnglish.listing, tree: inEnglish.tree },
      { message: inJapanese.message, listing: inJapanese.listing, tree: inJapanese.tree });
  });
}

test("the switch changes the language and the link, and back again", async () => {
  const { page } = await open(browser, { url: linkTo("1+2") });
  const before = await shown(page);
  await page.click("#language");
  await page.waitForFunction(() => location.hash.endsWith("&l=en"));
  const english = await shown(page);
  assert.equal(english.lang, "en");
  assert.equal(english.hash, "#e=1%2B2&l=en");
  assert.deepEqual([english.listing, english.tree], [before.listing, before.tree]);
  await page.click("#language");
  await page.waitForFunction(() => location.hash === "#e=1%2B2");
  assert.deepEqual(await shown(page), before);
});

test("the stepper speaks the page's language, and the link keeps the step", async () => {
  const { page } = await open(browser, { url: linkTo("1+2", "&s=3") });
  const sentence = () => page.$eval("#step-sentence", (line) => line.textContent);
  assert.equal(await sentence(), "項を読み始める");
  await page.click("#language");
  assert.equal(await sentence(), "Start reading the term");
  assert.equal(await page.$eval("#step-open", (button) => button.textContent), "Hide the steps");
  assert.match(await page.$eval("#step-stack li", (item) => item.textContent), /^expression = .*\(from character 1\)$/);
  await page.click("#step-next");
  await page.waitForFunction(() => location.hash === "#e=1%2B2&s=4&l=en");
});
