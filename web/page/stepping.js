// The page with the stepper open: the box's text as the steps the core
// recorded, shown from a step on, one at a time or playing. The views show
// the table as the steps up to there wrote it, which the core replays.
import { stepMarks } from "./marks.js";
import { explainMessage, lineWritten, scannerAt, sentenceOf, stackAt } from "./stepper.js";
import { markLine, paintMarks } from "./views.js";

export function stepping(page, from) {
  const { stepper } = page;
  // The controls' listeners, removed when the stepper closes.
  const listening = new AbortController();
  let steps = [];
  let at = from;
  let playing = 0;

  const words = () => page.state.words;

  function record() {
    steps = page.recordBox().record.steps;
    stepper.slider.max = String(steps.length);
    showStep(at);
  }

  function showStep(k) {
    at = Math.max(0, Math.min(k, steps.length));
    stepper.slider.value = String(at);
    stepper.count.textContent = `${at} / ${steps.length}`;
    const drawn = page.state.core.viewsAfter(at);
    page.fillViews(drawn.listing, drawn.tree);
    const step = steps[at - 1];
    markLine(Object.values(page.views), lineWritten(step), "written");
    const { position, message: invalid } = scannerAt(steps, at);
    paintMarks(page.box, page.mirror, stepMarks(position, invalid !== null), invalid !== null ? "invalid" : "scanner");
    const stack = stackAt(steps, at, page.state.core.limits.grammar);
    showStack(stack);
    stepper.sentence.textContent = step === undefined ? words().nothingYet : sentenceOf(step, words());
    showDetail(step?.kind === "message" ? step : null, stack);
  }

  // The call stack, one item per active procedure, innermost last. A nest
  // of parentheses holds hundreds: only the items past the part that
  // stayed the same are made anew.
  function showStack(stack) {
    const items = stepper.stack.children;
    const keyOf = (entry) => `${entry.rule}@${entry.position}`;
    let same = 0;
    while (same < stack.length && same < items.length && items[same].dataset.key === keyOf(stack[same]) &&
      items[same].lang === page.state.language) {
      ++same;
    }
    while (items.length > same) {
      items[items.length - 1].remove();
    }
    stepper.stack.append(...stack.slice(same).map((entry) => {
      const item = document.createElement("li");
      item.dataset.rule = entry.rule;
      item.dataset.key = keyOf(entry);
      item.lang = page.state.language;
      item.textContent = words().calledAt(entry.grammar, entry.position);
      return item;
    }));
  }

  function showDetail(invalid, stack) {
    if (invalid === null) {
      stepper.detail.replaceChildren();
      return;
    }
    const character = [...page.box.value.slice(invalid.position - 1)][0] ?? "";
    const told = explainMessage(invalid, character, stack, words());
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
    page.keepAddress();
  }

  function stopPlaying() {
    clearInterval(playing);
    playing = 0;
    stepper.play.textContent = words().play;
  }

  function togglePlaying() {
    if (playing !== 0) {
      stopPlaying();
      return;
    }
    if (at === steps.length) {
      moveTo(0);
    }
    stepper.play.textContent = words().stop;
    playing = setInterval(() => {
      moveTo(at + 1);
      if (at === steps.length) {
        stopPlaying();
      }
    }, Number(stepper.speed.value));
  }

  function key(event) {
    if (event.target === stepper.slider || event.target === stepper.speed) {
      return;
    }
    const moves = { ArrowLeft: at - 1, ArrowRight: at + 1, Home: 0, End: steps.length };
    if (!(event.key in moves) || event.altKey || event.metaKey || event.ctrlKey) {
      return;
    }
    event.preventDefault();
    stopPlaying();
    moveTo(moves[event.key]);
  }

  function listen() {
    const { signal } = listening;
    const moves = { first: () => 0, back: () => at - 1, next: () => at + 1, last: () => steps.length };
    for (const [name, target] of Object.entries(moves)) {
      stepper[name].addEventListener("click", () => {
        stopPlaying();
        moveTo(target());
      }, { signal });
    }
    stepper.slider.addEventListener("input", () => {
      stopPlaying();
      moveTo(Number(stepper.slider.value));
    }, { signal });
    stepper.play.addEventListener("click", togglePlaying, { signal });
    stepper.controls.addEventListener("keydown", key, { signal });
  }

  function labelControls() {
    stepper.open.textContent = words().closeSteps;
    stepper.play.textContent = playing === 0 ? words().play : words().stop;
  }

  return {
    name: "stepping",
    enter() {
      stepper.controls.hidden = false;
      stepper.open.setAttribute("aria-expanded", "true");
      labelControls();
      listen();
    },
    leave() {
      stopPlaying();
      listening.abort();
      stepper.controls.hidden = true;
    },
    // An edit records the new text's steps, at the step shown.
    show: record,
    chooseLine() {},
    showLanguage() {
      labelControls();
      showStep(at);
    },
    step: () => at,
  };
}
