// Draws the core's SVG document of the picture into the page, reading
// markup only for the elements whose markup changed. The core writes one
// element a line, each link, missing place and node on its own; an edit
// changes a few of them, or moves them, and reading the markup of every
// node again on each key is most of what drawing the picture costs. What
// is drawn is always the document as a fresh read of it would be.
import { sameLines } from "./same-lines.js";

// The document's lines of the elements that are made and kept one by one,
// and the group of the drawing each belongs to.
const keyedLines = [
  ["<line data-edge=", "links"],
  ["<g data-missing=", "links"],
  ["<g data-node=", "nodes"],
];
const pictureGroupOf = (line) => keyedLines.find(([start]) => line.startsWith(start))?.[1];

// What each container was last given: the document's lines, and for each
// element drawn one by one, by its key (its tag and first attribute, such
// as <g data-node="3"), the line it was made of and the element.
const drawnPictures = new WeakMap();
const pictureKeyOf = (line) => line.slice(0, line.indexOf('"', line.indexOf('"') + 1) + 1);

// The lines of a document that are drawn as they stand, which an edit
// leaves alone, apart from the root's size and the title.
const pictureFrameOf = (lines) => lines.filter((line, at) => at > 2 && pictureGroupOf(line) === undefined).join("\n");

export function drawPicture(container, svg) {
  const lines = svg.split("\n");
  const before = drawnPictures.get(container);
  // The document drawn, as most of the stepper's moves give it, is kept
  // but for what the page marked on it.
  if (before !== undefined && sameLines(before.lines, lines)) {
    for (const { element } of before.elements.values()) {
      element.removeAttribute("class");
    }
    return;
  }
  if (before === undefined || pictureFrameOf(before.lines) !== pictureFrameOf(lines)) {
    container.innerHTML = svg;
    rememberPicture(container, lines);
    return;
  }
  const root = container.querySelector("svg");
  const elements = new Map();
  const wanted = { links: [], nodes: [] };
  // An element kept is given the new line's values where only they
  // changed; the lines left are read in one go, inside the new root's tag,
  // with the title where it changed.
  const fresh = lines[2] === before.lines[2] ? [] : [lines[2]];
  for (const line of lines) {
    const group = pictureGroupOf(line);
    if (group !== undefined) {
      const key = pictureKeyOf(line);
      const kept = before.elements.get(key);
      const element = kept !== undefined && (kept.line === line || revalue(kept.element, kept.line, line)) ? kept.element : null;
      if (element === null) {
        fresh.push(line);
      }
      elements.set(key, { line, element });
      wanted[group].push(key);
    }
  }
  const made = document.createElement("div");
  made.innerHTML = `${lines[1]}${fresh.join("\n")}</svg>`;
  const madeRoot = made.firstElementChild;
  const madeElements = new Map(fresh.map((line, at) => [line, madeRoot.children[at]]));
  if (lines[1] !== before.lines[1]) {
    for (const { name, value } of madeRoot.attributes) {
      root.setAttribute(name, value);
    }
  }
  if (lines[2] !== before.lines[2]) {
    root.querySelector(":scope > title").replaceWith(madeElements.get(lines[2]));
  }
  for (const drawn of elements.values()) {
    if (drawn.element === null) {
      drawn.element = madeElements.get(drawn.line);
    } else {
      // What the page marked on an element kept belongs to the picture
      // before.
      drawn.element.removeAttribute("class");
    }
  }
  for (const [key, { element }] of before.elements) {
    if (elements.get(key)?.element !== element) {
      element.nextSibling.remove();
      element.remove();
    }
  }
  const groups = root.querySelectorAll(":scope > g");
  arrangeGroup(groups[0], wanted.links.map((key) => elements.get(key).element));
  arrangeGroup(groups[1], wanted.nodes.map((key) => elements.get(key).element));
  drawnPictures.set(container, { lines, elements });
}

function rememberPicture(container, lines) {
  const elements = new Map();
  const root = container.querySelector("svg");
  const all = root === null ? [] : [...root.querySelectorAll(":scope > g > *")];
  let at = 0;
  for (const line of lines) {
    if (pictureGroupOf(line) !== undefined) {
      elements.set(pictureKeyOf(line), { line, element: all[at++] });
    }
  }
  drawnPictures.set(container, { lines, elements });
}

// The values of a line: its attributes' and its texts', in the order the
// markup holds them; and the markup around them.
const pictureValuePattern = /"([^"]*)"|>([^<]+)</g;
const pictureShapeOf = (line) => line.replace(pictureValuePattern, (_, value) => (value === undefined ? "><" : '""'));

// Gives an element made of one line the values of another of the same
// markup around them: a node moved or relabelled, a link moved. Where the
// markup differs, or a value would need unescaping, the element is made
// anew instead.
function revalue(element, line, next) {
  if (next.includes("&") || pictureShapeOf(line) !== pictureShapeOf(next)) {
    return false;
  }
  const values = [...next.matchAll(pictureValuePattern)];
  const places = [];
  for (const part of [element, ...element.querySelectorAll("*")]) {
    for (const { name } of part.attributes) {
      if (part === element && name === "class") {
        continue;
      }
      places.push((value) => part.getAttribute(name) !== value && part.setAttribute(name, value));
    }
    if (part.childElementCount === 0 && part.firstChild !== null) {
      places.push((value) => part.textContent !== value && (part.textContent = value));
    }
  }
  if (places.length !== values.length) {
    return false;
  }
  values.forEach(([, attribute, text], at) => places[at](attribute ?? text));
  return true;
}

// Puts the elements in the group in their order, each followed by the line
// break that follows it in the document; those already in place stay.
function arrangeGroup(group, elements) {
  let next = group.firstElementChild;
  for (const element of elements) {
    if (element === next) {
      next = next.nextElementSibling;
      continue;
    }
    const lineBreak = element.parentNode === group ? element.nextSibling : document.createTextNode("\n");
    group.insertBefore(element, next);
    group.insertBefore(lineBreak, next);
  }
}
