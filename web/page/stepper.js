// The parser's steps as the stepper shows them: the procedures active
// after the first k steps, where the scanner stands, and a sentence for
// each step. The table the steps wrote is the core's to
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
      if (step.field === "root") {
        return words.writeRoot(step.value);
      }
      // A node's branches are its kind, which the sentence names.
      return step.field === "branches"
        ? words.writeKind(step.node, step.value, words.kinds[step.value])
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

// The sentence for step k (1-based) as the stepper says it: where the
// step before or after says the very same, it also says where it stands,
// so that two steps in a row never sound alike: a procedure entered or
// left by where it began (a nest of them is left at one place), any other
// step by the scanner's position.
export function sentenceAt(steps, k, words = Words[DefaultLanguage]) {
  const step = steps[k - 1];
  const said = sentenceOf(step, words);
  const alike = (other) => other >= 1 && other <= steps.length && sentenceOf(steps[other - 1], words) === said;
  if (!alike(k - 1) && !alike(k + 1)) {
    return said;
  }
  if (step.kind === "enter") {
    return words.from(said, step.position);
  }
  if (step.kind === "leave") {
    return words.from(said, stackAt(steps, k - 1, {}).at(-1).position);
  }
  return words.where(said, scannerAt(steps, k).position);
}

// The fields a node of each kind has written once it is whole.
const FieldsOfKind = [["branches", "value"], ["branches", "op", "right"], ["branches", "left", "op", "right"]];

// Whether step k (1-based) is a stop of the unit the stepper moves by:
// every step, a write to the table, the last write of a node's fields, an
// entry into a procedure, or the message or the halt.
export function stopsOf(steps, unit) {
  const written = new Map();
  return steps.map((step) => {
    switch (unit) {
      case "write":
        return step.kind === "write";
      case "enter":
        return step.kind === "enter";
      case "stop":
        return step.kind === "message" || step.kind === "halt";
      case "node": {
        if (step.kind !== "write" || step.field === "root") {
          return false;
        }
        if (step.field === "branches") {
          written.set(step.node, { kind: step.value, fields: new Set() });
        }
        const node = written.get(step.node);
        const whole = () => FieldsOfKind[node.kind].every((field) => node.fields.has(field));
        const before = whole();
        node.fields.add(step.field);
        return !before && whole();
      }
      default:
        return true;
    }
  });
}

// Where a move by the unit goes from step at: the next stop after it, or
// the one before it; the last step, or none, where there is no such stop.
export function moveBy(steps, at, unit, forward) {
  const stops = stopsOf(steps, unit);
  if (forward) {
    for (let k = at + 1; k <= steps.length; ++k) {
      if (stops[k - 1]) {
        return k;
      }
    }
    return steps.length;
  }
  for (let k = Math.min(at, steps.length + 1) - 1; k >= 1; --k) {
    if (stops[k - 1]) {
      return k;
    }
  }
  return 0;
}

// What the last step says besides: how the conversion ended.
export function endingOf(outcome, record, limits, words = Words[DefaultLanguage]) {
  switch (outcome.kind) {
    case "invalid":
      return words.stoppedAt(outcome.position);
    case "halted":
      return words.haltedBy(record.error, words.limitPassed[outcome.limit](limits));
    default:
      return words.ended(record.nodes.length, record.root);
  }
}
