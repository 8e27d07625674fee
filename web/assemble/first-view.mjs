// What the page shows of its default text once the core has converted it,
// made by the same core under Node.js when the page is assembled, so that
// the page's first frame shows it without waiting for the core to be
// unpacked and compiled. Prints a JSON object: for each element the page
// marks data-first-view, by its id, the markup it holds; and the picture's
// size, which the page's styles read.
//
//     node first-view.mjs MODULE.js MODULE.wasm TEXT
import { readFileSync } from "node:fs";
import vm from "node:vm";
import { bindCore } from "../page/binding.js";
import { escapeHtml } from "../page/embed.js";
import { DefaultLanguage, Words } from "../page/words.js";

const [modulePath, codePath, text] = process.argv.slice(2);

// The module is written for a browser; in a context of its own it finds
// none of Node's globals, and it is handed its code as the page hands it.
async function startCore() {
  const context = vm.createContext({ WebAssembly, TextDecoder, TextEncoder, console });
  vm.runInContext(`${readFileSync(modulePath, "utf8")}\nthis.createExprtreeModule = createExprtreeModule;`, context);
  const code = await WebAssembly.compile(readFileSync(codePath));
  return bindCore(await context.createExprtreeModule({
    instantiateWasm(imports, receive) {
      WebAssembly.instantiate(code, imports).then((instance) => receive(instance, code));
      return {};
    },
  }));
}

// A view's lines as the page fills a view: an element a line, "\n" between.
const viewMarkup = (lines) =>
  lines.map((line, index) => `<span class="line" data-line="${index}">${escapeHtml(line)}</span>`).join("\n");

const core = await startCore();
const answer = core.convert(text, text);
// What is written here is what an accepted text shows: an invalid one
// would show a message, its explanation and marks in the box as well.
if (answer.outcome.kind !== "accepted") {
  throw new Error(`the default text ${JSON.stringify(text)} does not convert: ${answer.status}`);
}
// A page opened without a link is in its default language, and its walk
// at no step shows only its count, the same in every order.
const language = DefaultLanguage;
const svg = answer.picture.svg.match(/^<svg [^>]*>/m)[0];
const size = (name) => Number(svg.match(new RegExp(` ${name}="([0-9.]+)"`))[1]);
process.stdout.write(JSON.stringify({
  markup: {
    mirror: escapeHtml(text),
    listing: viewMarkup(answer.listing),
    tree: viewMarkup(answer.tree),
    picture: answer.picture.svg,
    "picture-description": escapeHtml(answer.picture.said[language]),
    ...Object.fromEntries(["prefix", "infix", "postfix"].map((name) =>
      [`notation-${name}`, answer.notations[name].markup])),
    "walk-count": `0 / ${answer.notations.visits}`,
    "walk-said": escapeHtml(Words[language].walkIdle),
  },
  picture: { width: size("width"), height: size("height") },
}));
