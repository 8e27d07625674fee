// The page's layout at a desktop width, at 360 px and at 200 % zoom: the
// box takes its row, every control is large enough to hit, no focus ring is
// cut off, and the page scrolls, never a part of it.
import assert from "node:assert/strict";
import { after, before, test } from "node:test";
import { launch, open, pageUrl } from "./browser.mjs";

let browser;

before(async () => {
  browser = await launch();
});

after(() => browser?.close());

// A left chain of 50 operands, 99 nodes: the tree leans left, its deepest
// operand far right on the first line and its root near the last.
const LeftChain = Array.from({ length: 50 }, (_, i) => i + 1).join("-");

// 200 % zoom of a 1280 × 800 window lays the page out in 640 × 400 CSS px.
const Sizes = [
  ["a desktop window", 1024, 800, 24],
  ["a 360 px phone", 360, 740, 44],
  ["200 % zoom", 640, 400, 44],
];

async function openAt(width, height, text = LeftChain) {
  const { page, problems } = await open(browser, { url: `${pageUrl}#e=${encodeURIComponent(text)}`, width });
  await page.setViewport({ width, height });
  // The stepper's controls are controls too.
  await page.click("#step-open");
  await page.click("#step-last");
  return { page, problems };
}

// Every control a user can aim at: what Tab reaches, and the summary.
function controlSizes(page) {
  return page.evaluate(() => [...document.querySelectorAll("button, input, select, summary, [tabindex]")]
    .filter((control) => control.getClientRects().length > 0)
    .map((control) => {
      const box = control.getBoundingClientRect();
      return { control: control.id || control.dataset.example || control.textContent.slice(0, 20), width: box.width, height: box.height };
    }));
}

for (const [name, width, height, smallest] of Sizes) {
  test(`every control is at least ${smallest} px each way at ${name}`, async () => {
    const { page } = await openAt(width, height);
    const sizes = await controlSizes(page);
    assert.ok(sizes.length >= 20, `only ${sizes.length} controls found`);
    for (const size of sizes) {
      assert.ok(size.width >= smallest && size.height >= smallest, `${JSON.stringify(size)}`);
    }
  });

  test(`no focus ring is cut off at ${name}`, async () => {
    const { page } = await openAt(width, height);
    const cut = await page.evaluate(() => {
      const found = [];
      const focusable = [...document.querySelectorAll("button, input, select, summary, [tabindex]")]
        .filter((control) => control.getClientRects().length > 0);
      for (const control of focusable) {
        control.focus({ focusVisible: true });
        const style = getComputedStyle(control);
        const reach = parseFloat(style.outlineWidth) + parseFloat(style.outlineOffset);
        const box = control.getBoundingClientRect();
        const ring = {
          left: box.left + scrollX - reach, right: box.right + scrollX + reach,
          top: box.top + scrollY - reach, bottom: box.bottom + scrollY + reach,
        };
        const page = document.documentElement;
        if (ring.left < 0 || ring.top < 0 || ring.right > page.scrollWidth || ring.bottom > page.scrollHeight) {
          found.push(`${control.id || control.tagName}: past the page's edge`);
        }
        for (let parent = control.parentElement; parent !== null; parent = parent.parentElement) {
          const { overflowX, overflowY } = getComputedStyle(parent);
          if (overflowX === "visible" && overflowY === "visible") {
            continue;
          }
          const clip = parent.getBoundingClientRect();
          if (ring.left - scrollX < clip.left || ring.right - scrollX > clip.right ||
              ring.top - scrollY < clip.top || ring.bottom - scrollY > clip.bottom) {
            found.push(`${control.id || control.tagName}: cut by ${parent.id || parent.className || parent.tagName}`);
          }
        }
      }
      return found;
    });
    assert.deepEqual(cut, []);
  });

  test(`nothing but the page and a wide picture across scrolls at ${name}, the views growing with their lines`, async () => {
    const { page } = await openAt(width, height);
    const scrolling = await page.evaluate(() => [...document.querySelectorAll("body *")]
      .flatMap((element) => {
        const { overflowX, overflowY } = getComputedStyle(element);
        const scrolls = (overflow) => overflow === "auto" || overflow === "scroll";
        const name = element.id || element.className || element.tagName;
        return [
          ...(scrolls(overflowX) && element.scrollWidth > element.clientWidth ? [`${name} across`] : []),
          ...(scrolls(overflowY) && element.scrollHeight > element.clientHeight ? [`${name} down`] : []),
        ];
      }));
    // The left chain is wider than the pane: its picture scrolls in it
    // rather than widen the page or be cut.
    assert.deepEqual(scrolling.filter((scroll) => scroll !== "picture across"), []);
    const views = await page.$$eval(".view", (shown) => shown.map((view) =>
      [view.scrollWidth <= view.clientWidth, view.scrollHeight <= view.clientHeight]));
    assert.deepEqual(views, [[true, true], [true, true]]);
  });

  test(`a tree that leans left shows its root and its deepest operand at ${name}`, async () => {
    const { page } = await open(browser, { url: `${pageUrl}#e=${encodeURIComponent(LeftChain)}`, width });
    await page.setViewport({ width, height });
    const inView = await page.evaluate(() => {
      const tree = document.getElementById("tree");
      const lines = [...tree.querySelectorAll(".line")];
      const box = tree.getBoundingClientRect();
      // The ink of a line: the range of its text past the leading blanks.
      const ink = (line) => {
        const range = document.createRange();
        const start = line.textContent.search(/\S/);
        range.setStart(line.firstChild, start);
        range.setEnd(line.firstChild, line.textContent.length);
        return range.getBoundingClientRect();
      };
      const root = lines.find((line) => line.textContent.startsWith("   └"));
      return [lines[1], root].map((line) => {
        const drawn = ink(line);
        return drawn.left >= box.left && drawn.right <= box.right && drawn.top >= box.top && drawn.bottom <= box.bottom;
      });
    });
    assert.deepEqual(inView, [true, true]);
  });
}

test("the box takes the width its row leaves", async () => {
  for (const [width, height] of [[1024, 800], [360, 740]]) {
    const { page } = await openAt(width, height, "1+2");
    const row = await page.evaluate(() => {
      const panel = document.getElementById("panel");
      const style = getComputedStyle(panel);
      const inner = panel.getBoundingClientRect().right - parseFloat(style.paddingRight) - parseFloat(style.borderRightWidth);
      const box = document.getElementById("expression").getBoundingClientRect();
      const convert = document.getElementById("convert").getBoundingClientRect();
      const gap = parseFloat(style.columnGap);
      return { after: inner - convert.right, between: convert.left - box.right - gap };
    });
    assert.deepEqual([Math.abs(Math.round(row.after)), Math.abs(Math.round(row.between))], [0, 0], `${width} px: ${JSON.stringify(row)}`);
  }
});
