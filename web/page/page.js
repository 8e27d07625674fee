// The page: the box, 変換, the stepper, the two views and the picture, on
// the core compiled to WebAssembly. This module keeps the page's state,
// owns the box, the views and the message, and wires the events; what the
// box and the views do depends on the mode the page is in, plain or
// stepping, each a module of its own. Practice, the address, the language,
// the guide, the tools' buttons and the picture are modules of their own
// too, each owning its part of the page and handed what it asks of this
// one.
import { keepingAddress } from "./address.js";
import { bindCore } from "./binding.js";
import { writeGrammar, writeLimits } from "./guide.js";
import { listenToLanguageSwitch, writeLanguage } from "./language.js";
import { readLink, wellFormed, Zooms } from "./link.js";
import { listenToZoom, showEmbedded, showZoom } from "./look.js";
import { marksOf } from "./marks.js";
import { notationPanel } from "./notation-panel.js";
import { fillPicture, listenToPicture, markNode } from "./picture-panel.js";
import { plain } from "./plain.js";
import { newSetNumber, practicePanel } from "./practice-panel.js";
import { stepping } from "./stepper-panel.js";
import { listenToTools, say } from "./tool-buttons.js";
import { fillView, followBoxScroll, linesOf, markLine, writeChanged } from "./views.js";
import { DefaultLanguage, languageOf, Words } from "./words.js";

const element = (id) => document.getElementById(id);
const message = element("message");
const limitNote = element("limit-note");
const explanation = element("message-explanation");
const pictureDescription = element("picture-description");

// What the page is showing: its language and words, the core once it is
// ready, the latest conversion's answer, the line chosen in the views (in
// the numbering of the view it was chosen in, -1 for none), the mode, and
// the step the stepper showed when it was last closed.
const initialLink = readLink(location.hash);
const initialLanguage = languageOf(initialLink.language);
const state = {
  language: initialLanguage,
  // Framed in another page, as the link opened says, for as long as it is
  // open; and the zoom of the views and the picture, in per cent.
  embed: initialLink.embed === true,
  zoom: initialLink.zoom ?? Zooms[0],
  words: Words[initialLanguage],
  core: null,
  shown: null,
  chosen: { view: "listing", line: -1 },
  mode: null,
  lastStep: 0,
  // The picture shown: the core's SVG document, how many nodes it draws,
  // its root, where each key goes from each node, and each node's line.
  picture: { svg: "", nodes: 0, root: 0, keys: {}, lines: { listing: [-1], tree: [-1] } },
  // As the core says, for each line of each view: the node it stands for,
  // and the line of the other view linked with it.
  lines: { nodes: { listing: [], tree: [] }, linked: { listing: [], tree: [] } },
};

// What the modes work on.
const page = {
  state,
  box: element("expression"),
  mirror: element("mirror"),
  lineStatus: element("line-status"),
  views: { listing: element("listing"), tree: element("tree") },
  picture: element("picture"),
  stepper: {
    open: element("step-open"),
    controls: element("step-controls"),
    first: element("step-first"),
    back: element("step-back"),
    next: element("step-next"),
    last: element("step-last"),
    unit: element("step-unit"),
    said: element("step-said"),
    calls: element("step-calls"),
    slider: element("step-slider"),
    count: element("step-count"),
    play: element("step-play"),
    speed: element("step-speed"),
    sentence: element("step-sentence"),
    stack: {
      box: element("step-stack-box"),
      rows: element("step-stack-rows"),
      depths: element("step-stack-depths"),
      list: element("step-stack"),
    },
    detail: element("step-detail"),
  },
  // The box converted, or recorded step by step; the answer becomes the
  // conversion shown.
  convertBox: () => showAnswer(convertText(page.box.value, true)),
  recordBox: () => showAnswer(state.core.steps(page.box.value, wellFormed(page.box.value))),
  openStepper,
  fillViews,
  keepAddress: (change) => address.keep(change),
  describeLine,
  nodeOfLine,
};
const { box, mirror, views } = page;
state.mode = plain(page);
const practice = practicePanel(page);
const notations = notationPanel(page, chooseNode);
const address = keepingAddress({ box, state, practice, notations, say, showLanguage, showStepper, showZoom: zoomTo });

function zoomTo(zoom) {
  state.zoom = zoom;
  showZoom(zoom);
}

// A practice question's text in the box, the stepper open at the step that
// decides it.
function openStepper(text, step) {
  box.value = text;
  switchMode(stepping(page, step));
  address.keep({ addEntry: true });
  page.stepper.next.focus();
}

// The stepper open at a step, or closed for null, and the box's text shown.
function showStepper(step) {
  if (step !== null) {
    switchMode(stepping(page, step));
  } else if (state.mode.name !== "plain") {
    switchMode(plain(page));
  } else {
    run();
  }
}

// A conversion the page shows, or one asked of it from outside, which
// leaves the walk over the table shown as it was.
function convertText(text, shown = false) {
  return state.core.convert(String(text), wellFormed(String(text)), shown);
}

// Both views and, where given, the picture: the core's SVG document, its
// nodes gliding to new places where moving. shown holds the views' lines,
// and with the picture what each line stands for. Views filled anew hold
// no chosen line: the choice, and what was said of it, go with the lines
// it was made on.
function fillViews(shown, moving = false) {
  state.chosen = { view: "listing", line: -1 };
  page.lineStatus.textContent = "";
  fillView(views.listing, shown.listing);
  fillView(views.tree, shown.tree);
  if (shown.picture !== undefined) {
    state.picture = shown.picture;
    state.lines = { nodes: shown.lines, linked: shown.linked };
    fillPicture(page.picture, shown.picture.svg, moving);
    describePicture();
    notations.fill(shown.notations);
  }
}

// The node a line of the view named stands for, 0 for none.
function nodeOfLine(name, line) {
  return state.lines.nodes[name][line] ?? 0;
}

// The line chosen, as the view named shows it; -1 for none.
function chosenLineIn(name) {
  const { view, line } = state.chosen;
  return view === name || line < 0 ? line : state.lines.linked[view][line] ?? -1;
}

// A move of the stepper mostly leaves the picture as it was.
function describePicture() {
  writeChanged(pictureDescription, state.picture.said[state.language]);
}

// What a screen reader is told of the chosen line: the line as the view
// shows it, and the part of the text its node stands for.
function describeLine(name, line) {
  const { words, shown } = state;
  const said = [words.lineSaid(words.views[name], line + 1, linesOf(views[name])[line].trim())];
  const span = marksOf(shown.record, shown.invalidUnits, nodeOfLine(name, line)).find((mark) => mark.kind === "span");
  if (span !== undefined) {
    said.push(words.spanSaid(span.first, span.last, box.value.slice(span.first - 1, span.last)));
  }
  return said.join(words.joinSaid);
}

// A line of one view, the line linked with it in the other, and their
// node in the picture.
function chooseLine(line, from) {
  state.chosen = { view: from, line };
  for (const [name, view] of Object.entries(views)) {
    markLine([view], chosenLineIn(name), "current");
  }
  markNode(page.picture, nodeOfLine(from, line), "current");
  notations.markNode(nodeOfLine(from, line));
  state.mode.chooseLine(line, from);
}

// A node of the picture or of the notations, by its line in the listing.
function chooseNode(node) {
  chooseLine(state.picture.lines.listing[node], "listing");
}

function run() {
  state.mode.show();
}

function switchMode(mode) {
  state.mode.leave();
  state.mode = mode;
  mode.enter();
  run();
}

// The status line of a conversion's answer, and the page's own words on
// it: what could have stood at an invalid character, which the box then
// says it holds, or the limit a run-time error passed.
function showAnswer(answer) {
  state.shown = answer;
  message.textContent = answer.status;
  explainAnswer();
  return answer;
}

function explainAnswer() {
  const { outcome } = state.shown;
  const invalid = outcome.kind === "invalid";
  const said = state.shown.said[state.language];
  limitNote.textContent = said.limit;
  explanation.textContent = said.explanation.join(" ");
  explanation.lang = state.language;
  if (invalid) {
    box.setAttribute("aria-invalid", "true");
  } else {
    box.removeAttribute("aria-invalid");
  }
}

// Writes the page's own words in a language: the fixed texts, and those
// the page wrote itself, again.
function showLanguage(asked) {
  writeLanguage(state, asked);
  say("");
  if (state.core !== null) {
    writeLimits(state.core.limits, state.language);
  }
  if (state.shown !== null) {
    explainAnswer();
    describePicture();
    page.lineStatus.textContent = "";
    notations.showLanguage();
  }
  state.mode.showLanguage();
  practice.showLanguage();
}

function viewKey(event, name) {
  const view = views[name];
  const count = view.querySelectorAll(".line").length;
  if (count === 0) {
    return;
  }
  const lineHeight = view.querySelector(".line").getBoundingClientRect().height || 16;
  // The view grows with its lines: a page is what the window shows of it.
  const shownLines = Math.max(1, Math.floor(Math.min(view.clientHeight, window.innerHeight) / lineHeight) - 1);
  const currentLine = chosenLineIn(name);
  const from = currentLine < 0 ? 0 : currentLine;
  const moves = {
    ArrowDown: from + (currentLine < 0 ? 0 : 1),
    ArrowUp: from - 1,
    PageDown: from + shownLines,
    PageUp: from - shownLines,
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
  element("panel").addEventListener("submit", (event) => {
    event.preventDefault();
    run();
    address.keep();
  });
  // An input method's text counts once it is composed. What the tools
  // said belongs to the text before.
  box.addEventListener("input", (event) => {
    say("");
    if (!event.isComposing) {
      run();
      address.keep();
    }
  });
  for (const example of document.querySelectorAll("[data-example]")) {
    example.addEventListener("click", () => {
      box.value = example.dataset.example;
      say("");
      run();
      address.keep({ addEntry: true });
    });
  }
  box.addEventListener("compositionend", () => {
    run();
    address.keep();
  });
  for (const name of ["scroll", "select", "keyup", "pointerup"]) {
    box.addEventListener(name, () => followBoxScroll(box, mirror));
  }
  address.listen();
  for (const [name, view] of Object.entries(views)) {
    view.addEventListener("click", (event) => {
      const line = event.target.closest?.(".line");
      if (line !== null && line !== undefined && getSelection().isCollapsed) {
        chooseLine(Number(line.dataset.line), name);
      }
    });
    view.addEventListener("keydown", (event) => viewKey(event, name));
  }
  listenToPicture(page.picture, state, nodeOfLine, chooseNode);
  notations.listen();
  listenToTools(state, views);
  page.stepper.open.addEventListener("click", () => {
    switchMode(state.mode.name === "plain" ? stepping(page, state.lastStep) : plain(page));
    address.keep({ addEntry: true });
  });
  element("practice-new").addEventListener("click", () => {
    practice.start(newSetNumber());
    address.keep({ addEntry: true });
  });
  listenToLanguageSwitch(() => {
    showLanguage(state.words.switchTo.language);
    address.keep();
  });
  listenToZoom((zoom) => {
    zoomTo(zoom);
    address.keep();
  });
}

// Where the browser has no WebAssembly or refuses to compile it, the page
// says so instead of doing nothing, and takes away the default text's
// conversion it was made with, which no edit would follow.
function cannotStart(error) {
  for (const written of document.querySelectorAll("[data-first-view]")) {
    written.replaceChildren();
  }
  if (initialLink.text !== null) {
    box.value = initialLink.text;
  }
  message.textContent = state.words.cannotStart;
  message.lang = state.language;
  for (const control of document.querySelectorAll("button")) {
    control.disabled = true;
  }
  throw error;
}

// A link in English shows the page in English before the core is ready;
// one framed, or zoomed, as it asks.
if (state.language !== DefaultLanguage) {
  showLanguage(state.language);
}
if (state.embed) {
  showEmbedded(initialLink.step !== null);
}
zoomTo(state.zoom);

// The core's code, gzipped in the page, unpacked and compiled without a
// request, which the page's policy would refuse.
async function compiledCore() {
  const packed = Uint8Array.from(atob(document.getElementById("core-code").textContent), (c) => c.charCodeAt(0));
  const unpacked = new Blob([packed]).stream().pipeThrough(new DecompressionStream("gzip"));
  return WebAssembly.compile(await new Response(unpacked).arrayBuffer());
}

// The core started: its code unpacked, compiled and instantiated.
const startCore = () =>
  compiledCore().then((code) =>
    createExprtreeModule({
      instantiateWasm(imports, receive) {
        WebAssembly.instantiate(code, imports).then((instance) => receive(instance, code), cannotStart);
        return {};
      },
    }),
  );

const ready = startCore()
  .then((module) => {
    state.core = bindCore(module);
    writeGrammar(state.core.limits);
    writeLimits(state.core.limits, state.language);
    connect();
    address.show();
  }, cannotStart)
  // What the page was opened at is shown now, or cannot be.
  .finally(() => document.documentElement.classList.remove("link-opening"));

// For tests, embedders and the page benchmark: startCore starts another
// core as the page started its own, convert gives the
// companion's JSON record with the views' lines, steps the companion's
// steps (recorded anew, as an edit in the stepper records them), narration
// what the stepper says of a text so recorded, in a language, pictureOf
// the core's SVG document of a text's picture, and fillViews refills both
// views, and the picture where given, with what was made beforehand.
window.exprtree = {
  ready,
  startCore,
  convert: (text) => {
    const answer = convertText(text);
    return { ...answer.record, listing: answer.listing, tree: answer.tree };
  },
  steps: (text) => state.core.steps(String(text), wellFormed(String(text))).record.steps,
  narration: (text, language) => {
    state.core.steps(String(text), wellFormed(String(text)));
    return state.core.narration(language);
  },
  pictureOf: (text) => convertText(text).picture.svg,
  fillViews: (listing, tree, picture) => {
    fillViews({ listing, tree });
    if (picture !== undefined) {
      fillPicture(page.picture, picture, false);
    }
  },
};
