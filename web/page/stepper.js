// The parser's steps as the stepper shows them: the procedures active
// after the first k steps, where the scanner stands, the line a step wrote,
// and a sentence for each step. The table the steps wrote is the core's to
// replay. Pure: no DOM.

import { DefaultLanguage, Words } from "./words.js";

// The procedures active after the first k steps, outermost first, each
// with its line of the grammar (as the core gives them, by rule) and where
// it began.
export function stackAt(steps, k, grammar) {
  const stack = [];
  for (const step of steps.slice(0, k)) {
    if (step.kind === "enter") {
      stack.push({ rule: step.rule, grammar: grammar[step.rule], position: step.position });
    } else if (step.kind === "leave") {
      stack.pop();
    }
  }
  return stack;
}

// Where the scanner stands after the first k steps, 0 before it first
// moves, and the message step among them, if any.
export function scannerAt(steps, k) {
  let position = 0;
  let message = null;
  for (const step of steps.slice(0, k)) {
    if (step.kind === "scan") {
      position = step.position;
    } else if (step.kind === "message") {
      message = step;
      position = step.position;
    }
  }
  return { position, message };
}

// The node line a step wrote, as the views number their lines: the root
// line 0, node n line n; -1 for a step that wrote nothing.
export function lineWritten(step) {
  if (step === undefined || step.kind !== "write") {
    return -1;
  }
  return step.field === "root" ? 0 : step.node;
}

// A character as a learner can see it: a blank, a control or a full-width
// character by name, the rest as it is; plain is true for the last.
export function visibleCharacter(ch, words = Words[DefaultLanguage]) {
  if (ch === "") {
    return { text: words.endOfText, fullWidth: false, plain: false };
  }
  const code = ch.codePointAt(0);
  if (ch === " ") {
    return { text: words.blank, fullWidth: false, plain: false };
  }
  if (code < 0x20 || code === 0x7f) {
    return { text: words.control(`U+${code.toString(16).toUpperCase().padStart(4, "0")}`), fullWidth: false, plain: false };
  }
  if (code === 0x3000) {
    return { text: words.fullWidthBlank, fullWidth: true, plain: false };
  }
  const fullWidth = code >= 0x1100;
  return { text: fullWidth ? words.fullWidth(ch) : words.quoted(ch), fullWidth, plain: !fullWidth };
}

// One sentence in plain words for what a step did.
export function sentenceOf(step, words = Words[DefaultLanguage]) {
  switch (step.kind) {
    case "enter":
      return words.enter(words.rules[step.rule]);
    case "leave":
      return words.leave(words.rules[step.rule]);
    case "scan": {
      if (step.char === "") {
        return words.scanEnd(step.position);
      }
      const shown = visibleCharacter(step.char, words);
      return words.scan(step.position, shown.plain ? step.char : shown.text);
    }
    case "write":
      return step.field === "root"
        ? words.writeRoot(step.value)
        : words.writeField(step.node, words.fields[step.field], step.value);
    case "message":
      return words.message(step.position);
    case "halt":
      return words.halt(step.error);
    default:
      return "";
  }
}

// What the stepper says at a message: the character, which procedure was
// looking at it, and what it could have taken there instead.
export function explainMessage(message, character, stack, words = Words[DefaultLanguage]) {
  const shown = visibleCharacter(character, words);
  const looking = stack.length > 0 ? stack[stack.length - 1].rule : null;
  const could = [...message.expected].map((ch) => (ch === " " ? words.blank : ch));
  if (message.end) {
    could.push(words.endOfText);
  }
  return {
    character: shown.text,
    hint: shown.fullWidth ? words.halfWidthOnly : "",
    procedure: looking === null ? "" : words.lookedAt(words.rules[looking], looking),
    expected: could.length > 0 ? words.couldStand(could) : words.nothingCould,
  };
}
