// The parser's steps as the stepper shows them: the table the first k
// steps wrote, the procedures active then, where the scanner stands, and a
// sentence for each step. Pure: no DOM.

import { DefaultLanguage, Words } from "./words.js";

// Each procedure's grammar line.
export const Grammar = {
  expression: 'expression = term { ("+" | "-") term }',
  term: 'term = signed { ("*" | "/") signed }',
  signed: 'signed = ("+" | "-") signed | power',
  power: 'power = primary { "^" signed }',
  primary: 'primary = "(" expression ")" | number',
};

// The table as the first k steps wrote it, from an empty one: the root and
// the nodes in index order, each with its links, kind, and operator or
// value, as the binding's views take it.
export function replay(steps, k) {
  const table = { root: 0, nodes: [] };
  for (const step of steps.slice(0, k)) {
    if (step.kind !== "write") {
      continue;
    }
    if (step.field === "root") {
      table.root = step.value;
    } else if (step.field === "branches") {
      table.nodes[step.node - 1] = { left: 0, right: 0, branches: step.value };
    } else {
      table.nodes[step.node - 1][step.field] = step.value;
    }
  }
  return table;
}

// The procedures active after the first k steps, outermost first, each
// with where it began.
export function stackAt(steps, k) {
  const stack = [];
  for (const step of steps.slice(0, k)) {
    if (step.kind === "enter") {
      stack.push({ rule: step.rule, grammar: Grammar[step.rule], position: step.position });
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
