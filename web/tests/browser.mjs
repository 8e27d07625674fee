// The page opened from disk in one of three engines from Debian, chosen by
// EXPRTREE_ENGINE: Chromium (the default) and Firefox ESR, headless and
// driven by puppeteer-core, over CDP and WebDriver BiDi; WebKitGTK through
// WebKitWebDriver (webkit.mjs).
import { readdirSync } from "node:fs";
import { pathToFileURL } from "node:url";
import puppeteer from "puppeteer-core";
import { launchWebKit } from "./webkit.mjs";

export const pagePath = process.env.EXPRTREE_PAGE ?? new URL("../../build-web/exprtree.html", import.meta.url).pathname;
export const pageUrl = pathToFileURL(pagePath).href;

export const engine = process.env.EXPRTREE_ENGINE ?? "chromium";
if (!["chromium", "firefox", "webkit"].includes(engine)) {
  throw new Error(`EXPRTREE_ENGINE is ${engine}, not chromium, firefox or webkit`);
}

// The options of a test that needs Chromium for what it asks of the
// browser, which the other engines' drivers cannot ask: skipped there,
// saying why.
export function chromiumOnly(why) {
  return { skip: engine === "chromium" ? false : `needs Chromium: ${why}` };
}

// The same for what classic WebDriver alone cannot do.
export function notInWebKit(why) {
  return { skip: engine === "webkit" ? `not in WebKit: ${why}` : false };
}

// Selects the whole of the box, from where the user would type over it.
export function selectBox(page) {
  return page.$eval("#expression", (box) => {
    box.focus();
    box.select();
  });
}

export function launch({ env = process.env } = {}) {
  if (engine === "firefox") {
    return puppeteer.launch({
      browser: "firefox",
      executablePath: process.env.FIREFOX ?? "/usr/bin/firefox-esr",
      headless: true,
      env,
    });
  }
  if (engine === "webkit") {
    return launchWebKit({ env });
  }
  // Without the background-networking flags Chromium reaches for Google's
  // hosts at every start.
  return puppeteer.launch({
    executablePath: process.env.CHROMIUM ?? "/usr/bin/chromium",
    headless: true,
    env,
    args: [
      "--no-sandbox",
      "--disable-gpu",
      "--disable-quic",
      "--no-first-run",
      "--disable-background-networking",
      "--disable-component-update",
      "--disable-sync",
      "--disable-dev-shm-usage",
    ],
  });
}

// A fresh page at url, with every console error, page error and CSP
// violation it reports gathered in problems, and every request in requests.
export async function open(browser, { url = pageUrl, colorScheme = "light", width = 1024, height = 800 } = {}) {
  if (engine !== "chromium" && colorScheme !== "light") {
    throw new Error(`${engine} is driven in the light scheme only: choosing one needs CDP`);
  }
  const page = await browser.newPage();
  if (engine === "webkit") {
    await page.setViewport({ width, height });
    await page.goto(url);
    await page.waitForFunction(() => window.exprtree !== undefined);
    await page.evaluate(() => window.exprtree.ready);
    return { page, problems: page.problems, requests: [] };
  }
  const problems = [];
  const requests = [];
  page.on("console", (entry) => {
    if (entry.type() === "error" || entry.type() === "warning") {
      problems.push(`console ${entry.type()}: ${entry.text()}`);
    }
  });
  page.on("pageerror", (error) => problems.push(`page error: ${error.message}`));
  page.on("dialog", async (dialog) => {
    problems.push(`dialog: ${dialog.message()}`);
    await dialog.dismiss();
  });
  page.on("request", (request) => requests.push(request.url()));
  await page.evaluateOnNewDocument(() => {
    document.addEventListener("securitypolicyviolation", (event) => {
      console.error(`CSP violation: ${event.violatedDirective} ${event.blockedURI}`);
    });
  });
  if (engine === "chromium") {
    await page.emulateMediaFeatures([{ name: "prefers-color-scheme", value: colorScheme }]);
  }
  await page.setViewport({ width, height });
  await page.goto(url);
  await page.evaluate(() => window.exprtree.ready);
  return { page, problems, requests };
}

// What the page copies goes to a list instead of the clipboard, which a
// headless browser may not have.
export function catchCopies(page) {
  return page.evaluate(() => {
    window.copied = [];
    navigator.clipboard.writeText = async (text) => {
      window.copied.push(text);
    };
  });
}

export function copiesOf(page) {
  return page.evaluate(() => window.copied);
}

// The page's intervals held to a clock of the test's own: each runs only
// as passTime moves that clock on, so that how far play has gone after a
// time is the same however fast the browser runs. Ids start at 1, as the
// browser's do, for the page keeps 0 for none.
export function holdIntervals(page) {
  return page.evaluate(() => {
    const intervals = new Map();
    let now = 0;
    let last = 0;
    window.setInterval = (run, delay) => {
      intervals.set(++last, { run, delay, due: now + delay });
      return last;
    };
    window.clearInterval = (id) => intervals.delete(id);
    window.passTime = (time) => {
      const until = now + time;
      for (;;) {
        const next = [...intervals.values()].reduce((soonest, interval) =>
          soonest === undefined || interval.due < soonest.due ? interval : soonest, undefined);
        if (next === undefined || next.due > until) {
          break;
        }
        now = next.due;
        next.due += next.delay;
        next.run();
      }
      now = until;
    };
  });
}

export function passTime(page, time) {
  return page.evaluate((t) => window.passTime(t), time);
}

// The files downloaded into folder once count of them are whole (Chromium
// writes one as *.crdownload until it is), or what is there after half a
// minute.
export async function downloaded(folder, count) {
  const until = Date.now() + 30000;
  for (;;) {
    const files = readdirSync(folder).filter((file) => !file.endsWith(".crdownload"));
    if (files.length >= count || Date.now() > until) {
      return files;
    }
    await new Promise((resolve) => setTimeout(resolve, 50));
  }
}

// Runs fn in the page's first frame, whose origin may be another: through
// puppeteer's frame, or WebDriver's switch to it and back.
export async function inFrame(page, fn, ...args) {
  if (engine !== "webkit") {
    const [frame] = page.mainFrame().childFrames();
    if (frame === undefined) {
      throw new Error("the page has no frame yet");
    }
    return frame.evaluate(fn, ...args);
  }
  await page.session.switchTo().frame(0);
  try {
    return await page.evaluate(fn, ...args);
  } finally {
    await page.session.switchTo().defaultContent();
  }
}
