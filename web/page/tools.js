// Copying a view to the clipboard and saving it as a file: the browser's
// edges, each saying what happened.

// Whether the text reached the clipboard. Pages opened from disk may have
// no clipboard API; then the view's own text is selected and copied.
export async function copyToClipboard(text, view) {
  try {
    await navigator.clipboard.writeText(text);
    return true;
  } catch {
    const range = document.createRange();
    range.selectNodeContents(view);
    getSelection().removeAllRanges();
    getSelection().addRange(range);
    try {
      return document.execCommand("copy");
    } catch {
      return false;
    }
  }
}

// Hands the lines to the browser as a download. The browser decides where
// the file goes, or asks; the page only knows that it handed it over.
export function download(lines, fileName) {
  const text = lines.map((line) => `${line}\n`).join("");
  const link = document.createElement("a");
  link.href = URL.createObjectURL(new Blob([text], { type: "text/plain;charset=utf-8" }));
  link.download = fileName;
  link.click();
  setTimeout(() => URL.revokeObjectURL(link.href), 0);
}
