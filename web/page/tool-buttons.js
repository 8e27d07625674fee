// The tools' buttons: a view copied or saved, the picture saved as SVG or
// PNG, the link and the code that frames the page copied, each saying in
// the tools' status line what happened.
import { embedCodeOf, frameAddressOf } from "./embed.js";
import { linkOf } from "./link.js";
import { heightEmbedded } from "./look.js";
import { copyToClipboard, download, downloadBlob, pngOf } from "./tools.js";
import { linesOf } from "./views.js";

const toolStatus = document.getElementById("tool-status");
const fileNames = { listing: "exprtree-listing.txt", tree: "exprtree-tree.txt", svg: "exprtree-picture.svg",
  png: "exprtree-picture.png" };

// The tools' status line, where the address also says what it could not
// keep or read.
export function say(text) {
  toolStatus.textContent = text;
}

async function copyAndSay(state, text, what) {
  const copied = await copyToClipboard(text);
  say(copied ? state.words.copied(what) : state.words.notCopied(what));
}

// The frame shows what the page shows now, but for practice, as tall as
// it will be: the stepper comes with it where open.
// null when the text is too long for a link, which would frame the page
// with its default text instead.
function embedCodeNow(state) {
  const text = document.getElementById("expression").value;
  const step = state.mode.step();
  const hash = linkOf(text, step, state.language, null, { zoom: state.zoom, embed: true });
  return hash === null ? null
    : embedCodeOf(frameAddressOf(location, hash), `exprtree: ${text}`, heightEmbedded(step !== null));
}

// state gives the words, the mode, the zoom and the picture shown; views
// the two views.
export function listenToTools(state, views) {
  document.getElementById("copy-link").addEventListener("click", () =>
    copyAndSay(state, location.href, state.words.theLink));
  document.getElementById("copy-embed").addEventListener("click", () => {
    const code = embedCodeNow(state);
    if (code === null) {
      say(state.words.linkTooLong);
    } else {
      copyAndSay(state, code, state.words.theEmbedCode);
    }
  });
  for (const button of document.querySelectorAll("[data-picture]")) {
    button.addEventListener("click", async () => {
      const kind = button.dataset.picture;
      const { svg } = state.picture;
      const blob = kind === "svg" ? new Blob([svg], { type: "image/svg+xml" }) : await pngOf(svg, 2);
      downloadBlob(blob, fileNames[kind]);
      say(state.words.downloading(fileNames[kind]));
    });
  }
  for (const button of document.querySelectorAll("[data-copy]")) {
    button.addEventListener("click", async () => {
      const name = button.dataset.copy;
      await copyAndSay(state, linesOf(views[name]).join("\n"), state.words.views[name]);
    });
  }
  for (const button of document.querySelectorAll("[data-save]")) {
    button.addEventListener("click", () => {
      const name = button.dataset.save;
      download(linesOf(views[name]), fileNames[name]);
      say(state.words.downloading(fileNames[name]));
    });
  }
}
