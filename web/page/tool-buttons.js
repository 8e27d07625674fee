// The tools' buttons: a view copied or saved, the picture saved as SVG or
// PNG and the link copied, each saying in the tools' status line what
// happened.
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

// state gives the words and the picture shown; views the two views.
export function listenToTools(state, views) {
  document.getElementById("copy-link").addEventListener("click", async () => {
    const { words } = state;
    const copied = await copyToClipboard(location.href);
    say(copied ? words.copied(words.theLink) : words.notCopied(words.theLink));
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
      const { words } = state;
      const copied = await copyToClipboard(linesOf(views[name]).join("\n"));
      say(copied ? words.copied(words.views[name]) : words.notCopied(words.views[name]));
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
