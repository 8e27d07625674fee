// The page framed in another: what embed=1 shows, the code the page copies
// for it, and that code at work in a page of another origin, served here,
// and in a file beside a copy of the page.
import assert from "node:assert/strict";
import { copyFileSync, mkdtempSync, readFileSync, writeFileSync } from "node:fs";
import { createServer } from "node:http";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { pathToFileURL } from "node:url";
import { after, before, test } from "node:test";
import { catchCopies, copiesOf, inFrame, launch, open, pagePath, pageUrl } from "./browser.mjs";

let browser;
const folder = mkdtempSync(join(tmpdir(), "exprtree-embed-"));
const servers = [];

// Serves the files of folder, each as HTML, on a port of its own: two
// such are two origins.
function serve() {
  return new Promise((resolve) => {
    const server = createServer((request, response) => {
      const name = new URL(request.url, "http://x").pathname.slice(1);
      try {
        const body = readFileSync(join(folder, name.replaceAll("/", "")));
        response.writeHead(200, { "content-type": "text/html; charset=utf-8" });
        response.end(body);
      } catch {
        response.writeHead(404).end();
      }
    });
    servers.push(server);
    server.listen(0, "127.0.0.1", () => resolve(`http://127.0.0.1:${server.address().port}`));
  });
}

let pageOrigin;
let hostOrigin;

before(async () => {
  copyFileSync(pagePath, join(folder, "exprtree.html"));
  [pageOrigin, hostOrigin] = await Promise.all([serve(), serve()]);
  browser = await launch();
});

after(async () => {
  await browser?.close();
  for (const server of servers) {
    server.close();
  }
});

// What of the page can be seen: an element is seen where it takes room.
function seen(page, ids) {
  return page.evaluate((all) => Object.fromEntries(all.map((selector) => {
    const element = document.querySelector(selector);
    return [selector, element !== null && element.getClientRects().length > 0];
  })), ids);
}

const Shown = ["#expression", "#message", "#listing", "#tree", "#picture"];
const Hidden = ["#language", ".intro", "#expression-help", "#practice", ".guide", "#copy-link", "#copy-embed", "#zoom"];

const Embedded = [
  ["in Japanese", "#e=1%2B2*3&embed=1", "ja", false],
  ["in English", "#e=1%2B2*3&l=en&embed=1", "en", false],
  ["with the stepper, in Japanese", "#e=1%2B2*3&s=4&embed=1", "ja", true],
  ["with the stepper, in English", "#e=1%2B2*3&s=4&l=en&embed=1", "en", true],
];

for (const [name, hash, language, stepper] of Embedded) {
  test(`framed ${name}, the page shows the box, the message, the views and the picture alone, and converts`, async () => {
    const { page, problems } = await open(browser, { url: pageUrl + hash });
    const visible = await seen(page, [...Shown, ...Hidden, "#step-open"]);
    for (const selector of Shown) {
      assert.equal(visible[selector], true, `${selector} is shown`);
    }
    for (const selector of Hidden) {
      assert.equal(visible[selector], false, `${selector} is hidden`);
    }
    assert.equal(visible["#step-open"], stepper);
    assert.equal(await page.$eval("html", (html) => html.lang), language);
    // The stepper shows the table at its last step as the conversion does.
    const views = await page.evaluate(() => {
      const box = document.getElementById("expression");
      box.value = "1-2-3";
      box.dispatchEvent(new Event("input"));
      document.getElementById("step-last").click();
      return document.getElementById("listing").textContent;
    });
    const expected = await page.evaluate(() => window.exprtree.convert("1-2-3").listing.join("\n"));
    assert.equal(views, expected);
    await page.waitForFunction(() => location.hash.endsWith("&embed=1") && location.hash.startsWith("#e=1-2-3"));
    assert.deepEqual(problems, []);
  });
}

// The code the page copies, read back as HTML: its one element's name and
// attributes.
async function copiedCode(page) {
  await catchCopies(page);
  await page.click("#copy-embed");
  const [code] = await copiesOf(page);
  return page.evaluate((html) => {
    const body = new DOMParser().parseFromString(html, "text/html").body;
    const [element] = body.children;
    return { count: body.children.length, name: element.localName, src: element.getAttribute("src"),
      title: element.getAttribute("title"), height: Number(element.getAttribute("height")), code: html };
  }, code);
}

const Texts = [
  ["a plain text", "1+2*3", "#e=1%2B2*3&embed=1"],
  ["markup in the text", `1<2&"x"'`, `#e=1%3C2%26%22x%22'&embed=1`],
];

for (const [name, text, hash] of Texts) {
  test(`the embed code of ${name} frames the page at its link, titled`, async () => {
    const { page } = await open(browser, { url: pageUrl + "#e=" + encodeURIComponent(text) });
    const copied = await copiedCode(page);
    assert.equal(copied.count, 1);
    assert.equal(copied.name, "iframe");
    assert.equal(copied.src, `exprtree.html${hash}`);
    assert.equal(copied.title, `exprtree: ${text}`);
    assert.ok(copied.height > 200, `the frame is ${copied.height} pixels high`);
    assert.ok(!copied.code.includes("<2&"), "the text is escaped");
  });
}

// The host's page: the code, and nothing but it.
function writeHost(name, code) {
  writeFileSync(join(folder, name), `<!DOCTYPE html><html><head><meta charset="utf-8"><title>host</title></head>` +
    `<body style="margin: 0">${code}</body></html>`);
}

// The framed page ready, with the text converted: its views hold the
// default text's conversion, written in, until its core has shown what the
// frame's link names.
async function untilFramed(page) {
  const until = Date.now() + 30000;
  for (;;) {
    const ready = await inFrame(page, () => window.exprtree !== undefined &&
      !document.documentElement.classList.contains("link-opening") &&
      document.getElementById("listing").textContent !== "").catch(() => false);
    if (ready) {
      return;
    }
    if (Date.now() > until) {
      throw new Error("the framed page never showed its views");
    }
    await new Promise((resolve) => setTimeout(resolve, 50));
  }
}

const Hosts = [
  ["from another origin", "another.html", async () => `${pageOrigin}/exprtree.html#e=1%2B2*3&s=3`,
    (name) => `${hostOrigin}/${name}`],
  ["from a file, beside a copy of the page", "beside.html", async () => pathToFileURL(join(folder, "exprtree.html")).href +
    "#e=1%2B2*3", (name) => pathToFileURL(join(folder, name)).href],
];

for (const [name, file, source, hostUrl] of Hosts) {
  test(`framed ${name}, the page works, fits its frame and leaves the host's address and history alone`, async () => {
    const { page: source_ } = await open(browser, { url: await source() });
    const { code } = await copiedCode(source_);
    writeHost(file, code);
    const page = await browser.newPage();
    await page.setViewport({ width: 1024, height: 800 });
    await page.goto(hostUrl(file));
    await untilFramed(page);
    const before_ = await page.evaluate(() => ({ href: location.href, length: history.length }));
    // What it shows as copied fits; then an edit.
    const framed = await inFrame(page, async () => {
      await window.exprtree.ready;
      const { scrollHeight } = document.documentElement;
      const used = document.querySelector("main").getBoundingClientRect().height;
      const box = document.getElementById("expression");
      box.value = "(1+2)*3";
      box.dispatchEvent(new Event("input"));
      document.getElementById("step-last").click();
      const expected = window.exprtree.convert("(1+2)*3").listing.join("\n");
      // Up to a few hundred frames for the views to show it; the assertion
      // below judges what they show then.
      for (let frames = 0; frames < 300 && document.getElementById("listing").textContent !== expected; ++frames) {
        await new Promise(requestAnimationFrame);
      }
      return {
        listing: document.getElementById("listing").textContent,
        expected,
        guide: document.querySelector(".guide").getClientRects().length,
        scrollHeight,
        used,
        innerHeight,
      };
    });
    assert.equal(framed.listing, framed.expected);
    assert.equal(framed.guide, 0);
    assert.ok(framed.scrollHeight <= framed.innerHeight, `${framed.scrollHeight} fits in ${framed.innerHeight}`);
    assert.ok(framed.used > framed.innerHeight - 30, `${framed.used} of ${framed.innerHeight} used`);
    // The frame has written the edit into its own address before the host's
    // is compared, so that a write into the host's would have happened.
    const written = await inFrame(page, async () => {
      for (let frames = 0; frames < 300 && !location.hash.includes("e=(1%2B2)*3"); ++frames) {
        await new Promise(requestAnimationFrame);
      }
      return location.hash.includes("e=(1%2B2)*3");
    });
    assert.ok(written, "the frame wrote the edit into its address");
    assert.deepEqual(await page.evaluate(() => ({ href: location.href, length: history.length })), before_);
  });
}

test("the page's script reaches for no other window", () => {
  const scripts = [...readFileSync(pagePath, "utf8").matchAll(/<script[^>]*>([\s\S]*?)<\/script>/g)].map((m) => m[1]);
  for (const name of ["parent", "opener", "frameElement", "postMessage"]) {
    assert.ok(!scripts.some((script) => new RegExp(`\\b${name}\\b`).test(script)), `the script names ${name}`);
  }
});
