// The notations in the page: each the companion's, each token linked with
// its node as the views' lines are, following the stepper, and the walk:
// its order, what it marks, its words, its keys and its link.
import assert from "node:assert/strict";
import { spawnSync } from "node:child_process";
import { after, before, test } from "node:test";
import { chromiumOnly, launch, open, pageUrl } from "./browser.mjs";

const cli = process.env.EXPRTREE_CLI ?? new URL("../../build/cli/exprtree-cli", import.meta.url).pathname;
const Notations = ["prefix", "infix", "postfix"];
const Orders = { pre: "prefix", in: "infix", post: "postfix" };

let browser;

before(async () => {
  browser = await launch();
});

after(() => browser?.close());

const linkTo = (text, rest = "") => `${pageUrl}#e=${encodeURIComponent(text)}${rest}`;

function companionLine(text, notation) {
  return spawnSync(cli, [`--format=${notation}`, "--", text]).stdout.toString("utf8").replace(/\n$/, "");
}

const lineOf = (page, notation) => page.$eval(`#notation-${notation}`, (line) => line.textContent);

// What the page marks: the picture's current and visited nodes, the
// tokens of the current node in each notation, the pending ones, and the
// walk's count and sentence.
function marks(page) {
  return page.evaluate(() => {
    const nodes = (selector) => [...document.querySelectorAll(selector)].map((node) => node.dataset.node);
    return {
      current: document.querySelector("#picture .current")?.dataset.node ?? null,
      visited: nodes("#picture .visited").sort(),
      currentTokens: Object.fromEntries(["prefix", "infix", "postfix"].map((name) =>
        [name, [...document.querySelectorAll(`#notation-${name} .current`)].map((token) => token.textContent).join("")])),
      pending: [...document.querySelectorAll(".notation-line .pending")].map((token) =>
        `${token.parentElement.id}:${token.textContent}`),
      count: document.getElementById("walk-count").textContent,
      said: document.getElementById("walk-said").textContent,
    };
  });
}

const Texts = ["12+3^5^(-1/2)*(67-8+912)", "-2^2+-(+3)", "1+", "2^(1*", "x", "", "2147483647", "-".repeat(99) + "1"];

test("each notation is the companion's, for whole, partial and empty trees", async () => {
  const { page } = await open(browser);
  for (const text of Texts) {
    await page.$eval("#expression", (box, value) => {
      box.value = value;
      box.dispatchEvent(new Event("input"));
    }, text);
    for (const notation of Notations) {
      assert.equal(await lineOf(page, notation), companionLine(text, notation), `${notation} of ${JSON.stringify(text)}`);
    }
  }
});

test("each token is its node's, a missing operand its node's side", async () => {
  const { page } = await open(browser, { url: linkTo("1-(2*") });
  const tokens = await page.evaluate(() => [...document.querySelectorAll("#notation-infix .token")].map((token) =>
    [token.textContent, token.dataset.node ?? null, token.dataset.missing ?? null]));
  // Node 1 the 1, node 2 the -, node 3 the 2, node 4 the *.
  assert.deepEqual(tokens, [["(", "2", null], ["1", "1", null], ["-", "2", null], ["(", "4", null], ["2", "3", null],
    ["*", "4", null], ["?", null, "4-right"], [")", "4", null], [")", "2", null]]);
});

test("a token chooses its node in the views and the picture, and a node chosen marks its tokens", async () => {
  const { page } = await open(browser, { url: linkTo("(1+2)*(3-4)") });
  // Node 2 is the +, node 6 the -, node 4 the * at the root.
  await page.click('#notation-postfix [data-node="2"]');
  const chosen = await page.evaluate(() => ({
    listing: document.querySelector("#listing .current")?.dataset.line,
    picture: document.querySelector("#picture .current")?.dataset.node,
  }));
  assert.deepEqual(chosen, { listing: "2", picture: "2" });
  assert.deepEqual((await marks(page)).currentTokens, { prefix: "+", infix: "(+)", postfix: "+" });
  await page.click('#picture [data-node="6"] text');
  assert.deepEqual((await marks(page)).currentTokens, { prefix: "-", infix: "(-)", postfix: "-" });
  // The keys move as in the picture: up from the - to its parent, the root.
  await page.focus("#notations");
  await page.keyboard.press("ArrowUp");
  const root = await page.$eval("#picture .current", (node) => node.dataset.node);
  assert.equal(root, "4");
  assert.deepEqual((await marks(page)).currentTokens, { prefix: "*", infix: "(*)", postfix: "*" });
});

for (const [order, notation] of Object.entries(Orders)) {
  test(`the walk in ${order}order visits the nodes as ${notation} writes them`, async () => {
    const text = "-2^2+-(+3)";
    const { page } = await open(browser, { url: linkTo(text) });
    await page.$eval("#walk-order", (select, value) => {
      select.value = value;
      select.dispatchEvent(new Event("change"));
    }, order);
    // The nodes in the order the notation writes them, and their tokens.
    const written = await page.$$eval(`#notation-${notation} [data-node]`, (tokens) => tokens
      .filter((token) => !["(", ")"].includes(token.textContent))
      .map((token) => [token.dataset.node, token.textContent]));
    const count = await page.$$eval("#picture [data-node]", (nodes) => nodes.length);
    assert.equal(written.length, count);
    assert.equal((await marks(page)).count, `0 / ${count}`);
    for (let k = 1; k <= count; ++k) {
      await page.click("#walk-next");
      const shown = await marks(page);
      const [node, token] = written[k - 1];
      assert.equal(shown.count, `${k} / ${count}`);
      assert.equal(shown.current, node, `visit ${k}`);
      assert.deepEqual(shown.visited, written.slice(0, k - 1).map(([visited]) => visited).sort(), `visit ${k}`);
      assert.ok(shown.said.startsWith(`節点 ${node} (${token}) を訪れる`), shown.said);
      // Only the walk's notation has tokens pending; in prefix and postfix
      // they are the line's end.
      assert.ok(shown.pending.every((pending) => pending.startsWith(`notation-${notation}:`)));
      if (notation !== "infix") {
        const tokens = await lineOf(page, notation);
        const pending = shown.pending.map((pending) => pending.slice(`notation-${notation}:`.length));
        assert.ok(tokens.endsWith(pending.join(" ")), `visit ${k}: ${pending}`);
        assert.equal(tokens.split(" ").length - pending.length, k);
      }
    }
    await page.click("#walk-next");
    assert.equal((await marks(page)).count, `${count} / ${count}`);
  });
}

test("the walk's keys, its words in English and its link, which Back restores", async () => {
  const text = "1+2*3";
  const { page } = await open(browser, { url: linkTo(text, "&w=post&k=3&l=en") });
  let shown = await marks(page);
  assert.deepEqual([shown.count, shown.current, shown.visited], ["3 / 5", "5", ["1", "3"]]);
  assert.equal(shown.said, "Visit node 5 (3): write the number");
  await page.focus("#walk-next");
  await page.keyboard.press("ArrowRight");
  shown = await marks(page);
  assert.deepEqual([shown.count, shown.said], ["4 / 5", "Visit node 4 (*): write it after its operands"]);
  await page.waitForFunction(() => location.hash.endsWith("&w=post&k=4&l=en"));
  await page.keyboard.press("End");
  assert.equal((await marks(page)).count, "5 / 5");
  await page.keyboard.press("Home");
  assert.equal((await marks(page)).count, "1 / 5");
  await page.keyboard.press("ArrowLeft");
  shown = await marks(page);
  assert.deepEqual([shown.count, shown.visited, shown.pending], ["0 / 5", [], []]);
  assert.equal(shown.said, "Press Next to start walking the tree from the root");
  await page.waitForFunction(() => !location.hash.includes("&w="));
  await page.keyboard.press("End");
  await page.waitForFunction(() => location.hash.includes("&w=post&k=5"));
  await page.click('[data-example="1-2-3"]');
  await page.waitForFunction(() => location.hash.startsWith("#e=1-2-3"));
  await page.evaluate(() => history.back());
  await page.waitForFunction((t) => location.hash.startsWith(`#e=${encodeURIComponent(t)}`), {}, text);
  await page.waitForFunction(() => document.getElementById("expression").value === "1+2*3");
  shown = await marks(page);
  assert.deepEqual([shown.count, shown.current], ["5 / 5", "2"]);
});

// The walk's sentence is a status, which a screen reader says whenever it
// is written: an edit that leaves it the same does not write it.
test("the walk's status is written only when it changes", async () => {
  const { page } = await open(browser);
  await page.evaluate(() => {
    window.statusWrites = 0;
    new MutationObserver((records) => {
      window.statusWrites += records.length;
    }).observe(document.getElementById("walk-said"), { childList: true, characterData: true, subtree: true });
  });
  await page.focus("#expression");
  await page.keyboard.press("End");
  await page.keyboard.type("+1");
  await page.click("#walk-next");
  const writes = await page.evaluate(async () => {
    await new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve)));
    return window.statusWrites;
  });
  assert.equal(writes, 1);
});

// An embedder's or a test's conversion through window.exprtree is not
// shown, and the walk keeps to the table the page shows.
test("a conversion asked of the page from outside leaves the walk over the table shown", async () => {
  const { page, problems } = await open(browser, { url: linkTo("1+2*3") });
  await page.click("#walk-last");
  const before = await marks(page);
  await page.evaluate(() => window.exprtree.convert("1"));
  await page.click("#walk-first");
  await page.click("#walk-last");
  assert.deepEqual(await marks(page), before);
  assert.deepEqual([before.count, before.current], ["5 / 5", "5"]);
  assert.deepEqual(problems, []);
});

test("while stepping the notations are the table's at the step, a partial tree with ?", async () => {
  const { page } = await open(browser, { url: linkTo("1+2", "&s=0") });
  const lines = [];
  const steps = await page.evaluate(() => window.exprtree.steps("1+2").length);
  for (let k = 0; k <= steps; ++k) {
    const line = await lineOf(page, "infix");
    if (lines.at(-1) !== line) {
      lines.push(line);
    }
    await page.click("#step-next");
  }
  assert.deepEqual(lines, ["", " ", "1", "(1 ?)", "(1+?)", "(1+ )", "(1+2)"]);
});

test("printing shows the three notations, not the walk's controls", chromiumOnly("print media through CDP"), async () => {
  const { page } = await open(browser, { url: linkTo("1+2*3", "&w=pre&k=2") });
  await page.emulateMediaType("print");
  const printed = await page.evaluate(() => ({
    lines: ["prefix", "infix", "postfix"].map((name) => {
      const line = document.getElementById(`notation-${name}`);
      return getComputedStyle(line).display !== "none" && line.textContent !== "";
    }),
    controls: getComputedStyle(document.getElementById("walk-controls")).display,
    faded: [...document.querySelectorAll(".pending")].map((token) => getComputedStyle(token).opacity),
  }));
  assert.deepEqual(printed.lines, [true, true, true]);
  assert.equal(printed.controls, "none");
  assert.ok(printed.faded.length > 0 && printed.faded.every((opacity) => opacity === "1"));
});
