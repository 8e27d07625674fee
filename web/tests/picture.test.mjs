// The picture in the page: the core's layout, as the companion draws it,
// linked with the views, moved through by the keys, drawn at each step,
// saved, and printed.
import assert from "node:assert/strict";
import { spawnSync } from "node:child_process";
import { mkdtempSync, readFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { after, before, test } from "node:test";
import { chromiumOnly, downloaded, launch, open, pageUrl } from "./browser.mjs";

const cli = process.env.EXPRTREE_CLI ?? new URL("../../build/cli/exprtree-cli", import.meta.url).pathname;

let browser;

before(async () => {
  browser = await launch();
});

after(() => browser?.close());

const linkTo = (text, rest = "") => `${pageUrl}#e=${encodeURIComponent(text)}${rest}`;

// What a picture shows, read the same way from the page and from a
// document: each node's label and box, each link, each missing place.
function shapeOf(page, svg = null) {
  return page.evaluate((document_) => {
    const root = document_ === null
      ? document.querySelector("#picture svg")
      : new DOMParser().parseFromString(document_, "image/svg+xml").documentElement;
    const nodes = [...root.querySelectorAll("[data-node]")].map((group) => {
      const rect = group.querySelector("rect");
      return [group.dataset.node, group.textContent, rect.getAttribute("x"), rect.getAttribute("y"), rect.getAttribute("width")];
    });
    const edges = [...root.querySelectorAll("[data-edge]")].map((edge) => edge.dataset.edge).sort();
    const missing = [...root.querySelectorAll("[data-missing]")].map((place) => place.dataset.missing).sort();
    return { nodes, edges, missing, width: root.getAttribute("width") };
  }, svg);
}

for (const text of ["12+3^5^(-1/2)*(67-8+912)", "1+", "--1", "(1+2)*(3-4)^-5", "2147483647", "-".repeat(99) + "1"]) {
  test(`the picture of ${JSON.stringify(text.slice(0, 30))} is the companion's`, async () => {
    const { page } = await open(browser, { url: linkTo(text) });
    const companion = spawnSync(cli, ["--format=svg", "--", text]).stdout.toString("utf8");
    assert.deepEqual(await shapeOf(page), await shapeOf(page, companion));
  });
}

// Each edit takes in again only the elements that changed; what is shown
// after any run of edits is the document drawn anew, to the byte, with
// none of the page's marks left on the elements kept.
test("after each edit, typed, deleted or pasted, the picture is its document drawn anew", async () => {
  const typed = "12+3^5^(-1/2)*(67-8+912)";
  const texts = [
    ...[...typed].map((_, at) => typed.slice(0, at + 1)),
    typed.slice(0, 9), "1+2*3", "1+2*4", "-".repeat(99) + "1", "-".repeat(98) + "1", "(".repeat(40) + "1" + ")".repeat(40), "", "7",
  ];
  const { page } = await open(browser);
  for (const text of texts) {
    // A node chosen in one picture that the next keeps as it was.
    if (text === "1+2*4") {
      await page.click('#picture [data-node="1"] text');
    }
    const shown = await page.evaluate((t) => {
      const box = document.getElementById("expression");
      box.value = t;
      box.dispatchEvent(new Event("input"));
      return document.querySelector("#picture svg").outerHTML;
    }, text);
    const companion = spawnSync(cli, ["--format=svg", "--", text]).stdout.toString("utf8");
    const drawn = await page.evaluate((document_) => {
      const fresh = document.createElement("div");
      fresh.innerHTML = document_;
      return fresh.querySelector("svg").outerHTML;
    }, companion);
    assert.equal(shown, drawn, JSON.stringify(text));
  }
});

test("at each step the picture holds the nodes the listing does, the one written marked", async () => {
  const text = "1+2*3";
  const { page } = await open(browser, { url: linkTo(text, "&s=0") });
  const steps = await page.evaluate((t) => window.exprtree.steps(t), text);
  for (let k = 0; k <= steps.length; ++k) {
    const shown = await page.evaluate(() => ({
      listing: document.getElementById("listing").textContent.split("\n").slice(1)
        .map((line) => line.replace(/^.*枝＝\d　(値＝)?/, "")),
      labels: [...document.querySelectorAll("#picture [data-node]")].map((group) => group.textContent),
      written: document.querySelector("#picture .written")?.dataset.node ?? null,
    }));
    assert.deepEqual(shown.labels, shown.listing, `step ${k}`);
    const step = steps[k - 1];
    const written = step?.kind === "write" ? String(step.field === "root" ? step.value : step.node) : null;
    assert.equal(shown.written, written === "0" ? null : written, `step ${k}`);
    await page.click("#step-next");
  }
});

test("a click on a node chooses its line in both views and marks its part of the text", async () => {
  const { page } = await open(browser);
  await page.click('#picture [data-node="4"] text');
  const chosen = await page.evaluate(() => ({
    listing: document.querySelector("#listing .current")?.dataset.line,
    tree: document.querySelector("#tree .current")?.dataset.line,
    node: document.querySelector("#picture .current")?.dataset.node,
    span: document.querySelector("#mirror mark.span")?.textContent,
    said: document.getElementById("line-status").textContent,
  }));
  assert.deepEqual({ ...chosen, said: chosen.said !== "" }, { listing: "4", tree: "4", node: "4", span: "3^5^(-1/2)", said: true });
  // Choosing a line chooses its node, the root line the root.
  await page.click('#listing .line[data-line="0"]');
  assert.equal(await page.$eval("#picture .current", (node) => node.dataset.node), "2");
});

// The table of where the keys go that the core's and the window's tests
// read too: text, step shown or "-", line chosen or "-", key, node chosen
// after it or 0 for none.
const keyNames = { Left: "ArrowLeft", Right: "ArrowRight", Up: "ArrowUp", Down: "ArrowDown", Home: "Home", End: "End" };
const keyPages = new Map();
for (const line of readFileSync(new URL("../../tests/fixtures/picture-keys.txt", import.meta.url), "utf8").split("\n")) {
  if (line !== "" && !line.startsWith("#")) {
    const [text, step, chosen, key, to] = line.split("\t");
    const shown = `${text}\t${step}`;
    keyPages.set(shown, [...(keyPages.get(shown) ?? []),
      { line: chosen === "-" ? null : chosen, key: keyNames[key], to: Number(to) }]);
  }
}

for (const [shown, rows] of keyPages) {
  const [text, step] = shown.split("\t");
  test(`the keys move through the picture of ${JSON.stringify(text)}${step === "-" ? "" : ` at step ${step}`} as the core says`, async () => {
    const { page } = await open(browser, { url: linkTo(text, step === "-" ? "" : `&s=${step}`) });
    for (const row of rows) {
      // An edit of the box chooses no line; a click on one chooses it,
      // scrolled clear of the stepper's controls, which stick to the top.
      await page.$eval("#expression", (box) => box.dispatchEvent(new Event("input")));
      if (row.line !== null) {
        const line = `#listing .line[data-line="${row.line}"]`;
        await page.$eval(line, (element) => element.scrollIntoView({ block: "center" }));
        await page.click(line);
      }
      await page.focus("#picture");
      await page.keyboard.press(row.key);
      const chosen = await page.evaluate(() => ({
        node: document.querySelector("#picture .current")?.dataset.node ?? null,
        listing: document.querySelector("#listing .current")?.dataset.line ?? null,
        tree: document.querySelector("#tree .current")?.dataset.line ?? null,
      }));
      // The listing's line k is node k; so is the tree's once the
      // conversion is finished (while stepping, see below).
      const line = row.to === 0 ? row.line : String(row.to);
      const expected = { node: row.to === 0 ? null : String(row.to), listing: line, tree: line };
      if (step !== "-") {
        delete chosen.tree;
        delete expected.tree;
      }
      assert.deepEqual(chosen, expected, `from line ${row.line ?? "none"}, ${row.key}`);
    }
  });
}

// While stepping, the tree draws only what hangs from the root so far:
// [text, step, view clicked, line, listing's line marked, tree's line
// marked, node marked].
const linkedWhileStepping = [
  ["1+2", 7, "listing", 1, "1", null, "1"],
  ["1+2", 7, "listing", 0, "0", "0", null],
  ["1+2", 24, "listing", 3, "3", null, "3"],
  ["1+2*3", 32, "listing", 4, "4", null, "4"],
  ["1+2*3", 32, "tree", 3, "3", "3", "3"],
  ["1+2*3", 32, "tree", 0, "0", "0", "2"],
];

for (const [text, step, view, line, listing, tree, node] of linkedWhileStepping) {
  test(`at step ${step} of ${text}, ${view} line ${line} marks the line of its node in the other view, if drawn`, async () => {
    const { page } = await open(browser, { url: linkTo(text, `&s=${step}`) });
    await page.click(`#${view} .line[data-line="${line}"]`);
    const marked = await page.evaluate(() => ({
      listing: document.querySelector("#listing .current")?.dataset.line ?? null,
      tree: document.querySelector("#tree .current")?.dataset.line ?? null,
      node: document.querySelector("#picture .current")?.dataset.node ?? null,
    }));
    assert.deepEqual(marked, { listing, tree, node });
  });
}

test("the picture is named and says how many nodes it has and which is the root", async () => {
  const { page } = await open(browser, { url: linkTo("1+2*3", "&l=en") });
  const told = await page.evaluate(() => {
    const picture = document.getElementById("picture");
    return {
      name: document.getElementById(picture.getAttribute("aria-labelledby")).textContent,
      description: document.getElementById(picture.getAttribute("aria-describedby")).textContent,
    };
  });
  assert.deepEqual(told, { name: "Picture", description: "5 nodes, the root is node 2" });
});

test("printed, the page shows the views and the picture and none of the controls", chromiumOnly("print media through CDP"), async () => {
  const { page } = await open(browser, { url: linkTo("1+2*3") });
  await page.emulateMediaType("print");
  const shown = await page.evaluate(() => Object.fromEntries(["#convert", "#step-open", "#language", "#copy-link",
    "#listing", "#tree", "#picture", "h1", "#expression", "#message"].map((selector) =>
    [selector, getComputedStyle(document.querySelector(selector)).display !== "none"])));
  assert.deepEqual(shown, { "#convert": false, "#step-open": false, "#language": false, "#copy-link": false,
    "#listing": true, "#tree": true, "#picture": true, h1: true, "#expression": true, "#message": true });
});

// "1+2" at step 17: the "+" becomes the root and the 1 moves under it. A
// glide lasts a fifth of a second, less than a loaded machine may take to
// answer, so the document's timeline is held still through CDP: every
// glide begun is still there to be read, however late the test looks.
for (const [motion, moves] of [["no-preference", true], ["reduce", false]]) {
  test(`nodes glide to their new places, ${moves ? "" : "not "}under prefers-reduced-motion: ${motion}`, chromiumOnly("the motion preference and the timeline through CDP"), async () => {
    const { page } = await open(browser, { url: linkTo("1+2", "&s=16") });
    await page.emulateMediaFeatures([{ name: "prefers-reduced-motion", value: motion }]);
    const session = await page.createCDPSession();
    await session.send("Animation.enable");
    await session.send("Animation.setPlaybackRate", { playbackRate: 0 });
    const places = () => page.$$eval("#picture [data-node] rect", (rects) => Object.fromEntries(rects.map((rect) =>
      [rect.parentElement.dataset.node, [Number(rect.getAttribute("x")), Number(rect.getAttribute("y"))]])));
    const before = await places();
    await page.click("#step-next");
    const now = await places();
    assert.deepEqual([before[1], now[1]], [[12, 12], [12, 76]]);
    const glides = await page.evaluate(() => document.getAnimations().map((animation) => ({
      node: animation.effect.target.dataset.node,
      keyframes: animation.effect.getKeyframes().map((keyframe) => keyframe.transform),
    })));
    // Each node that moved glides from where it stood.
    const moved = Object.keys(now).filter((node) => node in before && String(before[node]) !== String(now[node]));
    assert.deepEqual(glides, moves ? moved.map((node) => ({
      node,
      keyframes: [`translate(${before[node][0] - now[node][0]}px, ${before[node][1] - now[node][1]}px)`, "none"],
    })) : []);
    // Let go, the glides end.
    await session.send("Animation.setPlaybackRate", { playbackRate: 1 });
    await page.evaluate(() => Promise.all(document.getAnimations().map((animation) => animation.finished)));
    assert.deepEqual(await page.evaluate(() => document.getAnimations().length), 0);
  });
}

test("the picture is saved as the companion's SVG and as a PNG twice its size", chromiumOnly("downloads set through CDP"), async () => {
  const text = "1+2*3";
  const { page } = await open(browser, { url: linkTo(text) });
  const folder = mkdtempSync(join(tmpdir(), "exprtree-picture-"));
  const session = await page.createCDPSession();
  await session.send("Browser.setDownloadBehavior", { behavior: "allow", downloadPath: folder });
  await page.click('[data-picture="svg"]');
  await page.click('[data-picture="png"]');
  assert.deepEqual((await downloaded(folder, 2)).sort(), ["exprtree-picture.png", "exprtree-picture.svg"]);
  const companion = spawnSync(cli, ["--format=svg", "--", text]).stdout.toString("utf8");
  assert.equal(readFileSync(join(folder, "exprtree-picture.svg"), "utf8"), companion);
  const png = readFileSync(join(folder, "exprtree-picture.png"));
  assert.deepEqual([...png.subarray(0, 8)], [0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]);
  const width = Number(companion.match(/ width="(\d+)"/)[1]);
  assert.equal(png.readUInt32BE(16), 2 * width);
});
