// What the page says under the message of an invalid character, from what
// the core says could have stood there: the kinds of token the parser
// wanted, whether the character is the end of the text, and the slips a
// learner makes most. Pure: no DOM.
import { DefaultLanguage, Words } from "./words.js";

const Operators = "+-*/^";
const Digits = "0123456789";

// The kinds of token in a message's expected characters and end, as the
// learner names them: an operand to start (a number, "(", a sign), or,
// after one, an operator, a further digit, ")" or the end.
export function wantedKinds(expected, end) {
  const has = (characters) => [...characters].some((ch) => expected.includes(ch));
  const kinds = expected.includes("(")
    ? [has(Digits) && "number", "open", has("+-") && "sign"]
    : [has(Operators) && "operator", has(Digits) && "digit", has(")") && "close", end && "end"];
  return kinds.filter((kind) => kind);
}

// The sentences for an invalid character at an outcome's position of the
// text: what the parser wanted there, then what the character is, if that
// helps.
export function explainInvalid(outcome, text, words = Words[DefaultLanguage]) {
  const { position } = outcome;
  const kinds = wantedKinds(outcome.expected, outcome.end);
  const said = [kinds.length > 0
    ? words.invalidHere(position, words.listOf(kinds.map((kind) => words.wanted[kind])))
    : words.nothingHere(position)];
  const character = [...text.slice(position - 1)][0];
  if (character === undefined) {
    said.push(words.atEnd(position));
  } else if (character === " " && Digits.includes(text[position - 2])) {
    said.push(words.blankAfterNumber);
  } else if (character.codePointAt(0) >= 0x1100) {
    said.push(words.halfWidthOnly);
  }
  return said;
}
