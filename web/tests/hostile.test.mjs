// Whatever a box or a link holds, the page answers as the companion does
// and runs nothing of it: no element comes of it, no dialog opens, and the
// browser reports no error and no violation of the page's policy. And the
// page asks for nothing but itself.
import assert from "node:assert/strict";
import { after, before, test } from "node:test";
import { chromiumOnly, launch, open, pageUrl, selectBox } from "./browser.mjs";
import { jsonRecords } from "./companion.mjs";

let browser;

before(async () => {
  browser = await launch();
});

after(() => browser?.close());

const Markup = "<img src=x onerror=alert(1)>";

// A fragment and the bytes the companion is given for it: percent escapes
// are bytes, and so the invalid ones reach it as they are.
const Links = [
  ["Markup", encodeURIComponent(Markup), Buffer.from(Markup)],
  ["ScriptInLink", "%3Cscript%3Ealert(1)%3C%2Fscript%3E", Buffer.from("<script>alert(1)</script>")],
  ["Nul", "1%2B%00", Buffer.from("1+\0")],
  ["HalfOfASurrogatePair", "1%2B%ED%A0%80", Buffer.from([0x31, 0x2b, 0xed, 0xa0, 0x80])],
  ["BrokenEscapes", "1%2B%zz%", Buffer.from("1+%zz%")],
  ["LoneByte", "%FF2", Buffer.from([0xff, 0x32])],
  ["Kilobytes", "1%2B".repeat(4000) + "1", Buffer.from("1+".repeat(4000) + "1")],
];

// The page's own scripts: the one that keeps the default text's conversion
// unseen at a link, the core's code (data, never run), the module and the
// page's script.
const OwnScripts = 4;

async function injected(page) {
  return page.evaluate(() => ({
    elements: document.querySelectorAll("img, iframe, object, embed, script[src]").length,
    scripts: document.scripts.length,
  }));
}

for (const [name, fragment, bytes] of Links) {
  test(`a link with ${name}`, async () => {
    const { page, problems } = await open(browser, { url: `${pageUrl}#e=${fragment}` });
    const record = JSON.parse(jsonRecords([bytes])[0]);
    const message = await page.$eval("#message", (line) => line.textContent);
    assert.equal(message, record.message ?? (record.error === null ? "" : `${record.error}.`));
    const text = await page.$eval("#expression", (box) => box.value);
    const answer = await page.evaluate((t) => window.exprtree.convert(t), text);
    assert.deepEqual(answer.nodes, record.nodes);
    assert.equal(answer.position, record.position);
    assert.deepEqual(await injected(page), { elements: 0, scripts: OwnScripts });
    assert.deepEqual(problems, []);
  });
}

test("markup typed into the box is shown as text", async () => {
  const { page, problems } = await open(browser);
  await selectBox(page);
  await page.keyboard.type(Markup);
  assert.equal(await page.$eval("#message", (line) => line.textContent), "1文字目が不適当です");
  assert.deepEqual(await page.$$eval("#mirror mark", (marks) => marks.map((mark) => mark.textContent)), ["<"]);
  assert.equal(await page.$eval("#mirror", (mirror) => mirror.textContent), Markup);
  assert.deepEqual(await injected(page), { elements: 0, scripts: OwnScripts });
  assert.deepEqual(problems, []);
});

test("offline: the page asks for nothing but itself", chromiumOnly("request interception"), async () => {
  const page = await browser.newPage();
  const asked = [];
  await page.setRequestInterception(true);
  page.on("request", (request) => {
    const url = request.url();
    if (!url.startsWith("data:")) {
      asked.push(url);
    }
    // Nothing but the page may come in: this is a machine without a network.
    if (url.startsWith("data:") || url === pageUrl) {
      request.continue();
    } else {
      request.abort();
    }
  });
  await page.goto(pageUrl);
  await page.evaluate(() => window.exprtree.ready);
  await selectBox(page);
  await page.keyboard.type("1+2");
  await page.click('#tree [data-line="1"]');
  assert.deepEqual(asked, [pageUrl]);
  assert.equal(await page.$eval("#tree", (view) => view.textContent.split("\n").length), 4);
});
