// The page's convert against exprtree-cli, byte for byte, in both formats.
import assert from "node:assert/strict";
import { after, before, test } from "node:test";
import { launch, notInWebKit, open, pageUrl, selectBox } from "./browser.mjs";
import { generatedTexts, jsonRecords, textViews } from "./companion.mjs";

let browser;
let page;

before(async () => {
  browser = await launch();
  ({ page } = await open(browser));
});

after(() => browser?.close());

// What the page's convert gives for each text: its JSON record without the
// views, as a string, and the views' lines one after the other.
async function pageAnswers(texts) {
  const strings = texts.map((text) => new TextDecoder().decode(text));
  return page.evaluate((all) => all.map((text) => {
    const { listing, tree, ...record } = window.exprtree.convert(text);
    return { record: JSON.stringify(record), views: [...listing, ...tree] };
  }), strings);
}

function compare(texts) {
  return async () => {
    const answers = await pageAnswers(texts);
    const views = textViews(texts);
    const records = jsonRecords(texts);
    assert.equal(views.length, texts.length);
    assert.equal(records.length, texts.length);
    texts.forEach((text, i) => {
      const shown = JSON.stringify(Buffer.from(text).toString("utf8"));
      assert.deepEqual(answers[i].views, views[i], `views of ${shown}`);
      assert.equal(answers[i].record, records[i], `JSON of ${shown}`);
    });
  };
}

const encoder = new TextEncoder();
const rows = (texts) => texts.map((text) => encoder.encode(text));

test("generated texts", compare(generatedTexts(3000, 5)));
test("generated texts past the limits", compare(generatedTexts(500, 6, "25")));
test("texts as people type them", compare(generatedTexts(1000, 7, "typed")));

test("the limits", compare(rows([
  "-" + "1+".repeat(49) + "1",
  "-".repeat(101) + "1",
  "-".repeat(99) + "8",
  "(".repeat(126) + "1" + ")".repeat(126),
  "(".repeat(127) + "1" + ")".repeat(127),
  "1+" + " ".repeat(251) + "2",
  "1+" + " ".repeat(252) + "2",
  "2147483599",
  "2147483600",
  "2147483647",
  "99999999999",
])));

test("invalid characters", compare(rows([
  "",
  "x",
  "1+",
  "12 +3",
  "1+あ",
  "1\t+2",
  "１+2",
  "1+2)",
  "(1+2",
  "1+\u3000",
  "1+\0",
  "1+" + " ".repeat(252) + "x",
  "<img src=x onerror=alert(1)>",
])));

// The core's answers are ASCII, every other character escaped: the
// browser's decoder takes a slow way over a whole answer for one
// character that is not, such as an invalid text's message.
test("the core's answers reach the page in ASCII, whatever is typed", notInWebKit("a script before the page's own"),
  async () => {
    const page = await browser.newPage();
    await page.evaluateOnNewDocument(() => {
      const decode = TextDecoder.prototype.decode;
      window.decodedOutsideAscii = [];
      TextDecoder.prototype.decode = function (...parts) {
        const decoded = decode.apply(this, parts);
        if (/[^\x00-\x7f]/.test(decoded)) {
          window.decodedOutsideAscii.push(decoded.slice(0, 80));
        }
        return decoded;
      };
    });
    await page.goto(pageUrl);
    await page.evaluate(() => window.exprtree.ready);
    await selectBox(page);
    for (const typed of ["1+", "12 +3", "1+あ", "１", "(2"]) {
      await page.keyboard.type(typed);
      await page.keyboard.press("Enter");
    }
    await page.click("#step-open");
    await page.keyboard.press("End");
    const decoded = await page.evaluate(() => ({ outside: window.decodedOutsideAscii,
      message: document.getElementById("message").textContent }));
    assert.notEqual(decoded.message, "");
    assert.deepEqual(decoded.outside, []);
    await page.close();
  });

