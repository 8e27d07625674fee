// The page's address and its history: the address follows what the page
// shows (the box's text, the stepper's step, the language and the practice
// set), and an address opened, or reached by Back and Forward, is shown.
import { linkOf, readLink, Zooms } from "./link.js";
import { languageOf } from "./words.js";

// page gives: box, state (the mode, the language, the zoom and whether the
// page is framed), practice (its set, start and stop), notations (the walk,
// and showWalk), say(text), showLanguage(language), showZoom(zoom) and
// showStepper(step), which opens the stepper at a step, or closes it for
// null, and shows the box's text.
export function keepingAddress(page) {
  const { box, state, practice, say } = page;
  // The address follows the box once the views are shown: changing it
  // takes as long as a conversion. An edit replaces the current entry of
  // the history, as typing should; choosing an example and opening or
  // closing the stepper add one, so that Back returns to what was shown
  // before.
  let addressUpdate = 0;
  let addsEntry = false;
  // The address last shown or written, so that the browser's telling of a
  // move through the history twice (popstate, hashchange) shows it once.
  let shownAddress = null;

  function keep({ addEntry = false } = {}) {
    addsEntry = addsEntry || addEntry;
    clearTimeout(addressUpdate);
    addressUpdate = setTimeout(write, 0);
  }

  // A framed page adds no entry: the history is the one of the page it is
  // framed in, whose Back would then move the frame.
  function write() {
    const adding = addsEntry && !state.embed;
    addsEntry = false;
    const link = linkOf(box.value, state.mode.step(), state.language, practice.set(),
      { walk: page.notations.walk(), zoom: state.zoom, embed: state.embed });
    if (link === null) {
      history.replaceState(null, "", location.pathname + location.search);
      say(state.words.linkTooLong);
    } else if (link !== location.hash) {
      history[adding ? "pushState" : "replaceState"](null, "", link);
    }
    shownAddress = location.hash;
  }

  // Shows what the address asks for, whole: its text, its language, the
  // stepper open at the step it names or closed, the walk it names or none, and the practice set it
  // names or none. Pairs it cannot read are said, and a step past the
  // last is written back as the last.
  function show() {
    if (location.hash === shownAddress) {
      return;
    }
    shownAddress = location.hash;
    const { text, step, practice: set, language: asked, walkOrder, walkStep, zoom, ignored } = readLink(location.hash);
    if (text !== null) {
      box.value = text;
    }
    if ((text !== null || set !== null) && languageOf(asked) !== state.language) {
      page.showLanguage(asked);
    }
    if (text !== null || set !== null) {
      page.showZoom(zoom ?? Zooms[0]);
    }
    if (set !== null) {
      practice.start(set);
    } else {
      practice.stop();
    }
    page.showStepper(step);
    page.notations.showWalk(walkOrder, walkStep);
    if (ignored.length > 0) {
      say(state.words.linkIgnored(ignored));
    }
    if (step !== null && state.mode.step() !== step) {
      keep();
    }
  }

  // Back, Forward and an address edited by hand show what they name.
  function listen() {
    window.addEventListener("hashchange", show);
    window.addEventListener("popstate", show);
  }

  return { keep, show, listen };
}
