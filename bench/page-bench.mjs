// The page in Debian's Chromium, from one run:
// - one edit of the worst case, a chain of 100 nodes, converted and both
//   views refilled and laid out, against refilling both views with the
//   same lines made beforehand (budget 1.5x);
// - the load, from navigation to the default text's views shown (the first
//   paint with text), against
//   the same page with those views written into it and no module (budget
//   1.5x).
// Prints the medians and their ratios, and the page's size.
//
//     node bench/page-bench.mjs [build-web/exprtree.html]
import { readFileSync, rmSync, statSync, writeFileSync, mkdtempSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { pathToFileURL } from "node:url";
import { launch } from "../web/tests/browser.mjs";

const pagePath = process.argv[2] ?? "build-web/exprtree.html";
const Edits = 300;
const Loads = 25;

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

// The same page with the default text's views written into it and
// neither the module nor the page's script.
function staticPage(html, listing, tree) {
  const lines = (all) => all.map((line, i) => `<span class="line" data-line="${i}">${line}</span>`).join("\n");
  return html
    .replace(/<script>[\s\S]*?<\/script>\n<script type="module">[\s\S]*?<\/script>/, "")
    .replace(/(<pre id="listing"[^>]*>)<\/pre>/, (_, open) => open + lines(listing) + "</pre>")
    .replace(/(<pre id="tree"[^>]*>)<\/pre>/, (_, open) => open + lines(tree) + "</pre>");
}

async function editTimes(page) {
  return page.evaluate((count) => {
    const box = document.getElementById("expression");
    const chain = "-".repeat(99) + "8";
    const texts = [chain, "12+3^5^(-1/2)*(67-8+912)"];
    const made = texts.map((text) => window.exprtree.convert(text));
    const edit = [];
    const floor = [];
    for (let i = 0; i < count; ++i) {
      // Each timed step puts the chain in place of the default text.
      box.value = texts[1];
      box.dispatchEvent(new Event("input"));
      void document.body.offsetHeight;
      let start = performance.now();
      box.value = chain;
      box.dispatchEvent(new Event("input"));
      void document.body.offsetHeight;
      edit.push(performance.now() - start);

      window.exprtree.fillViews(made[1].listing, made[1].tree);
      void document.body.offsetHeight;
      start = performance.now();
      window.exprtree.fillViews(made[0].listing, made[0].tree);
      void document.body.offsetHeight;
      floor.push(performance.now() - start);
    }
    return { edit, floor };
  }, Edits);
}

// Milliseconds from navigation to the first paint with text, which shows
// the views: the page's module script has filled them before.
async function loadTime(browser, url) {
  const page = await browser.newPage();
  await page.goto(url, { waitUntil: "load" });
  const time = await page.evaluate(async () => {
    const views = document.getElementById("tree").textContent.split("\n").length;
    const paint = await new Promise((resolve) => {
      new PerformanceObserver((list) => {
        const entry = list.getEntriesByName("first-contentful-paint")[0];
        if (entry !== undefined) {
          resolve(entry.startTime);
        }
      }).observe({ type: "paint", buffered: true });
    });
    return { ms: paint, views };
  });
  await page.close();
  if (time.views !== 17) {
    throw new Error(`${url} shows ${time.views} tree lines at the end of its load`);
  }
  return time.ms;
}

const browser = await launch();
const work = mkdtempSync(join(tmpdir(), "exprtree-bench-"));
try {
  const pageUrl = pathToFileURL(pagePath).href;
  const page = await browser.newPage();
  await page.goto(pageUrl);
  await page.evaluate(() => window.exprtree.ready);
  const { edit, floor } = await editTimes(page);
  const defaults = await page.evaluate(() => window.exprtree.convert("12+3^5^(-1/2)*(67-8+912)"));
  await page.close();

  const staticPath = join(work, "static.html");
  writeFileSync(staticPath, staticPage(readFileSync(pagePath, "utf8"), defaults.listing, defaults.tree));
  const staticUrl = pathToFileURL(staticPath).href;
  const loads = [];
  const staticLoads = [];
  for (let i = 0; i < Loads; ++i) {
    loads.push(await loadTime(browser, pageUrl));
    staticLoads.push(await loadTime(browser, staticUrl));
  }

  const ratio = (a, b) => (median(a) / median(b)).toFixed(2);
  const ms = (values) => median(values).toFixed(3);
  console.log(`page: ${statSync(pagePath).size} bytes`);
  console.log(`edit of a 100-node chain: ${ms(edit)} ms, refilling the views alone ${ms(floor)} ms: ${ratio(edit, floor)}x (budget 1.5x)`);
  console.log(`load to the default views: ${ms(loads)} ms, the page written out without the module ${ms(staticLoads)} ms: ${ratio(loads, staticLoads)}x (budget 1.5x)`);
} finally {
  await browser.close();
  rmSync(work, { recursive: true, force: true });
}
