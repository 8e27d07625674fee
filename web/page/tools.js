// Copying a view to the clipboard and saving it as a file: the browser's
// edges, each saying what happened.

// Whether the text reached the clipboard. Pages opened from disk may have
// no clipboard API; then the text itself is put in a hidden element of the
// page, selected and copied, and what the visitor had selected is selected
// again.
export async function copyToClipboard(text) {
  try {
    await navigator.clipboard.writeText(text);
    return true;
  } catch {
    return copyBySelection(text);
  }
}

function copyBySelection(text) {
  const selection = getSelection();
  const kept = [...Array(selection.rangeCount).keys()].map((index) => selection.getRangeAt(index));
  const holder = document.createElement("pre");
  holder.className = "copy-holder";
  holder.textContent = text;
  document.body.append(holder);
  const range = document.createRange();
  range.selectNodeContents(holder);
  selection.removeAllRanges();
  selection.addRange(range);
  try {
    return document.execCommand("copy");
  } catch {
    return false;
  } finally {
    holder.remove();
    selection.removeAllRanges();
    kept.forEach((each) => selection.addRange(each));
  }
}

// Hands the lines to the browser as a download. The browser decides where
// the file goes, or asks; the page only knows that it handed it over.
export function download(lines, fileName) {
  downloadBlob(new Blob([lines.map((line) => `${line}\n`).join("")], { type: "text/plain;charset=utf-8" }), fileName);
}

export function downloadBlob(blob, fileName) {
  const link = document.createElement("a");
  link.href = URL.createObjectURL(blob);
  link.download = fileName;
  link.click();
  setTimeout(() => URL.revokeObjectURL(link.href), 0);
}

// An SVG document drawn as PNG at scale times its size, for a slide.
export async function pngOf(svg, scale) {
  const url = URL.createObjectURL(new Blob([svg], { type: "image/svg+xml" }));
  try {
    const image = new Image();
    await new Promise((loaded, failed) => {
      image.onload = loaded;
      image.onerror = failed;
      image.src = url;
    });
    const canvas = document.createElement("canvas");
    canvas.width = image.width * scale;
    canvas.height = image.height * scale;
    const context = canvas.getContext("2d");
    context.scale(scale, scale);
    context.drawImage(image, 0, 0);
    return await new Promise((made) => canvas.toBlob(made, "image/png"));
  } finally {
    URL.revokeObjectURL(url);
  }
}
