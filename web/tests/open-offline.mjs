// Opens a copy of the page as it was laid down, by a package or a ZIP, from
// its file in a browser (EXPRTREE_ENGINE, Chromium by default) and holds
// the views it shows of its default text against the views expected, one
// file each; the page may ask for nothing but itself.
//
//     node web/tests/open-offline.mjs PAGE LISTING TREE
import assert from "node:assert/strict";
import { readFileSync } from "node:fs";
import { pathToFileURL } from "node:url";
import { engine, launch, open } from "./browser.mjs";

const [path, listingFile, treeFile] = process.argv.slice(2);
const expectedOf = (file) => readFileSync(file, "utf8").replace(/\n$/, "");
const url = pathToFileURL(path).href;
const browser = await launch();
try {
  const { page, problems, requests } = await open(browser, { url });
  const shown = await page.evaluate(() => ({
    message: document.getElementById("message").textContent,
    listing: document.getElementById("listing").textContent,
    tree: document.getElementById("tree").textContent,
  }));
  assert.deepEqual(shown, { message: "", listing: expectedOf(listingFile), tree: expectedOf(treeFile) });
  assert.deepEqual(problems, []);
  assert.deepEqual(requests.filter((request) => request !== url && !/^(data|blob):/.test(request)), []);
} finally {
  await browser.close();
}
console.log(`${path} converts its default text in ${engine}, asking for nothing but itself`);
