// The page: the box, 変換 and the two views, on the core compiled to
// WebAssembly. Text reaches the page only as text (textContent and text
// nodes), never as markup.

const box = document.getElementById("expression");
const mirror = document.getElementById("mirror");
const message = document.getElementById("message");
const toolStatus = document.getElementById("tool-status");
const lineStatus = document.getElementById("line-status");
const views = {
  listing: document.getElementById("listing"),
  tree: document.getElementById("tree"),
};
const fileNames = { listing: "exprtree-listing.txt", tree: "exprtree-tree.txt" };
const viewNames = { listing: "内部表現", tree: "木構造" };
const FragmentKey = "#e=";

let core = null;
// The latest conversion, and the line chosen in the views, or -1.
let shown = null;
let currentLine = -1;

// The core reads at most 256 bytes of a text, which the first 257 UTF-16
// units always cover, even where a character is cut in two there.
const DecisiveUnits = 257;

function wellFormed(text) {
  return typeof text.toWellFormed === "function" ? text.toWellFormed() : text;
}

// The companion's JSON record for text, with both views' lines. However
// long the text, the core is handed only what can decide its conversion,
// and the record carries the text itself.
function convert(text) {
  const whole = String(text);
  const bytes = new TextEncoder().encode(whole.slice(0, DecisiveUnits));
  const pointer = core._malloc(Math.max(bytes.length, 1));
  try {
    core.HEAPU8.set(bytes, pointer);
    const answer = JSON.parse(core.UTF8ToString(core._exprtree_convert(pointer, bytes.length)));
    return { ...answer.record, text: wellFormed(whole), listing: answer.listing, tree: answer.tree };
  } finally {
    core._free(pointer);
  }
}

// A view holds one element per line and "\n" between them, so that its
// text is exactly its lines joined by "\n".
function fillView(view, lines) {
  const content = document.createDocumentFragment();
  lines.forEach((line, index) => {
    if (index > 0) {
      content.append("\n");
    }
    const element = document.createElement("span");
    element.className = "line";
    element.dataset.line = String(index);
    element.textContent = line;
    content.append(element);
  });
  view.replaceChildren(content);
}

function fillViews(listing, tree) {
  fillView(views.listing, listing);
  fillView(views.tree, tree);
}

// The box's text with some of its characters marked; positions are the
// 1-based byte positions of the core, which equal the string's positions up
// to the first character the grammar does not take. A mark past the last
// character is the end of the text, which the grammar did not allow there.
// The box scrolls to show the mark of the kind followed.
function markBox(marks, followed) {
  const text = box.value;
  const content = document.createDocumentFragment();
  let at = 0;
  let shownMark = null;
  for (const { first, last, kind } of marks.sort((a, b) => a.first - b.first)) {
    if (first - 1 < at) {
      continue;
    }
    content.append(text.slice(at, first - 1));
    const mark = document.createElement("mark");
    mark.className = kind;
    mark.textContent = text.slice(first - 1, last);
    if (first > text.length) {
      mark.classList.add("end");
    }
    content.append(mark);
    if (kind === followed) {
      shownMark = mark;
    }
    at = last;
  }
  content.append(text.slice(at));
  mirror.replaceChildren(content);
  // Reading the box's scroll position lays the page out: not in the middle
  // of a conversion, but once it is drawn.
  requestAnimationFrame(() => {
    if (shownMark !== null) {
      bringIntoBox(shownMark);
    }
    followBoxScroll();
  });
}

// Scrolls the box so that a mark of the mirror, which lies where its
// characters lie in the box, is in the visible part.
function bringIntoBox(mark) {
  const left = mark.offsetLeft;
  const right = left + mark.offsetWidth;
  const visible = box.clientWidth;
  if (left < box.scrollLeft || right > box.scrollLeft + visible) {
    box.scrollLeft = Math.max(0, left - visible / 3);
  }
}

function followBoxScroll() {
  mirror.scrollLeft = box.scrollLeft;
}

function marksOf(result, line) {
  const marks = [];
  if (result.position !== null) {
    const wide = box.value.codePointAt(result.position - 1) > 0xffff;
    marks.push({ first: result.position, last: result.position + (wide ? 1 : 0), kind: "invalid" });
  }
  const node = line === 0 ? result.root : line;
  if (line >= 0 && node > 0 && node <= result.nodes.length) {
    const [first, last] = result.nodes[node - 1].span;
    marks.push({ first, last, kind: "span" });
  }
  return marks;
}

// What a screen reader is told of the chosen line: the line as the view
// shows it, and the part of the text its node stands for.
function describeLine(name, line) {
  const said = [`${viewNames[name]}の${line + 1}行目「${linesOf(name)[line].trim()}」`];
  const span = marksOf(shown, line).find((mark) => mark.kind === "span");
  if (span !== undefined) {
    said.push(`数式の${span.first}文字目から${span.last}文字目「${box.value.slice(span.first - 1, span.last)}」`);
  }
  return said.join("、");
}

// Line k of the listing and line k of the tree describe the same node: the
// root line and the title, then one node each.
function chooseLine(line, from) {
  currentLine = line;
  for (const view of Object.values(views)) {
    for (const element of view.querySelectorAll(".current")) {
      element.classList.remove("current");
    }
    const element = view.querySelector(`[data-line="${line}"]`);
    if (element !== null) {
      element.classList.add("current");
      element.scrollIntoView({ block: "nearest", inline: "nearest" });
    }
  }
  markBox(marksOf(shown, line), "span");
  lineStatus.textContent = describeLine(from, line);
}

function run() {
  shown = convert(box.value);
  currentLine = -1;
  lineStatus.textContent = "";
  fillViews(shown.listing, shown.tree);
  message.textContent = shown.message ?? (shown.error !== null ? `${shown.error}.` : "");
  markBox(marksOf(shown, -1), "invalid");
}

// The address follows the box once the views are shown: changing it takes
// as long as a conversion.
let addressUpdate = 0;

function keepAddress() {
  clearTimeout(addressUpdate);
  addressUpdate = setTimeout(writeAddress, 0);
}

// Browsers refuse or cut addresses of megabytes; a text longer than any
// expression the conversion can read whole still converts, but gets no
// link.
const MaxLinkLength = 1 << 16;

function writeAddress() {
  const fragment = FragmentKey + encodeURIComponent(wellFormed(box.value));
  if (fragment.length > MaxLinkLength) {
    history.replaceState(null, "", location.pathname + location.search);
    say("数式が長すぎるため、アドレスには書けません");
    return;
  }
  history.replaceState(null, "", fragment);
}

// The text of a "#e=" fragment. Percent escapes are taken as UTF-8 bytes
// and anything that is not UTF-8 becomes U+FFFD, as in the companion, so
// that no link fails to open.
function textOfFragment(fragment) {
  const bytes = [];
  const encoder = new TextEncoder();
  for (let i = 0; i < fragment.length; ) {
    if (fragment[i] === "%" && /^[0-9a-fA-F]{2}$/.test(fragment.slice(i + 1, i + 3))) {
      bytes.push(parseInt(fragment.slice(i + 1, i + 3), 16));
      i += 3;
    } else {
      const ch = String.fromCodePoint(fragment.codePointAt(i));
      bytes.push(...encoder.encode(ch));
      i += ch.length;
    }
  }
  return new TextDecoder().decode(new Uint8Array(bytes));
}

function openFragment() {
  if (location.hash.startsWith(FragmentKey)) {
    box.value = textOfFragment(location.hash.slice(FragmentKey.length));
  }
}

function linesOf(name) {
  return name === "listing" ? shown.listing : shown.tree;
}

function say(text) {
  toolStatus.textContent = text;
}

// Whether the view's text reached the clipboard.
async function copyToClipboard(text, view) {
  try {
    await navigator.clipboard.writeText(text);
    return true;
  } catch {
    // Pages opened from disk may have no clipboard API: copy the selection.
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

async function copyView(name) {
  const what = viewNames[name];
  const copied = await copyToClipboard(linesOf(name).join("\n"), views[name]);
  say(copied ? `${what}をコピーしました` : `${what}をコピーできませんでした`);
}

function saveView(name) {
  const lines = linesOf(name);
  const text = lines.map((line) => `${line}\n`).join("");
  const link = document.createElement("a");
  link.href = URL.createObjectURL(new Blob([text], { type: "text/plain;charset=utf-8" }));
  link.download = fileNames[name];
  link.click();
  setTimeout(() => URL.revokeObjectURL(link.href), 0);
  // The browser decides where the file goes, or asks; the page only
  // knows that it handed the file over.
  say(`${fileNames[name]} のダウンロードを始めました`);
}

function viewKey(event, name) {
  const view = views[name];
  const count = view.querySelectorAll(".line").length;
  if (count === 0) {
    return;
  }
  const lineHeight = view.querySelector(".line").getBoundingClientRect().height || 16;
  const page = Math.max(1, Math.floor(view.clientHeight / lineHeight) - 1);
  const from = currentLine < 0 ? 0 : currentLine;
  const moves = {
    ArrowDown: from + (currentLine < 0 ? 0 : 1),
    ArrowUp: from - 1,
    PageDown: from + page,
    PageUp: from - page,
    Home: 0,
    End: count - 1,
  };
  if (!(event.key in moves) || event.altKey || event.metaKey) {
    return;
  }
  event.preventDefault();
  chooseLine(Math.min(count - 1, Math.max(0, moves[event.key])), name);
}

function connect() {
  document.getElementById("panel").addEventListener("submit", (event) => {
    event.preventDefault();
    run();
  });
  // An input method's text counts once it is composed.
  box.addEventListener("input", (event) => {
    if (!event.isComposing) {
      run();
      keepAddress();
    }
  });
  box.addEventListener("compositionend", () => {
    run();
    keepAddress();
  });
  for (const name of ["scroll", "select", "keyup", "pointerup"]) {
    box.addEventListener(name, followBoxScroll);
  }
  window.addEventListener("hashchange", () => {
    openFragment();
    run();
  });
  for (const [name, view] of Object.entries(views)) {
    view.addEventListener("click", (event) => {
      const line = event.target.closest?.(".line");
      if (line !== null && line !== undefined && getSelection().isCollapsed) {
        chooseLine(Number(line.dataset.line), name);
      }
    });
    view.addEventListener("keydown", (event) => viewKey(event, name));
  }
  for (const button of document.querySelectorAll("[data-copy]")) {
    button.addEventListener("click", () => copyView(button.dataset.copy));
  }
  for (const button of document.querySelectorAll("[data-save]")) {
    button.addEventListener("click", () => saveView(button.dataset.save));
  }
}

// Where the browser has no WebAssembly or refuses to compile it, the page
// says so instead of doing nothing.
function cannotStart(error) {
  message.textContent =
    "このブラウザーでは変換できません。WebAssembly を使えないか、許可されていないためです。" +
    "WebAssembly を使える最新のブラウザーで開いてください。";
  for (const control of document.querySelectorAll("button")) {
    control.disabled = true;
  }
  throw error;
}

// Compiled at once from the page's own bytes, the module comes back ready.
const ready = Promise.resolve()
  .then(() => createExprtreeModule())
  .then((module) => {
    core = module;
    connect();
    openFragment();
    run();
  }, cannotStart);

// For tests, embedders and the page benchmark; fillViews refills both views
// with lines made beforehand.
window.exprtree = { ready, convert, fillViews };
