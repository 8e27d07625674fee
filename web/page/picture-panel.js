// The picture: the core's SVG document of the tree, shown in the page and
// linked with the views by its nodes' data-node. The page only draws it;
// the core places every node and says where each key goes from it.
import { drawPicture } from "./picture-drawing.js";

// Where each node's box lies, by its index.
function placesOf(container) {
  return new Map([...container.querySelectorAll("[data-node] rect")].map((rect) =>
    [rect.parentElement.dataset.node, [Number(rect.getAttribute("x")), Number(rect.getAttribute("y"))]]));
}

// Shows the document in the container; with moving, each node that
// stands elsewhere than before glides there. The document is the core's
// own, whose one text from outside, the title, the core has escaped; taken
// in as markup it is built in half the time an XML parse and an import
// take, and only the elements that changed are taken in again.
export function fillPicture(container, svg, moving) {
  const before = moving ? placesOf(container) : new Map();
  drawPicture(container, svg);
  sizeForZoom(container);
  if (!moving) {
    return;
  }
  for (const [node, [x, y]] of placesOf(container)) {
    const was = before.get(node);
    if (was !== undefined && (was[0] !== x || was[1] !== y)) {
      container.querySelector(`[data-node="${node}"]`).animate(
        [{ transform: `translate(${was[0] - x}px, ${was[1] - y}px)` }, { transform: "none" }],
        { duration: 200, easing: "ease-out" });
    }
  }
}

// The picture's own size for the page's styles, which draw it at the
// zoom chosen: CSS zoom on an SVG is measured and laid out differently from
// one engine to the next, a width and height alike in all.
function sizeForZoom(container) {
  const drawn = container.querySelector("svg");
  for (const side of ["width", "height"]) {
    container.style.setProperty(`--picture-${side}`, drawn?.getAttribute(side) ?? "0");
  }
}

// Gives node k the class, and only it; none for 0.
export function markNode(container, node, className) {
  for (const marked of container.querySelectorAll(`.${className}`)) {
    marked.classList.remove(className);
  }
  container.querySelector(`[data-node="${node}"]`)?.classList.add(className);
}

// A click on a node, or a key from the node chosen, chooses a node; where
// a key goes from each node, the core has said. state gives the picture
// shown and the line chosen, nodeOfLine(view, line) its node, and
// choose(node) takes the node chosen.
export function listenToPicture(container, state, nodeOfLine, choose) {
  container.addEventListener("click", (event) => {
    const node = event.target.closest?.("[data-node]");
    if (node !== null && node !== undefined) {
      choose(Number(node.dataset.node));
    }
  });
  container.addEventListener("keydown", (event) => {
    const to = event.altKey || event.metaKey || event.ctrlKey ? 0
      : state.picture.keys[event.key]?.[nodeOfLine(state.chosen.view, state.chosen.line)] ?? 0;
    if (to !== 0) {
      event.preventDefault();
      choose(to);
    }
  });
}
