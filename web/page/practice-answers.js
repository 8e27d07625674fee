// Practice: how a question of the core's sets is answered. The sets, their
// answers and what is said of them are the core's (binding.js); this
// module only judges what a learner gives. Pure: no DOM.

export const SetLength = 10;
// The largest set number a link names.
export const MaxSet = 999999999;

// Whether an answer, {position} or {choice}, is the question's.
export function judge(question, given) {
  return "positions" in question.answer
    ? question.answer.positions.includes(given.position)
    : question.answer.choice === given.choice;
}

// The positions a question offers to click: each character of its text,
// and the end of the text where the invalid character is asked for.
export function clickablePositions(question) {
  const count = question.text.length + (question.kind === "invalid" ? 1 : 0);
  return Array.from({ length: count }, (_, i) => i + 1);
}
