// Takes the page's picture for the README: node screenshot.mjs PAGE PNG
import { pathToFileURL } from "node:url";
import { launch } from "./tests/browser.mjs";

const [pagePath, output] = process.argv.slice(2);
const browser = await launch();
try {
  const page = await browser.newPage();
  await page.setViewport({ width: 1000, height: 640 });
  await page.goto(`${pathToFileURL(pagePath).href}#e=${encodeURIComponent("12+3^5^(-1/2)*(67-8+912)")}`);
  await page.evaluate(() => window.exprtree.ready);
  await page.click('#tree [data-line="11"]');
  await page.screenshot({ path: output });
} finally {
  await browser.close();
}
