// What the page's stepper says against the companion's --format=narration,
// sentence for sentence, in both languages.
import assert from "node:assert/strict";
import { spawnSync } from "node:child_process";
import { after, before, test } from "node:test";
import { chromiumOnly, launch, open, pageUrl } from "./browser.mjs";
import { generatedTexts } from "./companion.mjs";

const cli = process.env.EXPRTREE_CLI ?? new URL("../../build/cli/exprtree-cli", import.meta.url).pathname;

let browser;
let page;

before(async () => {
  browser = await launch();
  ({ page } = await open(browser));
});

after(() => browser?.close());

// The companion's lines for each text, without the text's own line: the
// numbered sentences and the lines under them, as many as the page says.
function companionLines(texts, language, counts) {
  const input = Buffer.concat(texts.flatMap((text) => [Buffer.from(text), Buffer.from("\n")]));
  const run = spawnSync(cli, ["--format=narration", `--lang=${language}`], { input, maxBuffer: 1 << 30 });
  const lines = run.stdout.toString("utf8").split("\n");
  let at = 0;
  return counts.map((count, i) => {
    at += i === 0 ? 1 : 2;
    const block = lines.slice(at, at + count);
    at += count;
    return block;
  });
}

// The page's lines for a narration, laid out as the companion lays them.
function pageLines(told) {
  const width = String(told.sentences.length).length;
  const indent = " ".repeat(width + 1);
  return told.sentences.flatMap((sentence, index) => {
    const k = index + 1;
    const besides = [...(k === told.message ? told.explanation : []), ...(k === told.sentences.length ? [told.ending] : [])];
    return [`${String(k).padStart(width)} ${sentence}`, ...besides.map((line) => indent + line)];
  });
}

const Texts = [
  ...generatedTexts(1000, 5),
  ...generatedTexts(300, 6, "25"),
  ...generatedTexts(500, 7, "typed"),
  ...["1+\u3000", "1\u0001", "--1", "\uff11", " ".repeat(254) + "x", "12 +3", "(1) x", "\u{1F600}",
    "(".repeat(127) + "1", "1+".repeat(101) + "1"].map((text) => new TextEncoder().encode(text)),
];

for (const language of ["ja", "en"]) {
  test(`the stepper says what the companion says, in ${language}`, chromiumOnly("one engine holds the core's words"), async () => {
    const strings = Texts.map((text) => new TextDecoder().decode(text));
    const said = await page.evaluate((all, lang) => all.map((text) => window.exprtree.narration(text, lang)), strings, language);
    const mine = said.map(pageLines);
    const theirs = companionLines(Texts, language, mine.map((lines) => lines.length));
    mine.forEach((lines, i) => assert.deepEqual(lines, theirs[i], JSON.stringify(strings[i])));
  });
}

// Walked step by step from a link, the stepper shows each sentence and
// what it says besides, as the companion writes them.
for (const [language, text] of [["ja", "1+"], ["en", "x"], ["en", "--1"]]) {
  test(`the stepper walked through ${JSON.stringify(text)} in ${language} shows the companion's lines`, async () => {
    const run = spawnSync(cli, ["--format=narration", `--lang=${language}`, "--", text]);
    const lines = run.stdout.toString("utf8").split("\n").slice(1, -1);
    const walked = await open(browser, { url: `${pageUrl}#e=${encodeURIComponent(text)}&s=0&l=${language}` });
    const shown = await walked.page.evaluate(() => {
      const seen = [];
      const count = Number(document.getElementById("step-slider").max);
      const width = String(count).length;
      for (let k = 1; k <= count; ++k) {
        document.getElementById("step-next").click();
        seen.push(`${String(k).padStart(width)} ${document.getElementById("step-sentence").textContent}`);
        for (const line of document.getElementById("step-detail").children) {
          seen.push(" ".repeat(width + 1) + line.textContent);
        }
      }
      return seen;
    });
    assert.deepEqual(shown, lines);
  });
}
