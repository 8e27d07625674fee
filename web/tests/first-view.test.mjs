// The default text's conversion as the page holds it before its core is
// ready: what the core shows once it is, and unseen where a link may name
// something else.
import assert from "node:assert/strict";
import { readFileSync } from "node:fs";
import { after, before, test } from "node:test";
import { launch, notInWebKit, open, pagePath, pageUrl, selectBox } from "./browser.mjs";
import { textViews } from "./companion.mjs";
import { linkOf } from "../page/link.js";

let browser;

before(async () => {
  browser = await launch();
});

after(() => browser?.close());

const pageFile = readFileSync(pagePath, "utf8");

// Each element the page writes ahead, by id: its markup in the page's
// file, and as the page shows it, each as the browser writes it out, and
// whether it is seen.
function written(page) {
  return page.evaluate((file) => {
    const held = new DOMParser().parseFromString(file, "text/html");
    return [...held.querySelectorAll("[data-first-view]")].map((element) => {
      const shown = document.getElementById(element.id);
      return { id: element.id, held: element.innerHTML, shown: shown.innerHTML, seen: getComputedStyle(shown).visibility };
    });
  }, pageFile);
}

test("opened without a link, the page holds what its core shows of the default text", async () => {
  const { page, problems } = await open(browser);
  const elements = await written(page);
  assert.ok(elements.length >= 10, `written ahead: ${elements.map(({ id }) => id)}`);
  for (const { id, held, shown, seen } of elements) {
    assert.equal(held, shown, `#${id}`);
    assert.equal(seen, "visible", `#${id}`);
  }
  assert.deepEqual(problems, []);
  await page.close();
});

// The core held back: its compiling never ends.
const heldBack = () => {
  WebAssembly.compile = () => new Promise(() => {});
};

const Openings = [
  ["without a link", "", "visible"],
  ["at a link to another text", linkOf("1+2"), "hidden"],
  ["at a link in English", linkOf("12+3^5^(-1/2)*(67-8+912)", null, "en"), "hidden"],
];

for (const [name, link, seen] of Openings) {
  test(`before its core is ready, opened ${name}, the default text's conversion is ${seen}`,
    notInWebKit("a script before the page's own"), async () => {
      const page = await browser.newPage();
      await page.setViewport({ width: 1024, height: 800 });
      await page.evaluateOnNewDocument(heldBack);
      await page.goto(pageUrl + link);
      const elements = await written(page);
      for (const element of elements) {
        assert.equal(element.shown, element.held, `#${element.id}`);
        assert.equal(element.seen, seen, `#${element.id}`);
      }
      // Nor can the default text be typed into, to be lost once the link's
      // text is shown.
      assert.equal(await page.$eval("#expression", (box) => getComputedStyle(box).visibility), seen);
      // The picture is drawn at its own size, which the styles read.
      const { width, drawn } = await page.$eval("#picture svg", (svg) =>
        ({ width: Number(svg.getAttribute("width")), drawn: svg.getBoundingClientRect().width }));
      assert.equal(drawn, width);
      await page.close();
    });
}

test("opened at a link, the page shows what the link names once its core is ready", async () => {
  const { page, problems } = await open(browser, { url: pageUrl + linkOf("1+2") });
  const shown = await page.evaluate(() => ({
    opening: document.documentElement.classList.contains("link-opening"),
    tree: document.getElementById("tree").textContent,
    seen: getComputedStyle(document.getElementById("tree")).visibility,
  }));
  const [views] = textViews([Buffer.from("1+2")]);
  assert.deepEqual(shown, { opening: false, tree: views.slice(views.indexOf("Route")).join("\n"), seen: "visible" });
  assert.deepEqual(problems, []);
  await page.close();
});

test("a text typed before the core is ready is the one it converts", notInWebKit("a script before the page's own"),
  async () => {
    const page = await browser.newPage();
    await page.evaluateOnNewDocument(() => {
      const compile = WebAssembly.compile;
      WebAssembly.compile = (code) => new Promise((resolve) => {
        window.releaseCore = () => resolve(compile(code));
      });
    });
    await page.goto(pageUrl);
    await page.waitForFunction(() => window.releaseCore !== undefined);
    await selectBox(page);
    await page.keyboard.type("1+2");
    await page.evaluate(() => {
      window.releaseCore();
      return window.exprtree.ready;
    });
    const tree = await page.$eval("#tree", (view) => view.textContent);
    const [views] = textViews([Buffer.from("1+2")]);
    assert.equal(tree, views.slice(views.indexOf("Route")).join("\n"));
    await page.close();
  });

