// Where the page could fail without a word: a paste of megabytes, a
// browser that cannot run the module, an invalid end of the text, an input
// method's unfinished text.
import assert from "node:assert/strict";
import { after, before, test } from "node:test";
import { chromiumOnly, launch, notInWebKit, open, pageUrl } from "./browser.mjs";
import { jsonRecords, textViews } from "./companion.mjs";

let browser;

before(async () => {
  browser = await launch();
});

after(() => browser?.close());

// What the page shows of its conversion.
function shown(page) {
  return page.evaluate(() => ({
    message: document.getElementById("message").textContent,
    listing: document.getElementById("listing").textContent,
    tree: document.getElementById("tree").textContent,
  }));
}

// The same as the companion gives for the text on a line of its own.
function companionShows(text) {
  const record = JSON.parse(jsonRecords([Buffer.from(text)])[0]);
  const [views] = textViews([Buffer.from(text)]);
  const cut = views.indexOf("Route");
  return {
    message: record.message ?? (record.error !== null ? `${record.error}.` : ""),
    listing: (cut < 0 ? [] : views.slice(0, cut)).join("\n"),
    tree: (cut < 0 ? [] : views.slice(cut)).join("\n"),
  };
}

const Pastes = [
  ["3 MB of digits", "1+" + "2".repeat(3_000_000)],
  ["3 MB of blanks before a sign", " ".repeat(3_000_000) + "-1"],
  ["1 M Japanese characters", "あ".repeat(1_000_000)],
  ["a nest cut at byte 256", "(".repeat(200) + "1" + ")".repeat(2_000_000)],
  ["a character across byte 256", "1+" + " ".repeat(253) + "😀".repeat(500_000)],
];

for (const [name, text] of Pastes) {
  test(`a paste of ${name} converts as the companion converts it`, async () => {
    const { page, problems } = await open(browser);
    await page.$eval("#expression", (box, value) => {
      box.value = value;
      box.dispatchEvent(new InputEvent("input", { inputType: "insertFromPaste" }));
    }, text);
    assert.deepEqual(await shown(page), companionShows(text));
    const record = await page.evaluate((value) => {
      const result = window.exprtree.convert(value);
      return { sameText: result.text === value, size: result.text.length };
    }, text);
    assert.deepEqual(record, { sameText: true, size: text.length });
    // An address of megabytes is refused by some browsers: the page writes
    // none and says so.
    await page.waitForFunction(() => document.getElementById("tool-status").textContent !== "");
    assert.deepEqual(await page.evaluate(() => [location.hash, document.getElementById("tool-status").textContent]),
                     ["", "数式が長すぎるため、アドレスには書けません"]);
    assert.deepEqual(problems, []);
  });
}

// A browser without WebAssembly, and one that refuses to compile it, as
// under a policy without 'wasm-unsafe-eval'.
const Refusals = [
  ["no WebAssembly", () => delete window.WebAssembly],
  ["compiling refused", () => {
    const refused = () => new WebAssembly.CompileError("Refused to compile or instantiate WebAssembly module");
    window.WebAssembly.Module = function () {
      throw refused();
    };
    window.WebAssembly.compile = () => Promise.reject(refused());
  }],
];

for (const [name, refuse] of Refusals) {
  test(`with ${name}, the page says it cannot convert`, notInWebKit("a script before the page's own"), async () => {
    const page = await browser.newPage();
    await page.evaluateOnNewDocument(refuse);
    await page.goto(pageUrl);
    const failed = await page.evaluate(() => window.exprtree.ready.then(() => false, () => true));
    assert.equal(failed, true);
    const said = await page.$eval("#message", (line) => line.textContent);
    assert.match(said, /^このブラウザーでは変換できません。/);
    const disabled = await page.$$eval("button", (buttons) => buttons.map((button) => button.disabled));
    assert.ok(disabled.length >= 5 && disabled.every(Boolean), `buttons disabled: ${disabled}`);
    // The default text's conversion, written into the page, is taken away
    // with the rest: nothing would follow the box.
    const written = await page.$$eval("[data-first-view]", (elements) => elements.map((element) => element.textContent));
    assert.ok(written.length >= 10 && written.every((text) => text === ""), `still written: ${written}`);
  });
}

// Opened at a link, the box shows the link's text, to be copied elsewhere.
for (const [name, refuse] of Refusals) {
  test(`with ${name}, the box holds the text of the link opened`, notInWebKit("a script before the page's own"), async () => {
    const page = await browser.newPage();
    await page.evaluateOnNewDocument(refuse);
    await page.goto(`${pageUrl}#e=1-2-3`);
    await page.evaluate(() => window.exprtree.ready.catch(() => {}));
    assert.deepEqual(await page.$eval("#expression", (box) => [box.value, getComputedStyle(box).visibility]),
                     ["1-2-3", "visible"]);
  });
}

// The marks of the box's mirror, and whether each is in view: its middle
// within the box, the mirror scrolled as the box is (to the pixel: WebKit
// lays the two out a fraction apart).
function marks(page) {
  return page.evaluate(async () => {
    await new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve)));
    const box = document.getElementById("expression");
    const mirror = document.getElementById("mirror");
    const field = box.getBoundingClientRect();
    return [...mirror.querySelectorAll("mark")].map((mark) => {
      const place = mark.getBoundingClientRect();
      const middle = (place.left + place.right) / 2;
      return {
        kind: mark.className,
        text: mark.textContent,
        visible: place.width > 0 && middle > field.left && middle < field.right &&
          Math.abs(mirror.scrollLeft - box.scrollLeft) <= 1,
      };
    });
  });
}

const Ends = [
  ["after an operator", "1+"],
  ["inside parentheses", "(1+2"],
  ["in an empty box", ""],
  ["after a text wider than the box", "1+".repeat(40)],
];

for (const [name, text] of Ends) {
  test(`the end of the text ${name} is marked after its last character, in view`, async () => {
    const { page } = await open(browser, { url: `${pageUrl}#e=${encodeURIComponent(text)}` });
    assert.equal(await page.$eval("#message", (line) => line.textContent), `${text.length + 1}文字目が不適当です`);
    assert.deepEqual(await marks(page), [{ kind: "invalid end", text: "", visible: true }]);
  });
}

test("an invalid character far to the right is brought into view", async () => {
  const text = "1" + "+1".repeat(40) + "+x";
  const { page } = await open(browser, { url: `${pageUrl}#e=${encodeURIComponent(text)}` });
  assert.deepEqual(await marks(page), [{ kind: "invalid", text: "x", visible: true }]);
});

test("a span far to the left is brought into view when its line is chosen", async () => {
  const text = "(1*2)+" + "3+".repeat(40) + "4";
  const { page } = await open(browser, { url: `${pageUrl}#e=${encodeURIComponent(text)}` });
  await page.$eval("#expression", (box) => {
    box.scrollLeft = box.scrollWidth;
  });
  // Line k of the listing is node k.
  const times = await page.evaluate((t) => window.exprtree.convert(t).nodes.find((node) => node.op === "*").index, text);
  await page.click(`#listing [data-line='${times}']`);
  assert.deepEqual(await marks(page), [{ kind: "span", text: "1*2", visible: true }]);
});

// An input method's text through CDP, as a user composing "１" would: the
// page converts and writes the link once the text is composed, not at each
// step. Chromium only, for Input.imeSetComposition.
test("composed text converts once it is committed", chromiumOnly("an input method through CDP"), async () => {
  const { page } = await open(browser, { url: `${pageUrl}#e=1%2B` });
  const session = await page.createCDPSession();
  await page.focus("#expression");
  await page.keyboard.press("End");
  const before = await shown(page);
  for (const step of ["ｓ", "す", "すう"]) {
    await session.send("Input.imeSetComposition", { text: step, selectionStart: step.length, selectionEnd: step.length });
  }
  // Past the page's own deferred work: the address is written in a task,
  // the marks in the next frame.
  await page.evaluate(() => new Promise((resolve) => setTimeout(() => requestAnimationFrame(() => resolve()), 0)));
  assert.deepEqual(await shown(page), before);
  assert.equal(await page.evaluate(() => location.hash), "#e=1%2B");
  await session.send("Input.insertText", { text: "2" });
  await page.waitForFunction(() => location.hash === "#e=1%2B2");
  assert.deepEqual(await shown(page), companionShows("1+2"));
});
