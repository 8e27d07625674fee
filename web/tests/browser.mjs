// Debian's Chromium, headless, driven by puppeteer-core, and the page
// opened from disk.
import { pathToFileURL } from "node:url";
import puppeteer from "puppeteer-core";

export const pagePath = process.env.EXPRTREE_PAGE ?? new URL("../../build-web/exprtree.html", import.meta.url).pathname;
export const pageUrl = pathToFileURL(pagePath).href;

// Without the background-networking flags Chromium reaches for Google's
// hosts at every start.
export function launch({ env = process.env } = {}) {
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
export async function open(browser, { url = pageUrl, colorScheme = "light", width = 1024 } = {}) {
  const page = await browser.newPage();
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
  await page.emulateMediaFeatures([{ name: "prefers-color-scheme", value: colorScheme }]);
  await page.setViewport({ width, height: 800 });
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
