// Draws the core's SVG document of the picture into the page, making anew
// only the elements whose markup changed. The core writes one element a
// line, each link, missing place and node on its own; an edit changes a
// few of them, and reading the markup of every node again on each key is
// most of what drawing the picture costs.

// The document's lines of the elements that are made and kept one by one,
// and the group of the drawing each belongs to.
const keyedLines = [
  ["<line data-edge=", "links"],
  ["<g data-missing=", "links"],
  ["<g data-node=", "nodes"],
];
const pictureGroupOf = (line) => keyedLines.find(([start]) => line.startsWith(start))?.[1];

// What each container was last given: the document's lines and the element
// made of each line drawn one by one.
const drawnPictures = new WeakMap();

// The lines of a document that are drawn as they stand, which an edit
// leaves alone, apart from the root's size and the title.
const pictureFrameOf = (lines) => lines.filter((line, at) => at > 2 && pictureGroupOf(line) === undefined).join("\n");

export function drawPicture(container, svg) {
  const lines = svg.split("\n");
  const before = drawnPictures.get(container);
  if (before === undefined || pictureFrameOf(before.lines) !== pictureFrameOf(lines)) {
    container.innerHTML = svg;
    rememberPicture(container, lines);
    return;
  }
  const root = container.querySelector("svg");
  // Lines 1 and 2 are the root's tag and the title; the lines that are new
  // are read in one go, inside the new root's tag.
  const fresh = lines.filter((line, at) => (at === 2 && line !== before.lines[2]) ||
    (pictureGroupOf(line) !== undefined && !before.elements.has(line)));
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
  const elements = new Map();
  const wanted = { links: [], nodes: [] };
  for (const line of lines) {
    const group = pictureGroupOf(line);
    if (group !== undefined) {
      const element = before.elements.get(line) ?? madeElements.get(line);
      elements.set(line, element);
      wanted[group].push(element);
    }
  }
  for (const [line, element] of before.elements) {
    if (!elements.has(line)) {
      element.nextSibling.remove();
      element.remove();
    }
  }
  const groups = root.querySelectorAll(":scope > g");
  arrangeGroup(groups[0], wanted.links);
  arrangeGroup(groups[1], wanted.nodes);
  // What the page marked on the elements kept belongs to the picture before.
  for (const element of elements.values()) {
    element.removeAttribute("class");
  }
  drawnPictures.set(container, { lines, elements });
}

function rememberPicture(container, lines) {
  const elements = new Map();
  const root = container.querySelector("svg");
  const all = root === null ? [] : [...root.querySelectorAll(":scope > g > *")];
  let at = 0;
  for (const line of lines) {
    if (pictureGroupOf(line) !== undefined) {
      elements.set(line, all[at++]);
    }
  }
  drawnPictures.set(container, { lines, elements });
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
