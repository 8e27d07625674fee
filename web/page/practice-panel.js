// The practice section: a set's questions one at a time, each answered
// with one click and judged by what the core recorded of its text, then a
// score and a worksheet to print. The questions, their answers and what
// is said of them are the core's; this module shows them and takes the
// answers.
import { clickablePositions, judge, MaxSet, SetLength } from "./practice-answers.js";
import { say } from "./tool-buttons.js";
import { downloadBlob } from "./tools.js";

const byId = (id) => document.getElementById(id);

function make(tag, { className = "", text = "", attributes = {} } = {}) {
  const made = document.createElement(tag);
  made.className = className;
  made.textContent = text;
  for (const [name, value] of Object.entries(attributes)) {
    made.setAttribute(name, value);
  }
  return made;
}

// A new set's number, where nothing names one.
export function newSetNumber() {
  return (crypto.getRandomValues(new Uint32Array(1))[0] % MaxSet) + 1;
}

// page gives: state (words, core, language) and openStepper(text, step).
export function practicePanel(page) {
  const section = {
    body: byId("practice-body"),
    progress: byId("practice-progress"),
    question: byId("practice-question"),
    characters: byId("practice-characters"),
    choices: byId("practice-choices"),
    verdict: byId("practice-verdict"),
    next: byId("practice-next"),
    score: byId("practice-score"),
    print: byId("practice-print"),
    said: byId("practice-said"),
    worksheet: byId("worksheet"),
  };
  const run = { set: null, questions: [], at: 0, given: [] };
  const words = () => page.state.words;
  const practice = () => words().practice;
  // The procedures' names, as the core gives them in the page's language.
  const rules = () => page.state.core.limits.rules[page.state.language];
  const current = () => run.questions[run.at];
  const rightCount = () => run.given.filter((given) => given?.right).length;

  function describe(character) {
    return character === " " ? practice().blank : character;
  }

  // The sentences that ask a question and say why its answer is right,
  // as the core says them.
  const asked = (question) => question.said[page.state.language].asked;
  const why = (question) => question.said[page.state.language].why;

  // The text as a row of characters with their positions above them;
  // clickable where the question is answered by a position.
  function characterRow(question, clickable, marked = []) {
    const row = document.createDocumentFragment();
    // The end of the text is a cell where it can be chosen or is the
    // answer.
    const positions = clickablePositions(question)
      .filter((at) => clickable || at <= question.text.length || marked.includes(at));
    for (const at of positions) {
      const character = question.text[at - 1];
      // The position stands above the character, outside the button, so
      // that the button's name begins with what it shows.
      const cell = make("span", { className: "practice-cell" });
      const shownAs = make(clickable ? "button" : "span", {
        className: "practice-char" + (character === " " ? " practice-blank" : "") + (character === undefined ? " practice-end" : ""),
        attributes: clickable ? { type: "button", "data-position": String(at) } : {},
      });
      shownAs.append(make("span", { className: "practice-glyph", text: character ?? practice().end }));
      if (clickable) {
        shownAs.setAttribute("aria-label", practice().character(at, character === undefined ? practice().end : describe(character)));
      }
      // The count of a walk's visit is no position.
      const asked = question.kind !== "order" && at === question.at;
      if (marked.includes(at) || asked) {
        shownAs.classList.add(marked.includes(at) ? "practice-right" : "practice-asked");
      }
      cell.append(make("span", { className: "practice-place", text: String(at), attributes: { "aria-hidden": "true" } }), shownAs);
      row.append(cell);
    }
    return row;
  }

  function choiceButtons(question) {
    return question.choices.map((choice) => make("button", {
      className: "tool practice-choice",
      text: question.kind === "stack" ? `${rules()[choice]} (${choice})` : choice,
      attributes: { type: "button", "data-choice": choice },
    }));
  }

  function showQuestion() {
    const question = current();
    const { dataset } = section.question;
    for (const name of ["at", "side", "order"]) {
      delete dataset[name];
      if (question[name] !== null) {
        dataset[name] = String(question[name]);
      }
    }
    Object.assign(dataset, { kind: question.kind, text: question.text });
    section.question.textContent = asked(question);
    section.progress.textContent = practice().numbered(question.number, SetLength);
    const byPosition = question.choices === null;
    section.characters.replaceChildren(characterRow(question, byPosition));
    section.characters.setAttribute("aria-label", practice().characters);
    section.choices.replaceChildren(...(byPosition ? [] : choiceButtons(question)));
    for (const group of [section.characters, section.choices]) {
      tabStopAt(group, group.querySelector("button"));
    }
    section.choices.setAttribute("aria-label", practice().choices);
    section.choices.hidden = byPosition;
    const given = run.given[run.at];
    if (given === undefined) {
      section.verdict.replaceChildren();
      delete section.verdict.dataset.verdict;
      section.next.disabled = true;
    } else {
      showVerdict(given);
    }
    showProgress();
  }

  // The score so far, and the worksheet's button once every question is
  // answered.
  function showProgress() {
    section.score.textContent = `${rightCount()} / ${SetLength}`;
    section.print.hidden = run.given.length < SetLength;
  }

  function showVerdict({ given, right }) {
    const question = current();
    section.verdict.dataset.verdict = right ? "right" : "wrong";
    const sentence = practice().joined(right ? practice().right : practice().wrong, why(question));
    // The sentence says the answer; the marks show it to the eye.
    const marked = make("p", { className: "practice-marked", attributes: { "aria-hidden": "true" } });
    const answerPositions = question.answer.positions ?? [question.at];
    marked.append(characterRow(question.kind === "expected"
      ? { ...question, text: question.text.slice(0, question.at - 1) + question.answer.choice + question.text.slice(question.at) }
      : question, false, answerPositions));
    const step = make("button", { className: "tool", text: practice().showStep, attributes: { type: "button" } });
    step.addEventListener("click", () => page.openStepper(question.text, question.step));
    section.verdict.replaceChildren(make("p", { className: "practice-why", text: sentence }), marked, step);
    for (const answer of document.querySelectorAll("#practice [data-position], #practice [data-choice]")) {
      answer.disabled = true;
      const value = answer.dataset.position !== undefined ? { position: Number(answer.dataset.position) } : { choice: answer.dataset.choice };
      answer.classList.toggle("practice-given", JSON.stringify(value) === JSON.stringify(given));
      answer.classList.toggle("practice-right", judge(question, value));
    }
    const last = run.at === SetLength - 1;
    section.next.disabled = last;
    if (last) {
      section.progress.textContent = practice().scored(rightCount(), SetLength);
      writeWorksheet();
    }
    return sentence;
  }

  function answer(given) {
    if (run.given[run.at] !== undefined) {
      return;
    }
    run.given[run.at] = { given, right: judge(current(), given) };
    const sentence = showVerdict(run.given[run.at]);
    showProgress();
    const last = run.at === SetLength - 1;
    section.said.textContent = last ? practice().joined(sentence, practice().scored(rightCount(), SetLength)) : sentence;
    reveal(section.verdict, last ? section.print : section.next);
  }

  function show() {
    showQuestion();
    section.said.textContent = `${section.progress.textContent}: ${section.question.textContent}`;
  }

  // The ten questions with room to write, and on a page of their own the
  // answers.
  function writeWorksheet() {
    const questions = make("ol", { className: "worksheet-questions" });
    const answers = make("ol");
    for (const question of run.questions) {
      const item = make("li");
      const row = make("p", { className: "worksheet-text" });
      row.append(characterRow(question, false));
      item.append(make("p", { text: asked(question) }), row);
      if (question.choices !== null) {
        item.append(make("p", { text: choiceButtons(question).map((choice) => choice.textContent).join(" / ") }));
      }
      item.append(make("p", { className: "worksheet-room", text: practice().answerSpace }));
      questions.append(item);
      answers.append(make("li", { text: why(question) }));
    }
    const answerPage = make("section", { className: "worksheet-answers" });
    answerPage.append(make("h2", { text: `${practice().set(run.set)}: ${practice().answers}` }), answers);
    section.worksheet.replaceChildren(make("h2", { text: practice().set(run.set) }), questions, answerPage);
  }

  // Moves the focus and brings what changed into view from its top, the
  // focus with it; where a narrow or zoomed window cannot hold both, the
  // focus wins.
  function reveal(changed, focus) {
    focus.focus({ preventScroll: true });
    changed.scrollIntoView({ block: "start" });
    focus.scrollIntoView({ block: "nearest" });
  }

  // A group of buttons is one stop of Tab, as a toolbar is: the button
  // focused last, the first until then.
  function tabStopAt(group, stop) {
    for (const button of group.querySelectorAll("button")) {
      button.tabIndex = button === stop ? 0 : -1;
    }
  }

  // The arrow keys, Home and End move the focus through a group's buttons.
  function moveFocus(event) {
    const buttons = [...event.currentTarget.querySelectorAll("button:not(:disabled)")];
    const from = buttons.indexOf(document.activeElement);
    const moves = { ArrowLeft: from - 1, ArrowRight: from + 1, ArrowUp: from - 1, ArrowDown: from + 1, Home: 0, End: buttons.length - 1 };
    if (from < 0 || !(event.key in moves) || event.altKey || event.ctrlKey || event.metaKey) {
      return;
    }
    event.preventDefault();
    buttons[Math.max(0, Math.min(buttons.length - 1, moves[event.key]))].focus();
  }

  for (const group of [section.characters, section.choices]) {
    group.addEventListener("keydown", moveFocus);
    group.addEventListener("focusin", (event) => {
      if (event.target.matches("button")) {
        tabStopAt(group, event.target);
      }
    });
    group.addEventListener("click", (event) => {
      const button = event.target.closest("button");
      if (button !== null && !button.disabled) {
        answer(button.dataset.position !== undefined ? { position: Number(button.dataset.position) } : { choice: button.dataset.choice });
      }
    });
  }
  section.next.addEventListener("click", () => {
    if (run.at < SetLength - 1 && run.given[run.at] !== undefined) {
      run.at += 1;
      show();
      reveal(section.question, section.body.querySelector("[data-position], [data-choice]"));
    }
  });
  // The open set as a file for a course's quiz, in the page's language.
  const Files = {
    moodle: { name: (n) => `exprtree-practice-${n}.xml`, type: "application/xml" },
    gift: { name: (n) => `exprtree-practice-${n}.gift.txt`, type: "text/plain;charset=utf-8" },
  };
  for (const [format, file] of Object.entries(Files)) {
    byId(`practice-${format}`).addEventListener("click", () => {
      const name = file.name(run.set);
      downloadBlob(new Blob([page.state.core.practiceFile(run.set, format, page.state.language)], { type: file.type }), name);
      say(words().downloading(name));
    });
  }
  section.print.addEventListener("click", () => {
    document.body.classList.add("printing-worksheet");
    addEventListener("afterprint", () => document.body.classList.remove("printing-worksheet"), { once: true });
    print();
  });

  return {
    // The set shown, or null.
    set: () => run.set,
    start(n) {
      if (run.set === n) {
        return;
      }
      Object.assign(run, { set: n, questions: page.state.core.practice(n), at: 0, given: [] });
      section.body.hidden = false;
      section.worksheet.replaceChildren();
      show();
    },
    // Closes the set, as a link that names none asks.
    stop() {
      Object.assign(run, { set: null, questions: [], at: 0, given: [] });
      section.body.hidden = true;
      section.worksheet.replaceChildren();
    },
    showLanguage() {
      // The verdict of the last question writes the worksheet again.
      if (run.set !== null) {
        showQuestion();
      }
    },
  };
}
