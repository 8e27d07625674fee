// The page as a user meets it: the box, 変換, Enter, links, the linked
// lines and the spans they mark, copying and saving a view.
import assert from "node:assert/strict";
import { mkdtempSync, readFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { after, before, test } from "node:test";
import { catchCopies, chromiumOnly, copiesOf, downloaded, launch, open, pageUrl, selectBox } from "./browser.mjs";

let browser;

before(async () => {
  browser = await launch();
});

after(() => browser?.close());

const DefaultText = "12+3^5^(-1/2)*(67-8+912)";

function viewLines(page, id) {
  return page.$eval(`#${id}`, (view) => view.textContent.split("\n"));
}

// What the page shows: the box, the status line and both views.
async function shown(page) {
  return page.evaluate(() => ({
    text: document.getElementById("expression").value,
    message: document.getElementById("message").textContent,
    listing: document.getElementById("listing").textContent,
    tree: document.getElementById("tree").textContent,
    marks: [...document.querySelectorAll("#mirror mark")].map((mark) => [mark.className, mark.textContent]),
  }));
}

// The views convert would give for text.
async function expected(page, text) {
  const result = await page.evaluate((t) => window.exprtree.convert(t), text);
  return { listing: result.listing.join("\n"), tree: result.tree.join("\n") };
}

async function retype(page, text) {
  await selectBox(page);
  await page.keyboard.press("Backspace");
  await page.keyboard.type(text);
}

test("the default text is shown converted at the start", async () => {
  const { page } = await open(browser);
  const now = await shown(page);
  assert.equal(now.text, DefaultText);
  assert.equal(now.message, "");
  assert.equal(now.listing.split("\n")[0], "根＝ 2");
  assert.equal(now.tree.split("\n").length, 17);
  assert.equal(await page.$eval("html", (html) => html.lang), "ja");
});

test("typing converts at every edit and keeps the address", async () => {
  const { page } = await open(browser);
  await retype(page, "1-2");
  let now = await shown(page);
  assert.deepEqual({ listing: now.listing, tree: now.tree }, await expected(page, "1-2"));
  await page.waitForFunction(() => location.hash === "#e=1-2");
  await page.keyboard.type("^(3 ");
  now = await shown(page);
  assert.deepEqual({ listing: now.listing, tree: now.tree }, await expected(page, "1-2^(3 "));
  await page.waitForFunction((hash) => location.hash === hash, {}, "#e=" + encodeURIComponent("1-2^(3 "));
  assert.equal(now.message, "7文字目が不適当です");
});

test("変換 and Enter convert the box's text", async () => {
  const { page } = await open(browser);
  for (const how of ["button", "enter"]) {
    await page.$eval("#expression", (box) => { box.value = "4*5"; });
    if (how === "button") {
      await page.click("#convert");
    } else {
      await page.focus("#expression");
      await page.keyboard.press("Enter");
    }
    const now = await shown(page);
    assert.deepEqual({ listing: now.listing, tree: now.tree }, await expected(page, "4*5"), how);
  }
});

test("a link with a fragment opens its text converted", async () => {
  const text = "2^(3+4)/あ";
  const { page } = await open(browser, { url: `${pageUrl}#e=${encodeURIComponent(text)}` });
  const now = await shown(page);
  assert.equal(now.text, text);
  assert.equal(now.message, "9文字目が不適当です");
  assert.deepEqual(now.marks, [["invalid", "あ"]]);
  assert.deepEqual({ listing: now.listing, tree: now.tree }, await expected(page, text));
});

test("a run-time error is told in the status line and empties the views", async () => {
  for (const [text, said] of [["-".repeat(100) + "1", "範囲チェックエラー."], ["2147483647", "整数のオーバーフロー."]]) {
    const { page } = await open(browser, { url: `${pageUrl}#e=${encodeURIComponent(text)}` });
    const now = await shown(page);
    assert.equal(now.message, said);
    assert.equal(now.listing, "");
    assert.equal(now.tree, "");
    assert.equal(await page.$eval("#message", (line) => line.getAttribute("role")), "status");
  }
});

async function currentLines(page) {
  return page.evaluate(() => ["listing", "tree"].map((id) =>
    [...document.querySelectorAll(`#${id} .current`)].map((line) => Number(line.dataset.line))));
}

test("a line clicked in either view is highlighted in both", async () => {
  const { page } = await open(browser);
  for (const [id, line] of [["listing", 5], ["tree", 11], ["listing", 0]]) {
    await page.click(`#${id} [data-line="${line}"]`);
    assert.deepEqual(await currentLines(page), [[line], [line]], `${id} line ${line}`);
  }
});

test("the keys move the highlighted line in a view", async () => {
  const { page } = await open(browser);
  const rows = [
    ["tree", ["ArrowDown"], 0],
    ["tree", ["ArrowDown", "ArrowDown", "ArrowDown"], 2],
    ["tree", ["End"], 16],
    ["tree", ["End", "ArrowUp"], 15],
    ["listing", ["Home"], 0],
    ["listing", ["PageDown", "Home", "ArrowDown"], 1],
  ];
  for (const [id, keys, line] of rows) {
    await page.evaluate(() => window.exprtree.ready);
    await page.click("#convert");
    await page.focus(`#${id}`);
    for (const key of keys) {
      await page.keyboard.press(key);
    }
    assert.deepEqual(await currentLines(page), [[line], [line]], `${id} ${keys.join(" ")}`);
  }
});

// The tree under each node, fully parenthesised, from a convert result.
function shape(result, index = result.root) {
  const node = result.nodes[index - 1];
  if (node === undefined) {
    return "?";
  }
  if (node.branches === 0) {
    return String(node.value);
  }
  if (node.branches === 1) {
    return `(${node.op}${shape(result, node.right)})`;
  }
  return `(${shape(result, node.left)}${node.op}${shape(result, node.right)})`;
}

test("a node's line marks its part of the box, which parses to its subtree", async () => {
  const { page } = await open(browser);
  for (const text of [DefaultText, "-(1+2)^-3*(4)", " 1+ ( 2* -3)^ 4", "((1))-((2)*(3))"]) {
    await retype(page, text);
    const result = await page.evaluate((t) => window.exprtree.convert(t), text);
    for (let line = 1; line <= result.nodes.length; ++line) {
      await page.click(`#listing [data-line="${line}"]`);
      const { marks } = await shown(page);
      assert.equal(marks.length, 1, `${text} line ${line}`);
      const [kind, part] = marks[0];
      assert.equal(kind, "span");
      const alone = await page.evaluate((t) => window.exprtree.convert(t), part);
      assert.equal(alone.message, null, `${text} line ${line}: ${part}`);
      const subtree = { ...result, root: line };
      assert.equal(shape(alone), shape(subtree), `${text} line ${line}: ${part}`);
    }
  }
});

test("a view is copied as its lines", async () => {
  const { page } = await open(browser);
  await catchCopies(page);
  await page.click('[data-copy="tree"]');
  await page.click('[data-copy="listing"]');
  const copied = await copiesOf(page);
  assert.deepEqual(copied, [(await viewLines(page, "tree")).join("\n"), (await viewLines(page, "listing")).join("\n")]);
  assert.equal(await page.$eval("#tool-status", (line) => line.textContent), "内部表現をコピーしました");
});

// Where the clipboard API refuses, the page selects the text itself and
// copies the selection, then gives the visitor's selection back; where that
// fails too, it says so. The text copied is what the button names: a view's
// lines, or the link.
const copyPaths = [
  { name: "the clipboard API", api: "accepts", command: null, copied: true },
  { name: "the selection where the API refuses", api: "rejects", command: true, copied: true },
  { name: "neither", api: "rejects", command: false, copied: false },
  { name: "neither, the command throwing", api: "rejects", command: "throws", copied: false },
];
const copyButtons = [
  { button: '[data-copy="tree"]', what: "木構造", text: async (page) => (await viewLines(page, "tree")).join("\n") },
  { button: "#copy-link", what: "リンク", text: (page) => page.evaluate(() => location.href) },
];
for (const row of copyPaths) {
  for (const { button, what, text } of copyButtons) {
    test(`copying ${what} through ${row.name}`, async () => {
      const { page } = await open(browser, { url: `${pageUrl}#e=${encodeURIComponent("1+2*3")}` });
      await page.evaluate(({ api, command }) => {
        window.calls = [];
        navigator.clipboard.writeText = async (copied) => {
          window.calls.push(`api:${copied}`);
          if (api === "rejects") throw new DOMException("refused", "NotAllowedError");
        };
        document.execCommand = (name) => {
          window.calls.push(`${name}:${getSelection().toString()}`);
          if (command === "throws") throw new Error("no command");
          return command;
        };
        // What the visitor had selected before.
        getSelection().selectAllChildren(document.querySelector("#listing-heading"));
      }, row);
      await page.click(button);
      const status = `${what}${row.copied ? "をコピーしました" : "をコピーできませんでした"}`;
      await page.waitForFunction((said) => document.querySelector("#tool-status").textContent === said, {}, status);
      const expected = await text(page);
      const calls = await page.evaluate(() => window.calls);
      assert.deepEqual(calls, row.command === null ? [`api:${expected}`] : [`api:${expected}`, `copy:${expected}`]);
      assert.equal(await page.evaluate(() => getSelection().toString()), await page.$eval("#listing-heading", (heading) => heading.textContent));
    });
  }
}

test("saving says that a download was started", chromiumOnly("downloads set through CDP"), async () => {
  const { page } = await open(browser);
  const session = await page.createCDPSession();
  await session.send("Browser.setDownloadBehavior", { behavior: "deny" });
  await page.click('[data-save="listing"]');
  assert.equal(await page.$eval("#tool-status", (line) => line.textContent), "exprtree-listing.txt のダウンロードを始めました");
});

test("a view is saved as a .txt file of its lines", chromiumOnly("downloads set through CDP"), async () => {
  const { page } = await open(browser);
  const folder = mkdtempSync(join(tmpdir(), "exprtree-page-"));
  const session = await page.createCDPSession();
  await session.send("Browser.setDownloadBehavior", { behavior: "allow", downloadPath: folder });
  await page.click('[data-save="tree"]');
  assert.deepEqual(await downloaded(folder, 1), ["exprtree-tree.txt"]);
  const lines = await viewLines(page, "tree");
  assert.equal(readFileSync(join(folder, "exprtree-tree.txt"), "utf8"), lines.map((line) => line + "\n").join(""));
});

for (const language of ["ja", "en"]) {
  test(`on a 360 pixel wide screen the views stack, and nothing needs a sideways scroll, in ${language}`, async () => {
    const { page } = await open(browser, { width: 360, url: `${pageUrl}#e=${encodeURIComponent("12+3^5^(-1/2)*(67-8+912)")}&l=${language}` });
    const boxes = await page.evaluate(() => ["listing", "tree"].map((id) => document.getElementById(id).getBoundingClientRect().toJSON()));
    assert.ok(boxes[1].top >= boxes[0].bottom, "the tree stands below the listing");
    assert.ok(await page.evaluate(() => document.documentElement.scrollWidth <= innerWidth));
  });
}

// 200 % zoom of a 1280 × 800 window: 640 × 400 CSS px.
test("at 200 % zoom the page fits its width and the views' lines do not wrap", async () => {
  const { page } = await open(browser, { width: 640 });
  await page.setViewport({ width: 640, height: 400, deviceScaleFactor: 2 });
  const fits = await page.evaluate(() => document.documentElement.scrollWidth <= innerWidth);
  const wraps = await page.$eval("#tree", (view) => getComputedStyle(view).whiteSpace);
  assert.equal(wraps, "pre");
  assert.ok(fits, "the page needs a sideways scroll at 200 %");
});
