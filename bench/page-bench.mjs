// The page in Debian's Chromium, from one run, each ratio's two sides
// interleaved, in a window of an ordinary laptop's size:
// - an edit of each worst text (the 100-node sign chain, the 99-node flat
//   sum, the 99-node power chain, the 126-deep nest, the default text),
//   converted and shown in both views and the picture, against the same
//   edit with the picture's pane taken out (budget 1.5x), and with the pane
//   scrolled out of sight against it (budget 1.05x); each as the whole text
//   put in place of another and as its last key typed;
// - the chain's edit with the picture shown against refilling both views
//   and the picture with what it shows, made beforehand (budget 1.5x);
// - moving the stepper to a step of each worst text, both views and the
//   picture redrawn, against one edit of it shown (budget 1.0x and one
//   60 Hz frame, 16 ms);
// - recording the steps of the worst texts (budget 2 ms);
// - the load, from navigation to the default text's views shown (the first
//   frame with them), against the same page with no script (budget 1.5x),
//   and where the load's time goes.
// Prints the medians with the spread of the runs (the 10th to the 90th
// percentile), their ratios, and the page's size; fails where a budget is
// missed or where it cannot measure.
//
//     node bench/page-bench.mjs [build-web/exprtree.html]
import { readFileSync, rmSync, statSync, writeFileSync, mkdtempSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { pathToFileURL } from "node:url";
import { launch } from "../web/tests/browser.mjs";

const pagePath = process.argv[2] ?? "build-web/exprtree.html";
const Rounds = 30;
const Loads = 30;
const Window = { width: 1280, height: 800 };
const DefaultText = "12+3^5^(-1/2)*(67-8+912)";

const WorstTexts = {
  "100-node sign chain": "-".repeat(99) + "8",
  "99-node flat sum": Array.from({ length: 50 }, (_, i) => String(i + 1)).join("+"),
  "99-node power chain": Array(50).fill("2").join("^"),
  "126-deep nest": "(".repeat(126) + "1" + ")".repeat(126),
  "default text": DefaultText,
};
// Where each edit starts from: another text, or the text but its last key.
const Edits = {
  whole: (text) => (text === DefaultText ? WorstTexts["100-node sign chain"] : DefaultText),
  "last key": (text) => text.slice(0, -1),
};

const percentile = (values, p) => [...values].sort((a, b) => a - b)[Math.min(values.length - 1, Math.floor(values.length * p))];
const median = (values) => percentile(values, 0.5);
const ms = (values) => `${median(values).toFixed(2)} ms (${percentile(values, 0.1).toFixed(2)}–${percentile(values, 0.9).toFixed(2)})`;

// The same page with the default text's views written into it, where it
// does not hold them already, and none of the scripts it runs (the core's
// code stays, as data).
function staticPage(html, listing, tree) {
  const lines = (all) => all.map((line, i) => `<span class="line" data-line="${i}">${line}</span>`).join("\n");
  return html
    .replace(/<script(?: type="module")?>[\s\S]*?<\/script>\n?/g, "")
    .replace(/(<pre id="listing"[^>]*>)<\/pre>/, (_, open) => open + lines(listing) + "</pre>")
    .replace(/(<pre id="tree"[^>]*>)<\/pre>/, (_, open) => open + lines(tree) + "</pre>");
}

// In the page: the box given a text, and the edit's time once it is shown
// and laid out; the pane set as a side of the measurement asks, the frame
// after which the browser knows whether the pane is in sight.
async function inPage(page) {
  await page.evaluate(() => {
    const box = document.getElementById("expression");
    const pane = document.querySelector(".picture-pane");
    const spacer = document.createElement("div");
    const frame = () => new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve)));
    const put = (text) => {
      const start = performance.now();
      box.value = text;
      box.dispatchEvent(new Event("input"));
      void document.body.offsetHeight;
      return performance.now() - start;
    };
    // shown: the pane's top at the window's; out: a window and a half
    // below it; none: the pane taken out.
    const place = async (side) => {
      pane.style.display = side === "none" ? "none" : "";
      spacer.style.height = `${2 * innerHeight}px`;
      if (side === "out") {
        pane.before(spacer);
        scrollTo(0, 0);
      } else {
        spacer.remove();
        if (side === "shown") {
          pane.scrollIntoView({ block: "start" });
        }
      }
      await frame();
      const { top, bottom } = pane.getBoundingClientRect();
      const where = side === "none" ? "none" : top < innerHeight && bottom > 0 ? "shown" : top > 1.5 * innerHeight ? "out" : "near";
      if (where !== side) {
        throw new Error(`the picture's pane is to be ${side} but is ${where}`);
      }
    };
    window.bench = { box, put, place, frame };
  });
}

// The lines each worst text's views have, as the core makes them; a text
// that does not convert cannot be measured.
async function checkTexts(page) {
  const made = await page.evaluate((texts) => Object.fromEntries(Object.entries(texts).map(([name, text]) => {
    const answer = window.exprtree.convert(text);
    return [name, { nodes: answer.nodes?.length ?? 0, lines: answer.listing.length }];
  })), WorstTexts);
  for (const [name, { nodes }] of Object.entries(made)) {
    if (nodes === 0) {
      throw new Error(`the ${name} does not convert`);
    }
  }
  return made;
}

// Milliseconds of each edit of each worst text, the three sides of the
// pane interleaved, the first of them turning round by round. Each round's
// figure for a side is the mean of a few edits in a row, from and back:
// the browser's clock counts tenths of a millisecond, a twentieth of the
// shortest edits. No frame passes within the row, so the browser keeps
// the pane's content laid out or skipped as the side placed it, wherever
// the edits scroll it.
const EditsInARow = 5;

async function editTimes(page, lines) {
  const sides = ["shown", "out", "none"];
  const times = {};
  for (const [name, text] of Object.entries(WorstTexts)) {
    for (const [edit, from] of Object.entries(Edits)) {
      times[`${name}, ${edit}`] = await page.evaluate(async (text, from, sides, rounds, inARow, lines) => {
        const { put, place } = window.bench;
        const taken = Object.fromEntries(sides.map((side) => [side, []]));
        for (let round = 0; round < rounds; ++round) {
          for (let s = 0; s < sides.length; ++s) {
            const side = sides[(round + s) % sides.length];
            put(from);
            await place(side);
            let sum = put(text);
            for (let k = 1; k < inARow; ++k) {
              put(from);
              sum += put(text);
            }
            taken[side].push(sum / inARow);
            if (document.getElementById("listing").querySelectorAll(".line").length !== lines) {
              throw new Error(`${JSON.stringify(text.slice(0, 20))} is not shown`);
            }
          }
        }
        return taken;
      }, text, from(text), sides, Rounds, EditsInARow, lines[name].lines);
    }
  }
  await page.evaluate(() => window.bench.place("shown"));
  return times;
}

// Milliseconds of the chain's edit with the picture shown, and of refilling
// both views and the picture with what the edit shows, made beforehand,
// interleaved.
async function floorTimes(page) {
  return page.evaluate(async (texts, rounds) => {
    const { put, place } = window.bench;
    await place("shown");
    const made = texts.map((text) => ({ ...window.exprtree.convert(text), picture: window.exprtree.pictureOf(text) }));
    const fill = ({ listing, tree, picture }) => window.exprtree.fillViews(listing, tree, picture);
    const edit = [];
    const floor = [];
    for (let i = 0; i < rounds; ++i) {
      put(texts[0]);
      edit.push(put(texts[1]));
      fill(made[0]);
      void document.body.offsetHeight;
      const start = performance.now();
      fill(made[1]);
      void document.body.offsetHeight;
      floor.push(performance.now() - start);
    }
    return { edit, floor };
  }, [DefaultText, WorstTexts["100-node sign chain"]], Rounds);
}

// Milliseconds to record the steps of each worst text, and to convert it.
async function recordTimes(page) {
  return page.evaluate((texts, count) => {
    const times = {};
    for (const [name, text] of Object.entries(texts)) {
      const record = [];
      const convert = [];
      // In batches of ten, since the browser's clock counts tenths of a
      // millisecond.
      for (let i = 0; i < count; ++i) {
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
  }, WorstTexts, Rounds);
}

// Milliseconds to move the open stepper to a step of each worst text, the
// views and the picture redrawn and laid out, in a fixed scatter over the
// steps, and of one whole edit of the text shown, round by round.
async function moveTimes(page) {
  const times = {};
  for (const [name, text] of Object.entries(WorstTexts)) {
    times[name] = await page.evaluate(async (text, from, rounds) => {
      const { put, place } = window.bench;
      const open = document.getElementById("step-open");
      const controls = document.getElementById("step-controls");
      const slider = document.getElementById("step-slider");
      const moves = [];
      const edits = [];
      for (let round = 0; round < rounds; ++round) {
        if (!controls.hidden) {
          open.click();
        }
        put(from);
        await place("shown");
        edits.push(put(text));
        open.click();
        slider.value = "0";
        slider.dispatchEvent(new Event("input"));
        await place("shown");
        const start = performance.now();
        slider.value = String(1 + ((round * 7919) % Number(slider.max)));
        slider.dispatchEvent(new Event("input"));
        void document.body.offsetHeight;
        moves.push(performance.now() - start);
      }
      if (!controls.hidden) {
        open.click();
      }
      return { moves, edits };
    }, text, Edits.whole(text), Rounds);
  }
  return times;
}

// Milliseconds from navigation to the first frame that shows the default
// text's views. The page is made with them written in, as the static copy
// holds them, and its core is compiled once the document is read; a page
// made without them would show them only once the core is ready, after
// its first paint. Each frame from the document's start looks for them,
// the static copy's as the page's. When the core is ready loadParts
// tells.
async function loadTime(browser, url) {
  const page = await browser.newPage();
  await page.evaluateOnNewDocument(() => {
    window.viewsShown = new Promise((resolve) => {
      const look = (time) => {
        const tree = document.getElementById("tree");
        if (tree !== null && tree.querySelectorAll(".line").length === 17) {
          resolve(time);
        } else {
          requestAnimationFrame(look);
        }
      };
      requestAnimationFrame(look);
    });
  });
  await page.goto(url, { waitUntil: "load" });
  const time = await page.evaluate(async () => {
    const shown = await Promise.race([window.viewsShown, new Promise((resolve) => setTimeout(() => resolve(null), 10000))]);
    return { ms: shown, views: document.getElementById("tree").textContent.split("\n").length };
  });
  await page.close();
  if (time.ms === null || time.views !== 17) {
    throw new Error(`${url} shows ${time.views} tree lines at the end of its load`);
  }
  return time.ms;
}

// Where the page's load goes, in milliseconds: the page's own start (the
// document parsed, loaded, and the core ready, from which on an edit is
// converted), and the module made from the page's bytes (unpacked,
// compiled and started) once more.
async function loadParts(browser, url) {
  const page = await browser.newPage();
  await page.evaluateOnNewDocument(() => {
    window.coreReady = new Promise((resolve) => {
      const look = () => (window.exprtree === undefined ? setTimeout(look, 1)
        : window.exprtree.ready.then(() => resolve(performance.now())));
      look();
    });
  });
  await page.goto(url, { waitUntil: "load" });
  const parts = await page.evaluate(async () => {
    const ready = await window.coreReady;
    await document.fonts.ready;
    const start = performance.now();
    await window.exprtree.startCore();
    const module = performance.now() - start;
    const navigation = performance.getEntriesByType("navigation")[0];
    return { module, parsed: navigation.domInteractive, loaded: navigation.loadEventEnd, ready };
  });
  await page.close();
  return parts;
}

const browser = await launch();
const work = mkdtempSync(join(tmpdir(), "exprtree-bench-"));
try {
  const pageUrl = pathToFileURL(pagePath).href;
  const page = await browser.newPage();
  await page.setViewport(Window);
  await page.goto(pageUrl);
  await page.evaluate(() => window.exprtree.ready);
  await inPage(page);
  const lines = await checkTexts(page);
  const edits = await editTimes(page, lines);
  const { edit: chainEdit, floor } = await floorTimes(page);
  const moved = await moveTimes(page);
  const defaults = await page.evaluate(() => window.exprtree.convert("12+3^5^(-1/2)*(67-8+912)"));
  const recorded = await recordTimes(page);
  await page.close();

  const staticPath = join(work, "static.html");
  writeFileSync(staticPath, staticPage(readFileSync(pagePath, "utf8"), defaults.listing, defaults.tree));
  const staticUrl = pathToFileURL(staticPath).href;
  const loads = [];
  const staticLoads = [];
  const parts = [];
  for (let i = 0; i < Loads; ++i) {
    loads.push(await loadTime(browser, pageUrl));
    staticLoads.push(await loadTime(browser, staticUrl));
    parts.push(await loadParts(browser, pageUrl));
  }

  const ratio = (a, b) => median(a) / median(b);
  // Each budget judged as it is printed; the run fails at its end naming
  // those missed.
  const missed = [];
  const judge = (name, value, budget) => {
    const met = value <= budget;
    console.log(`  ${name}: ${value.toFixed(2)}x, ${met ? "within" : "NOT within"} ${budget}x`);
    if (!met) {
      missed.push(name);
    }
  };
  console.log(`page: ${statSync(pagePath).size} bytes; medians of ${Rounds} rounds (10th–90th percentile), an edit of the pane's sides the mean of ${EditsInARow} in a row`);
  for (const [name, { shown, out, none }] of Object.entries(edits)) {
    console.log(`edit of the ${name}: picture shown ${ms(shown)}, out of sight ${ms(out)}, pane taken out ${ms(none)}`);
    judge(`${name}, shown against no pane`, ratio(shown, none), 1.5);
    judge(`${name}, out of sight against no pane`, ratio(out, none), 1.05);
  }
  console.log(`edit of the chain, picture shown: ${ms(chainEdit)}, refilling the views and the picture ${ms(floor)}`);
  judge("an edit against refilling the views and the picture", ratio(chainEdit, floor), 1.5);
  for (const [name, { moves, edits: shownEdits }] of Object.entries(moved)) {
    console.log(`moving to a step of the ${name}: ${ms(moves)}, slowest ${Math.max(...moves).toFixed(2)} ms, against one edit shown ${ms(shownEdits)}`);
    judge(`moving to a step of the ${name} against an edit`, ratio(moves, shownEdits), 1.0);
    judge(`moving to a step of the ${name} against 16 ms`, median(moves) / 16, 1.0);
  }
  for (const [name, { record, convert }] of Object.entries(recorded)) {
    console.log(`steps of the ${name}: ${ms(record)}, converting it ${ms(convert)}`);
    judge(`recording the steps of the ${name} against 2 ms`, median(record) / 2, 1.0);
  }
  console.log(`load to the default views: ${ms(loads)}, the same page without its scripts ${ms(staticLoads)}`);
  judge("the load against the page without its scripts", ratio(loads, staticLoads), 1.5);
  const part = (key) => ms(parts.map((p) => p[key]));
  console.log(`  of the load: the document parsed at ${part("parsed")}, loaded at ${part("loaded")}, the core ready at ${part("ready")}; the module decoded, compiled and started once more ${part("module")}`);
  if (missed.length > 0) {
    console.error(`budget NOT met: ${missed.join(", ")}`);
    process.exitCode = 1;
  }
} finally {
  await browser.close();
  rmSync(work, { recursive: true, force: true });
}
