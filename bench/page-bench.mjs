// The page in Debian's Chromium, from one run:
// - one edit of the worst case, a chain of 100 nodes, converted and both
//   views refilled and laid out, against refilling both views with the
//   same lines made beforehand (budget 1.5x), and against the same edit
//   with the picture's pane taken out (budget 1.5x);
// - the load, from navigation to the default text's views shown (the first
//   paint with text), against
//   the same page with those views written into it and no module (budget
//   1.5x).
// - recording the steps of the worst texts (100 nodes; 253 characters of
//   nesting) against converting them (budget 2 ms);
// - moving the stepper to any step of them, both views redrawn and laid
//   out, against one edit converted and shown (budget one 60 Hz frame,
//   16 ms).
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

const WorstTexts = { "100-node chain": "-".repeat(99) + "8", "253-character nest": "(".repeat(126) + "1" + ")".repeat(126) };

// Milliseconds to record the steps of each worst text, and to convert it.
async function recordTimes(page) {
  return page.evaluate((texts, count) => {
    const times = {};
    for (const [name, text] of Object.entries(texts)) {
      const record = [];
      const convert = [];
      // In batches of ten, since the browser's clock counts tenths of a
      // millisecond.
      for (let i = 0; i < count / 10; ++i) {
        let start = performance.now();
        for (let j = 0; j < 10; ++j) {
          window.exprtree.steps(text);
        }
        record.push((performance.now() - start) / 10);
        start = performance.now();
        for (let j = 0; j < 10; ++j) {
          window.exprtree.convert(text);
        }
        convert.push((performance.now() - start) / 10);
      }
      times[name] = { record, convert };
    }
    return times;
  }, WorstTexts, Edits);
}

// Milliseconds to move the open stepper to a step of each worst text, the
// views redrawn and laid out, in a fixed scatter over the run.
async function moveTimes(page) {
  const times = {};
  for (const [name, text] of Object.entries(WorstTexts)) {
    await page.evaluate((t) => {
      const box = document.getElementById("expression");
      box.value = t;
      box.dispatchEvent(new Event("input"));
      if (document.getElementById("step-controls").hidden) {
        document.getElementById("step-open").click();
      }
    }, text);
    times[name] = await page.evaluate((count) => {
      const slider = document.getElementById("step-slider");
      const steps = Number(slider.max);
      const moves = [];
      for (let i = 0; i < count; ++i) {
        const start = performance.now();
        slider.value = String((i * 7919) % (steps + 1));
        slider.dispatchEvent(new Event("input"));
        void document.body.offsetHeight;
        moves.push(performance.now() - start);
      }
      return moves;
    }, Edits);
  }
  return times;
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
  // The same edits with the picture's pane taken out of the page.
  await page.evaluate(() => {
    document.querySelector(".picture-pane").style.display = "none";
  });
  const { edit: editWithoutPicture } = await editTimes(page);
  await page.evaluate(() => {
    document.querySelector(".picture-pane").style.display = "";
  });
  const defaults = await page.evaluate(() => window.exprtree.convert("12+3^5^(-1/2)*(67-8+912)"));
  const recorded = await recordTimes(page);
  const moved = await moveTimes(page);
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
  // Each budget judged as it is printed; the run fails at its end naming
  // those missed.
  const missed = [];
  const judge = (name, value, budget) => {
    const met = value <= budget;
    console.log(`  ${name}: ${met ? "within the budget" : "budget NOT met"}`);
    if (!met) {
      missed.push(name);
    }
  };
  console.log(`page: ${statSync(pagePath).size} bytes`);
  console.log(`edit of a 100-node chain: ${ms(edit)} ms, refilling the views alone ${ms(floor)} ms: ${ratio(edit, floor)}x (budget 1.5x)`);
  judge("an edit against refilling the views", median(edit) / median(floor), 1.5);
  console.log(`edit of a 100-node chain without the picture: ${ms(editWithoutPicture)} ms: with it ${ratio(edit, editWithoutPicture)}x (budget 1.5x)`);
  judge("an edit with the picture against one without", median(edit) / median(editWithoutPicture), 1.5);
  console.log(`load to the default views: ${ms(loads)} ms, the page written out without the module ${ms(staticLoads)} ms: ${ratio(loads, staticLoads)}x (budget 1.5x)`);
  judge("the load against the page without its module", median(loads) / median(staticLoads), 1.5);
  const worst = (values) => Math.max(...values).toFixed(3);
  for (const [name, { record, convert }] of Object.entries(recorded)) {
    console.log(`steps of the ${name}: ${ms(record)} ms, slowest batch ${worst(record)} ms, converting it ${ms(convert)} ms: ${ratio(record, convert)}x (budget 2 ms)`);
    judge(`recording the steps of the ${name}`, median(record), 2);
  }
  for (const [name, moves] of Object.entries(moved)) {
    console.log(`moving to a step of the ${name}: ${ms(moves)} ms, slowest ${worst(moves)} ms, against one edit shown ${ms(edit)} ms: ${ratio(moves, edit)}x (budget 16 ms)`);
    judge(`moving to a step of the ${name}`, median(moves), 16);
  }
  if (missed.length > 0) {
    console.error(`budget NOT met: ${missed.join(", ")}`);
    process.exitCode = 1;
  }
} finally {
  await browser.close();
  rmSync(work, { recursive: true, force: true });
}
