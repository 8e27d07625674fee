// The code that frames the page in another one: an iframe of the page at a
// link, with a title and a height. Pure: no DOM.

const Escapes = { "&": "&amp;", "<": "&lt;", ">": "&gt;", '"': "&quot;", "'": "&#39;" };

export function escapeHtml(text) {
  return String(text).replace(/[&<>"']/g, (ch) => Escapes[ch]);
}

// Where the frame finds the page. A page opened from a file is framed by
// its file's name, so that the code works in a page beside a copy of it, as
// on a course's site; one from a server, by its whole address.
export function frameAddressOf({ protocol, href }, hash) {
  const page = href.replace(/#.*$/, "");
  return (protocol === "file:" ? page.slice(page.lastIndexOf("/") + 1) : page) + hash;
}

export function embedCodeOf(address, title, height) {
  return `<iframe src="${escapeHtml(address)}" title="${escapeHtml(title)}" height="${Math.ceil(height)}" ` +
    `style="width: 100%; border: 0"></iframe>`;
}
