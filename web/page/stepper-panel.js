// The page with the stepper open: the box's text as the steps the core
// recorded, shown from a step on, one at a time or playing. The views show
// the table as the steps up to there wrote it, which the core replays.
import { stepMarks } from "./marks.js";
import { markNode } from "./picture-panel.js";
import { stackView } from "./stack-view.js";
import { moveBy, scannerAt, stackAt } from "./steps-model.js";
import { markLine, paintMarks } from "./views.js";

export function stepping(page, from) {
  const { stepper } = page;
  // The controls' listeners, removed when the stepper closes.
  const listening = new AbortController();
  let steps = [];
  // What the core says of the steps, in the page's language.
  let told = null;
  // Where each unit's moves go, from the core.
  let moves = null;
  let at = from;
  let playing = 0;
  // A call is known across moves by its procedure, where it began and the
  // language, which are all its item shows. The items take the document's
  // language, which is the page's: a lang of each item's own nearly
  // doubled the time to style them.
  const stack = stackView(stepper.stack, {
    keyOf: (entry) => `${page.state.language}:${entry.rule}@${entry.position}`,
    itemOf: (entry) => {
      const item = document.createElement("li");
      item.dataset.rule = entry.rule;
      item.textContent = told.calls[entry.step];
      return item;
    },
  }, listening.signal);

  const words = () => page.state.words;

  function record() {
    steps = page.recordBox().record.steps;
    told = page.state.core.narration(page.state.language);
    moves = page.state.core.moves();
    stepper.slider.max = String(steps.length);
    showStep(at, false);
  }

  // Shows step k; a move the learner made also scrolls the line it wrote
  // into the part of the window below the controls.
  function showStep(k, scroll) {
    at = Math.max(0, Math.min(k, steps.length));
    stepper.slider.value = String(at);
    stepper.count.textContent = `${at} / ${steps.length}`;
    const drawn = page.state.core.viewsAfter(at);
    // The picture's nodes glide to their new places on a learner's move,
    // unless motion is unwanted or play is fast.
    const fast = playing !== 0 && Number(stepper.speed.value) < 400;
    page.fillViews(drawn, scroll && !fast && !matchMedia("(prefers-reduced-motion: reduce)").matches);
    const step = steps[at - 1];
    stepper.sentence.textContent = step === undefined ? words().nothingYet : told.sentences[at - 1];
    const { position, message: invalid } = scannerAt(steps, at);
    paintMarks(page.box, page.mirror, stepMarks(position, invalid !== null), invalid !== null ? "invalid" : "scanner");
    // The call stack, one item per active procedure, innermost last.
    stack.show(stackAt(steps, at));
    showDetail([...(at === told.message ? told.explanation : []), at === steps.length && at > 0 ? told.ending : ""]);
    if (scroll) {
      keepControlsInView();
    }
    // Where the views stand one above the other, the listing's line, the
    // one a write changed, is the one kept in view.
    markLine([page.views.listing], drawn.written.listing, "written", scroll ? [page.views.listing] : []);
    markLine([page.views.tree], drawn.written.tree, "written", []);
    markNode(page.picture, drawn.written.node, "written");
  }

  // The controls stick to the top of the window once scrolled there; until
  // then, a move brings them there, so that what the step said is in view.
  // A line written is then scrolled into what is left below them.
  function keepControlsInView() {
    if (stepper.said.getBoundingClientRect().bottom > innerHeight) {
      stepper.controls.scrollIntoView({ block: "start" });
    }
    document.documentElement.style.scrollPaddingTop = `${stepper.controls.offsetHeight}px`;
  }

  // What the step says besides its sentence: at a message, the character,
  // the procedure and what could have stood there; at the last step, how
  // the conversion ended.
  function showDetail(lines) {
    stepper.detail.replaceChildren(...lines
      .filter((line) => line !== "")
      .map((line) => {
        const paragraph = document.createElement("p");
        paragraph.textContent = line;
        return paragraph;
      }));
  }

  function moveTo(k) {
    showStep(k, true);
    page.keepAddress();
  }

  // By the unit chosen, forward or back.
  const moveByUnit = (forward) => moveBy(moves, at, stepper.unit.value, forward);

  // While playing, the steps are not spoken one by one; where play stops,
  // the step shown is.
  function stopPlaying() {
    if (playing === 0) {
      return;
    }
    clearInterval(playing);
    playing = 0;
    stepper.play.textContent = words().play;
    stepper.said.removeAttribute("aria-live");
    showStep(at, false);
  }

  function startPlaying() {
    clearInterval(playing);
    playing = setInterval(() => {
      moveTo(at + 1);
      if (at === steps.length) {
        stopPlaying();
      }
    }, Number(stepper.speed.value));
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
    stepper.said.setAttribute("aria-live", "off");
    startPlaying();
  }

  function key(event) {
    if (event.target === stepper.slider || event.target === stepper.speed || event.target === stepper.unit) {
      return;
    }
    const moves = { ArrowLeft: moveByUnit(false), ArrowRight: moveByUnit(true), Home: 0, End: steps.length };
    if (!(event.key in moves) || event.altKey || event.metaKey || event.ctrlKey) {
      return;
    }
    event.preventDefault();
    stopPlaying();
    moveTo(moves[event.key]);
  }

  function listen() {
    const { signal } = listening;
    const moves = { first: () => 0, back: () => moveByUnit(false), next: () => moveByUnit(true), last: () => steps.length };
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
    // A speed chosen while playing holds from the next step on.
    stepper.speed.addEventListener("change", () => {
      if (playing !== 0) {
        startPlaying();
      }
    }, { signal });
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
      stepper.calls.hidden = false;
      stack.toEnd();
      stepper.open.setAttribute("aria-expanded", "true");
      labelControls();
      listen();
    },
    leave() {
      stopPlaying();
      listening.abort();
      // Opened again, the stepper resumes here.
      page.state.lastStep = at;
      stepper.controls.hidden = true;
      stepper.calls.hidden = true;
      document.documentElement.style.scrollPaddingTop = "";
    },
    // An edit records the new text's steps, at the step shown.
    show: record,
    chooseLine() {},
    showLanguage() {
      labelControls();
      told = page.state.core.narration(page.state.language);
      showStep(at, false);
    },
    step: () => at,
  };
}
