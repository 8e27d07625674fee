// The notations section: the tree from the root written in prefix, infix
// and postfix, each token linked with its node as the views' lines are,
// and the walk, which visits the nodes in one notation's order and shows
// that notation written as far as the walk has come. The tokens, the
// order of visits and what each visit says are the core's.
import { listenToPicture } from "./picture-panel.js";
import { writeChanged } from "./views.js";
import { pendingAt, stepAfterKey, walkAt, walkStep, WalkOrders } from "./walk-model.js";

const Notations = Object.values(WalkOrders);

// page gives state (the picture, the chosen line, the language, its words
// and the core), picture (its container), nodeOfLine(view, line) and
// keepAddress(change); choose(node) takes the node chosen.
export function notationPanel(page, choose) {
  const { state } = page;
  const byId = (id) => document.getElementById(id);
  const lines = Object.fromEntries(Notations.map((name) => [name, byId(`notation-${name}`)]));
  const walking = {
    controls: byId("walk-controls"),
    order: byId("walk-order"),
    count: byId("walk-count"),
    said: byId("walk-said"),
    buttons: { Home: byId("walk-first"), ArrowLeft: byId("walk-prev"), ArrowRight: byId("walk-next"),
      End: byId("walk-last") },
  };
  // The core's notations of the table shown, and its walk in the order
  // chosen, asked for only once the walk moves: before, only its count is
  // shown. The markup the page was made with, the default text's, is not
  // known here until the first answer is shown.
  let notations = { ...Object.fromEntries(Notations.map((name) => [name, { markup: null, nodes: [] }])), visits: 0 };
  let walk = null;
  let step = 0;

  function readWalk() {
    walk ??= state.core.walk(walking.order.value, state.language);
    return walk;
  }

  // The walk at its step: its count and sentence, the tokens its notation
  // has still to write, and in the picture the node visited and those
  // before it. A step chooses the node it visits.
  function showWalk() {
    step = walkStep(step, notations.visits);
    const visits = step === 0 ? [] : readWalk().visits;
    // The sentence is a status: written again unchanged, a screen reader
    // would say it again at every edit.
    writeChanged(walking.count, `${step} / ${notations.visits}`);
    writeChanged(walking.said, step === 0 ? state.words.walkIdle : walk.said[step - 1]);
    const written = WalkOrders[walking.order.value];
    // Only the tokens that are pending, or were, are touched: a line of
    // a hundred tokens has none pending outside a walk.
    for (const name of Notations) {
      const pending = name === written ? pendingAt(notations[name].nodes, visits, step) : [];
      for (const token of lines[name].querySelectorAll(".pending")) {
        token.classList.remove("pending");
      }
      const all = lines[name].children;
      pending.forEach((is, index) => is && all[index].classList.add("pending"));
    }
    const { current, visited } = walkAt(visits, step);
    for (const node of page.picture.querySelectorAll(".visited")) {
      node.classList.remove("visited");
    }
    for (const node of visited) {
      page.picture.querySelector(`[data-node="${node}"]`)?.classList.add("visited");
    }
    if (current !== 0) {
      choose(current);
    }
  }

  function moveTo(k) {
    step = walkStep(k, notations.visits);
    showWalk();
    page.keepAddress();
  }

  function listen() {
    listenToPicture(byId("notations"), state, page.nodeOfLine, choose);
    for (const [key, button] of Object.entries(walking.buttons)) {
      button.addEventListener("click", () => moveTo(stepAfterKey(key, step, notations.visits)));
    }
    walking.controls.addEventListener("keydown", (event) => {
      const to = event.target === walking.order || event.altKey || event.metaKey || event.ctrlKey ? null
        : stepAfterKey(event.key, step, notations.visits);
      if (to !== null) {
        event.preventDefault();
        moveTo(to);
      }
    });
    // Another order walks from its start.
    walking.order.addEventListener("change", () => {
      walk = null;
      step = 0;
      showWalk();
      page.keepAddress({ addEntry: true });
    });
  }

  return {
    listen,
    // The notations of an answer, and the walk over its table. Notations
    // the same as those shown, as a stepper's move mostly gives them,
    // keep their tokens, only without the marks, as made anew.
    fill(shown) {
      const same = Notations.every((name) => shown[name].markup === notations[name].markup);
      notations = shown;
      if (same) {
        for (const token of Object.values(lines).flatMap((line) => [...line.querySelectorAll(".current")])) {
          token.classList.remove("current");
        }
      } else {
        for (const name of Notations) {
          lines[name].innerHTML = notations[name].markup;
        }
      }
      walk = null;
      showWalk();
    },
    // Gives the tokens of node k the class current, and only them.
    markNode(node) {
      for (const line of Object.values(lines)) {
        for (const token of line.querySelectorAll(".current")) {
          token.classList.remove("current");
        }
        for (const token of line.querySelectorAll(`[data-node="${node}"]`)) {
          token.classList.add("current");
        }
      }
    },
    // The walk for the address: null where it does not walk.
    walk: () => (step === 0 ? null : { order: walking.order.value, step }),
    // The walk a link names, or none.
    showWalk(order, k) {
      walking.order.value = order ?? walking.order.value;
      step = order === undefined ? 0 : k ?? 0;
      walk = null;
      showWalk();
    },
    showLanguage() {
      walk = null;
      showWalk();
    },
  };
}
