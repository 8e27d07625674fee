// Takes the page's pictures for the README: node screenshot.mjs PAGE FOLDER
// writes screenshot-web-light.png, -dark.png and -narrow.png there.
import { join } from "node:path";
import { pathToFileURL } from "node:url";
import { launch } from "./tests/browser.mjs";

const [pagePath, folder] = process.argv.slice(2);
const link = (text, rest = "") => `${pathToFileURL(pagePath).href}#e=${encodeURIComponent(text)}${rest}`;

// Each picture: its name, the window, the colour scheme, the link opened
// and what is done there before it is taken.
const Pictures = [
  ["light", 1000, 720, "light", link("12+3^5^(-1/2)*(67-8+912)"), (page) => page.click('#tree [data-line="11"]')],
  ["dark", 1000, 720, "dark", link("1+2*(3-x)", "&s=62&l=en"), async () => {}],
  ["narrow", 360, 760, "light", link("2^3^2"), async () => {}],
];

const browser = await launch();
try {
  for (const [name, width, height, scheme, url, prepare] of Pictures) {
    const page = await browser.newPage();
    await page.setViewport({ width, height });
    await page.emulateMediaFeatures([{ name: "prefers-color-scheme", value: scheme }]);
    await page.goto(url);
    await page.evaluate(() => window.exprtree.ready);
    await prepare(page);
    await page.screenshot({ path: join(folder, `screenshot-web-${name}.png`) });
  }
} finally {
  await browser.close();
}
