// The page draws its views and messages in its own faces, whatever the
// visitor's system has, and the tree's strokes join from line to line.
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { mkdtempSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { after, before, test } from "node:test";
import { chromiumOnly, launch, open, pageUrl } from "./browser.mjs";

// A system like most visitors' in what counts here: no BIZ UD face, but
// DejaVu, whose box characters are half-width, and a Japanese face of
// another name, which would draw any character the page's faces lack
// (BIZ UDGothic renamed, since no other Japanese face is installed).
function fontConfigWithoutBizUd() {
  const folder = mkdtempSync(join(tmpdir(), "exprtree-fonts-"));
  execFileSync("/usr/bin/python3", ["-c", `
import sys
from fontTools.ttLib import TTFont
face = TTFont(sys.argv[1])
for record in face["name"].names:
    if record.nameID in (1, 3, 4, 6, 16, 17):
        record.string = "Visitor Gothic"
face.save(sys.argv[2])
`, "/usr/share/fonts/truetype/bizud-gothic/BIZUDGothic-Regular.ttf", join(folder, "visitor-gothic.ttf")]);
  const file = join(folder, "fonts.conf");
  writeFileSync(file, `<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">
<fontconfig>
  <dir>/usr/share/fonts/truetype/dejavu</dir>
  <dir>${folder}</dir>
  <cachedir>${folder}/cache</cachedir>
</fontconfig>
`);
  return file;
}

let browser;
let plainBrowser;

before(async () => {
  browser = await launch({ env: { ...process.env, FONTCONFIG_FILE: fontConfigWithoutBizUd() } });
  plainBrowser = await launch();
});

after(async () => {
  await browser?.close();
  await plainBrowser?.close();
});

// A text for each kind of thing the views and messages can show.
const Texts = [
  ["the default text", "12+3^5^(-1/2)*(67-8+912)"],
  ["signs and every operator", "-(+1)/2*3^4-5"],
  ["an invalid character", "1+x"],
  ["the end of the text", "1+"],
  ["the node limit", "-".repeat(100) + "1"],
  ["the literal limit", "2147483647"],
];

// The faces Chromium drew an element's text with: CSS.getPlatformFontsForNode.
async function facesOf(page, session, selector) {
  const { root } = await session.send("DOM.getDocument");
  const { nodeId } = await session.send("DOM.querySelector", { nodeId: root.nodeId, selector });
  const { fonts } = await session.send("CSS.getPlatformFontsForNode", { nodeId });
  return fonts;
}

for (const [name, text] of Texts) {
  test(`${name}: the views and the message in the page's own faces`, chromiumOnly("the faces drawn, through CDP"), async () => {
    const { page } = await open(browser, { url: `${pageUrl}#e=${encodeURIComponent(text)}` });
    const session = await page.createCDPSession();
    await session.send("DOM.enable");
    await session.send("CSS.enable");
    for (const selector of ["#listing", "#tree", "#message"]) {
      const empty = await page.$eval(selector, (element) => element.textContent === "");
      if (empty) {
        continue;
      }
      const faces = await facesOf(page, session, selector);
      assert.ok(faces.length > 0, `${selector} drew nothing`);
      for (const face of faces) {
        assert.ok(face.isCustomFont, `${selector} drew ${face.glyphCount} glyphs in the system's ${face.familyName}`);
      }
    }
  });
}

// Every text the page draws itself, in either language: the headings, the
// caption and 変換 in Mincho, the buttons, the guide, the stepper's words,
// and a practice question with its verdict. The box is left out: it shows
// whatever is typed.
for (const language of ["ja", "en"]) {
  test(`every text of the page in its own faces, in ${language}`, chromiumOnly("the faces drawn, through CDP"), async () => {
    const { page } = await open(browser, { url: `${pageUrl}#e=${encodeURIComponent("1+x")}&s=999&p=7&l=${language}` });
    await page.waitForFunction(() => document.querySelector("#practice-question[data-kind]") !== null);
    await page.click("#practice [data-position], #practice [data-choice]");
    const session = await page.createCDPSession();
    await session.send("DOM.enable");
    await session.send("CSS.enable");
    const count = await page.evaluate(() => {
      const holders = [...document.querySelectorAll("main *:not(#expression):not(#mirror):not(#mirror *)")]
        .filter((element) => [...element.childNodes].some((node) => node.nodeType === Node.TEXT_NODE && node.textContent.trim() !== ""))
        .filter((element) => element.getClientRects().length > 0);
      holders.forEach((element) => element.setAttribute("data-face-check", ""));
      return holders.length;
    });
    assert.ok(count > 50, `only ${count} elements hold text`);
    const { root } = await session.send("DOM.getDocument", { depth: -1 });
    const { nodeIds } = await session.send("DOM.querySelectorAll", { nodeId: root.nodeId, selector: "[data-face-check]" });
    const fallbacks = [];
    for (const nodeId of nodeIds) {
      const { fonts } = await session.send("CSS.getPlatformFontsForNode", { nodeId });
      for (const face of fonts.filter((each) => !each.isCustomFont)) {
        const { outerHTML } = await session.send("DOM.getOuterHTML", { nodeId });
        fallbacks.push(`${outerHTML.slice(0, 80)}: ${face.glyphCount} glyphs in ${face.familyName}`);
      }
    }
    assert.deepEqual(fallbacks, []);
  });
}

// The longest run of ink straight down in a picture of a view, in pixels,
// read off a canvas in a page of its own. The view's border is left out.
async function longestVerticalInk(browserToUse, png) {
  const page = await browserToUse.newPage();
  try {
    return await page.evaluate(async (base64) => {
      const bytes = Uint8Array.from(atob(base64), (ch) => ch.charCodeAt(0));
      const image = await createImageBitmap(new Blob([bytes], { type: "image/png" }));
      const canvas = new OffscreenCanvas(image.width, image.height);
      const context = canvas.getContext("2d");
      context.drawImage(image, 0, 0);
      const { data, width, height } = context.getImageData(0, 0, image.width, image.height);
      // Ink is what stands apart from the background, which the view's
      // inner corner shows; a thin stroke is drawn in grey.
      const background = (2 * width + 2) * 4;
      const differs = (at) =>
        Math.abs(data[at] - data[background]) + Math.abs(data[at + 1] - data[background + 1]) +
        Math.abs(data[at + 2] - data[background + 2]);
      let longest = 0;
      for (let x = 2; x < width - 2; ++x) {
        let run = 0;
        for (let y = 2; y < height - 2; ++y) {
          const ink = differs((y * width + x) * 4) > 60;
          run = ink ? run + 1 : 0;
          longest = Math.max(longest, run);
        }
      }
      return longest;
    }, png.toString("base64"));
  } finally {
    await page.close();
  }
}

for (const [name, engine] of [["with BIZ UD installed", () => plainBrowser], ["without BIZ UD", () => browser]]) {
  test(`${name}, the tree's vertical strokes join across lines`, async () => {
    const text = "1+2+3+4+5+6+7+8+9";
    const { page } = await open(engine(), { url: `${pageUrl}#e=${encodeURIComponent(text)}` });
    const tree = await page.$("#tree");
    const lineHeight = await page.$eval("#tree .line", (line) => line.getBoundingClientRect().height);
    const png = Buffer.from(await tree.screenshot({ encoding: "binary" }));
    const longest = await longestVerticalInk(engine(), png);
    assert.ok(longest >= 2 * lineHeight, `the longest stroke is ${longest} px, lines are ${lineHeight} px`);
  });
}
