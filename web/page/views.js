// The views and the box's marks on the page. Text reaches them only as
// text (textContent and text nodes), never as markup.
import { sameLines } from "./same-lines.js";

// The lines each view was last given, copied, since a caller from outside
// may change its own list and give it again.
const filledLines = new WeakMap();

// A view holds one element per line and "\n" between them, so that its
// text is exactly its lines joined by "\n". Given the lines it holds, as
// most of the stepper's moves give it, a view keeps its elements, only
// without the marks the page put on them, as made anew.
export function fillView(view, lines) {
  const before = filledLines.get(view);
  filledLines.set(view, [...lines]);
  if (before !== undefined && sameLines(before, lines)) {
    for (const marked of view.querySelectorAll(".line:not([class='line'])")) {
      marked.className = "line";
    }
    return;
  }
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

// An element's text, replaced only where it differs: a status written
// again unchanged is said again, and a text rewritten is laid out again.
export function writeChanged(element, text) {
  if (element.textContent !== text) {
    element.textContent = text;
  }
}

// A view's lines, as its text holds them.
export function linesOf(view) {
  return view.textContent.split("\n");
}

// Gives line k of each view the class, and only it; none for -1. The line
// is brought into view in the views named by scrolled, all by default.
export function markLine(views, line, className, scrolled = views) {
  for (const view of views) {
    for (const element of view.querySelectorAll(`.${className}`)) {
      element.classList.remove(className);
    }
    const element = view.querySelector(`[data-line="${line}"]`);
    if (element !== null) {
      element.classList.add(className);
      if (scrolled.includes(view)) {
        element.scrollIntoView({ block: "nearest", inline: "nearest" });
      }
    }
  }
}

// The box's text in its mirror, which lies under it, with the marks drawn;
// the box scrolls to show the mark of the kind followed. A mark past the
// last character is the end of the text.
export function paintMarks(box, mirror, marks, followed) {
  const text = box.value;
  const content = document.createDocumentFragment();
  let at = 0;
  let shownMark = null;
  for (const { first, last, kind } of [...marks].sort((a, b) => a.first - b.first)) {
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
      bringIntoBox(box, shownMark);
    }
    followBoxScroll(box, mirror);
  });
}

// Scrolls the box so that a mark of the mirror, which lies where its
// characters lie in the box, is in the visible part.
function bringIntoBox(box, mark) {
  const left = mark.offsetLeft;
  const right = left + mark.offsetWidth;
  const visible = box.clientWidth;
  if (left < box.scrollLeft || right > box.scrollLeft + visible) {
    box.scrollLeft = Math.max(0, left - visible / 3);
  }
}

export function followBoxScroll(box, mirror) {
  mirror.scrollLeft = box.scrollLeft;
}
