// The page: the box, 変換, the stepper and the two views, on the core
// compiled to WebAssembly. This module alone owns the page's elements and
// events; the others are handed what they work on.
import { bindCore } from "./binding.js";
import { linkOf, readLink, wellFormed } from "./link.js";
import { marksOf, stepMarks } from "./marks.js";
import { explainMessage, Grammar, lineWritten, replay, scannerAt, sentenceOf, stackAt } from "./stepper.js";
import { copyToClipboard, download } from "./tools.js";
import { fillView, followBoxScroll, markLine, paintMarks } from "./views.js";
import { DefaultLanguage, FixedEnglish, languageOf, Words } from "./words.js";

const element = (id) => document.getElementById(id);
const box = element("expression");
const mirror = element("mirror");
const message = element("message");
const toolStatus = element("tool-status");
const limitNote = element("limit-note");
const lineStatus = element("line-status");
const views = { listing: element("listing"), tree: element("tree") };
const fileNames = { listing: "exprtree-listing.txt", tree: "exprtree-tree.txt" };
const languageSwitch = element("language");
const stepper = {
  open: element("step-open"),
  controls: element("step-controls"),
  slider: element("step-slider"),
  count: element("step-count"),
  play: element("step-play"),
  speed: element("step-speed"),
  sentence: element("step-sentence"),
  stack: element("step-stack"),
  detail: element("step-detail"),
};

// The grammar as the stepper's call stack quotes it.
element("grammar").textContent = Object.values(Grammar).join("\n");

// The fixed texts as the HTML writes them, in Japanese, by their names.
const fixedJapanese = Object.fromEntries([
  ...[...document.querySelectorAll("[data-text]")].map((fixed) => [fixed.dataset.text, fixed.textContent]),
  ...[...document.querySelectorAll("[data-label]")].map((fixed) => [fixed.dataset.label, fixed.getAttribute("aria-label")]),
]);

// The page's own words; the views and messages stay the core's.
let language = languageOf(readLink(location.hash).language);
let words = Words[language];

let core = null;
// The latest conversion and the line chosen in the views, or -1; while the
// stepper is open, the steps of the text and the step shown.
let shown = null;
let currentLine = -1;
let stepping = null;
let playing = 0;

function convert(text) {
  return core.convert(String(text), wellFormed(String(text)));
}

function fillViews(listing, tree) {
  fillView(views.listing, listing);
  fillView(views.tree, tree);
}

function say(text) {
  toolStatus.textContent = text;
}

// What a screen reader is told of the chosen line: the line as the view
// shows it, and the part of the text its node stands for.
function describeLine(name, line) {
  const said = [words.lineSaid(words.views[name], line + 1, linesOf(name)[line].trim())];
  const span = marksOf(shown.record, shown.invalidUnits, line).find((mark) => mark.kind === "span");
  if (span !== undefined) {
    said.push(words.spanSaid(span.first, span.last, box.value.slice(span.first - 1, span.last)));
  }
  return said.join(words.joinSaid);
}

// Line k of the listing and line k of the tree describe the same node: the
// root line and the title, then one node each.
function chooseLine(line, from) {
  currentLine = line;
  markLine(Object.values(views), line, "current");
  if (stepping === null) {
    paintMarks(box, mirror, marksOf(shown.record, shown.invalidUnits, line), "span");
    lineStatus.textContent = describeLine(from, line);
  }
}

function linesOf(name) {
  return name === "listing" ? views.listing.textContent.split("\n") : views.tree.textContent.split("\n");
}

// While the stepper is open, its recording is the conversion shown.
function run() {
  currentLine = -1;
  lineStatus.textContent = "";
  if (stepping !== null) {
    record(stepping.at);
    return;
  }
  show(convert(box.value));
  fillViews(shown.listing, shown.tree);
  paintMarks(box, mirror, marksOf(shown.record, shown.invalidUnits, -1), "invalid");
}

// The status line and the limit sentence of a conversion's answer.
function show(answer) {
  shown = answer;
  message.textContent = answer.status;
  limitNote.textContent = limitReached(answer.record.error);
}

// Which limit a run-time error means, in a sentence for the learner.
function limitReached(error) {
  if (error === "範囲チェックエラー") {
    return words.tooManyNodes;
  }
  if (error === "整数のオーバーフロー") {
    return words.pastALimit;
  }
  return "";
}

// Writes the page's own words in a language: the fixed texts, and those
// the page wrote itself, again.
function showLanguage(asked) {
  language = languageOf(asked);
  words = Words[language];
  const texts = language === DefaultLanguage ? fixedJapanese : FixedEnglish;
  for (const fixed of document.querySelectorAll("[data-text]")) {
    fixed.textContent = texts[fixed.dataset.text];
  }
  for (const fixed of document.querySelectorAll("[data-label]")) {
    fixed.setAttribute("aria-label", texts[fixed.dataset.label]);
  }
  document.documentElement.lang = language;
  languageSwitch.textContent = words.switchTo.name;
  languageSwitch.lang = words.switchTo.language;
  stepper.open.textContent = stepping === null ? words.openSteps : words.closeSteps;
  stepper.play.textContent = playing === 0 ? words.play : words.stop;
  say("");
  if (shown !== null) {
    limitNote.textContent = limitReached(shown.record.error);
    lineStatus.textContent = "";
  }
  if (stepping !== null) {
    showStep(stepping.at);
  }
}

// The address follows the box once the views are shown: changing it takes
// as long as a conversion.
let addressUpdate = 0;

function keepAddress() {
  clearTimeout(addressUpdate);
  addressUpdate = setTimeout(writeAddress, 0);
}

function writeAddress() {
  const link = linkOf(box.value, stepping === null ? null : stepping.at, language);
  if (link === null) {
    history.replaceState(null, "", location.pathname + location.search);
    say(words.linkTooLong);
    return;
  }
  history.replaceState(null, "", link);
}

// The stepper: the steps of the box's text, shown from step at on.
function record(at) {
  show(core.steps(box.value, wellFormed(box.value)));
  const { steps } = shown.record;
  stepping = { steps, at: Math.max(0, Math.min(at, steps.length)) };
  stepper.slider.max = String(steps.length);
  showStep(stepping.at);
}

function showStep(k) {
  const { steps } = stepping;
  stepping.at = Math.max(0, Math.min(k, steps.length));
  const at = stepping.at;
  stepper.slider.value = String(at);
  stepper.count.textContent = `${at} / ${steps.length}`;
  const table = replay(steps, at);
  const drawn = core.viewsOf(table);
  fillViews(drawn.listing, drawn.tree);
  const step = steps[at - 1];
  markLine(Object.values(views), lineWritten(step), "written");
  const { position, message: invalid } = scannerAt(steps, at);
  paintMarks(box, mirror, stepMarks(position, invalid !== null), invalid !== null ? "invalid" : "scanner");
  const stack = stackAt(steps, at);
  showStack(stack);
  stepper.sentence.textContent = step === undefined ? words.nothingYet : sentenceOf(step, words);
  showDetail(step?.kind === "message" ? step : null, stack);
}

// The call stack, one item per active procedure, innermost last. A nest of
// parentheses holds hundreds: only the items past the part that stayed the
// same are made anew.
function showStack(stack) {
  const items = stepper.stack.children;
  let same = 0;
  while (same < stack.length && same < items.length && items[same].dataset.key === keyOf(stack[same]) &&
    items[same].lang === language) {
    ++same;
  }
  while (items.length > same) {
    items[items.length - 1].remove();
  }
  stepper.stack.append(...stack.slice(same).map((entry) => {
    const item = document.createElement("li");
    item.dataset.rule = entry.rule;
    item.dataset.key = keyOf(entry);
    item.lang = language;
    item.textContent = words.calledAt(entry.grammar, entry.position);
    return item;
  }));
}

function keyOf(entry) {
  return `${entry.rule}@${entry.position}`;
}

function showDetail(invalid, stack) {
  if (invalid === null) {
    stepper.detail.replaceChildren();
    return;
  }
  const character = [...box.value.slice(invalid.position - 1)][0] ?? "";
  const told = explainMessage(invalid, character, stack, words);
  stepper.detail.replaceChildren(...[told.character, told.hint, told.procedure, told.expected]
    .filter((line) => line !== "")
    .map((line) => {
      const paragraph = document.createElement("p");
      paragraph.textContent = line;
      return paragraph;
    }));
}

function moveTo(k) {
  showStep(k);
  keepAddress();
}

function stopPlaying() {
  clearInterval(playing);
  playing = 0;
  stepper.play.textContent = words.play;
}

function togglePlaying() {
  if (playing !== 0) {
    stopPlaying();
    return;
  }
  if (stepping.at === stepping.steps.length) {
    moveTo(0);
  }
  stepper.play.textContent = words.stop;
  playing = setInterval(() => {
    moveTo(stepping.at + 1);
    if (stepping.at === stepping.steps.length) {
      stopPlaying();
    }
  }, Number(stepper.speed.value));
}

function openStepper(at) {
  stepper.controls.hidden = false;
  stepper.open.textContent = words.closeSteps;
  stepper.open.setAttribute("aria-expanded", "true");
  record(at);
}

function closeStepper() {
  stopPlaying();
  stepping = null;
  stepper.controls.hidden = true;
  stepper.open.textContent = words.openSteps;
  stepper.open.setAttribute("aria-expanded", "false");
  run();
}

function stepperKey(event) {
  if (event.target === stepper.slider || event.target === stepper.speed) {
    return;
  }
  const moves = { ArrowLeft: stepping.at - 1, ArrowRight: stepping.at + 1, Home: 0, End: stepping.steps.length };
  if (!(event.key in moves) || event.altKey || event.metaKey || event.ctrlKey) {
    return;
  }
  event.preventDefault();
  stopPlaying();
  moveTo(moves[event.key]);
}

function openLink() {
  const { text, step, language: asked } = readLink(location.hash);
  if (text !== null) {
    box.value = text;
    if (languageOf(asked) !== language) {
      showLanguage(asked);
    }
  }
  return step;
}

// Shows what the address asks for: its text converted, or stepped at the
// step it names.
function showLink() {
  const step = openLink();
  if (step !== null) {
    openStepper(step);
  } else {
    run();
  }
}

function viewKey(event, name) {
  const view = views[name];
  const count = view.querySelectorAll(".line").length;
  if (count === 0) {
    return;
  }
  const lineHeight = view.querySelector(".line").getBoundingClientRect().height || 16;
  // The view grows with its lines: a page is what the window shows of it.
  const page = Math.max(1, Math.floor(Math.min(view.clientHeight, window.innerHeight) / lineHeight) - 1);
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
  element("panel").addEventListener("submit", (event) => {
    event.preventDefault();
    run();
    keepAddress();
  });
  // An input method's text counts once it is composed. What the tools
  // said belongs to the text before.
  box.addEventListener("input", (event) => {
    say("");
    if (!event.isComposing) {
      run();
      keepAddress();
    }
  });
  for (const example of document.querySelectorAll("[data-example]")) {
    example.addEventListener("click", () => {
      box.value = example.dataset.example;
      say("");
      run();
      keepAddress();
    });
  }
  element("copy-link").addEventListener("click", async () => {
    const copied = await copyToClipboard(location.href, element("copy-link"));
    say(copied ? words.copied(words.theLink) : words.notCopied(words.theLink));
  });
  box.addEventListener("compositionend", () => {
    run();
    keepAddress();
  });
  for (const name of ["scroll", "select", "keyup", "pointerup"]) {
    box.addEventListener(name, () => followBoxScroll(box, mirror));
  }
  window.addEventListener("hashchange", showLink);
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
    button.addEventListener("click", async () => {
      const name = button.dataset.copy;
      const copied = await copyToClipboard(linesOf(name).join("\n"), views[name]);
      say(copied ? words.copied(words.views[name]) : words.notCopied(words.views[name]));
    });
  }
  for (const button of document.querySelectorAll("[data-save]")) {
    button.addEventListener("click", () => {
      const name = button.dataset.save;
      download(linesOf(name), fileNames[name]);
      say(words.downloading(fileNames[name]));
    });
  }
  stepper.open.addEventListener("click", () => {
    if (stepping === null) {
      openStepper(0);
    } else {
      closeStepper();
    }
    keepAddress();
  });
  const moves = {
    "step-first": () => 0,
    "step-back": () => stepping.at - 1,
    "step-next": () => stepping.at + 1,
    "step-last": () => stepping.steps.length,
  };
  for (const [id, target] of Object.entries(moves)) {
    element(id).addEventListener("click", () => {
      stopPlaying();
      moveTo(target());
    });
  }
  stepper.slider.addEventListener("input", () => {
    stopPlaying();
    moveTo(Number(stepper.slider.value));
  });
  stepper.play.addEventListener("click", togglePlaying);
  languageSwitch.addEventListener("click", () => {
    showLanguage(words.switchTo.language);
    keepAddress();
  });
  stepper.controls.addEventListener("keydown", stepperKey);
}

// Where the browser has no WebAssembly or refuses to compile it, the page
// says so instead of doing nothing.
function cannotStart(error) {
  message.textContent = words.cannotStart;
  message.lang = language;
  for (const control of document.querySelectorAll("button")) {
    control.disabled = true;
  }
  throw error;
}

// A link in English shows the page in English before the core is ready.
if (language !== DefaultLanguage) {
  showLanguage(language);
}

// Compiled at once from the page's own bytes, the module comes back ready.
const ready = Promise.resolve()
  .then(() => createExprtreeModule())
  .then((module) => {
    core = bindCore(module);
    connect();
    showLink();
  }, cannotStart);

// For tests, embedders and the page benchmark: convert gives the
// companion's JSON record with the views' lines, steps the companion's
// steps, and fillViews refills both views with lines made beforehand.
window.exprtree = {
  ready,
  convert: (text) => {
    const answer = convert(text);
    return { ...answer.record, listing: answer.listing, tree: answer.tree };
  },
  steps: (text) => core.steps(String(text), wellFormed(String(text))).record.steps,
  fillViews,
};
