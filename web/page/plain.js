// The page with the stepper closed: every change of the box is converted
// and shown in both views, and a chosen line marks the part of the text its
// node stands for.
import { marksOf } from "./marks.js";
import { paintMarks } from "./views.js";

export function plain(page) {
  function labelOpener() {
    page.stepper.open.textContent = page.state.words.openSteps;
    page.stepper.open.setAttribute("aria-expanded", "false");
  }

  return {
    name: "plain",
    enter: labelOpener,
    leave() {},
    show() {
      const answer = page.convertBox();
      page.fillViews(answer);
      paintMarks(page.box, page.mirror, marksOf(answer.record, answer.invalidUnits, 0), "invalid");
    },
    chooseLine(line, from) {
      const { shown } = page.state;
      paintMarks(page.box, page.mirror, marksOf(shown.record, shown.invalidUnits, page.nodeOfLine(from, line)), "span");
      page.lineStatus.textContent = page.describeLine(from, line);
    },
    showLanguage: labelOpener,
    // The address names no step.
    step: () => null,
  };
}
