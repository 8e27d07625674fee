// Practice: sets of ten questions about texts of the set's own, from easy
// to hard. The generator only makes texts; every question and its answer
// are read off what the core says of the text, its --format=steps record
// (the nodes, their spans, the steps), which recordOf(text) gives. Nothing
// here parses. Pure: no DOM.

export const SetLength = 10;
export const Procedures = ["expression", "term", "signed", "power", "primary"];
export const Levels = ["precedence", "leftChain", "rightChain", "parentheses", "invalid"];
// The largest set number a link names.
export const MaxSet = 999999999;

// What each level asks, in the order a set draws from: two kinds each.
const LevelKinds = {
  precedence: ["root", "operand", "stack"],
  leftChain: ["root", "operand"],
  rightChain: ["root", "operand", "stack"],
  parentheses: ["root", "operand", "stack"],
  invalid: ["invalid", "expected"],
};

// A few characters offered beside the right one where a question asks
// what could stand at a position; the core decides which can.
const Offered = "0123456789+-*/^().=";
// Texts tried for one question before the set gives up on it; the core
// turns down few of them, so this is never reached in practice.
const Tries = 50;

// Mulberry32: a small generator whose numbers depend on the seed alone, so
// that a set is the same in every engine and at every load.
export function seeded(seed) {
  let state = seed >>> 0;
  return () => {
    state = (state + 0x6d2b79f5) >>> 0;
    let t = state;
    t = Math.imul(t ^ (t >>> 15), t | 1);
    t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
    return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
  };
}

const between = (random, low, high) => low + Math.floor(random() * (high - low + 1));
const pick = (random, list) => list[Math.floor(random() * list.length)];

function shuffled(random, list) {
  const out = [...list];
  for (let i = out.length - 1; i > 0; --i) {
    const j = Math.floor(random() * (i + 1));
    [out[i], out[j]] = [out[j], out[i]];
  }
  return out;
}

const number = (random) => String(between(random, 1, random() < 0.8 ? 20 : 99));
const Additive = ["+", "-"];
const Multiplicative = ["*", "/"];

// Operands joined by operators, one fewer than the operands.
function joined(random, operators) {
  return operators.reduce((text, operator) => text + operator + number(random), number(random));
}

// Each level's texts, as a textbook's exercises would write them.
const Makers = {
  // Both additive and multiplicative operators, no parentheses.
  precedence(random) {
    const operators = shuffled(random, [pick(random, Additive), pick(random, Multiplicative),
      ...Array.from({ length: between(random, 0, 2) }, () => pick(random, [...Additive, ...Multiplicative]))]);
    return joined(random, operators);
  },
  // Operators of one level only, so that the chain decides the shape.
  leftChain(random) {
    const level = random() < 0.5 ? Additive : Multiplicative;
    return joined(random, Array.from({ length: between(random, 2, 4) }, () => pick(random, level)));
  },
  // Powers to the right, and signs.
  rightChain(random) {
    const signed = () => (random() < 0.4 ? pick(random, Additive) : "") + between(random, 2, 9);
    const powers = Array.from({ length: between(random, 2, 4) }, signed).join("^");
    return random() < 0.3 ? number(random) + pick(random, Additive) + powers : powers;
  },
  parentheses(random) {
    const a = () => number(random);
    const o = () => pick(random, [...Additive, ...Multiplicative]);
    const shapes = [
      () => `(${a()}${o()}${a()})${o()}${a()}`,
      () => `${a()}${o()}(${a()}${o()}${a()})`,
      () => `(${a()}${o()}(${a()}${o()}${a()}))${o()}${a()}`,
      () => `(${between(random, 2, 9)}^${between(random, 2, 9)})^${between(random, 2, 9)}`,
      () => `-(${a()}${o()}${a()})${o()}(${a()}${o()}${a()})`,
    ];
    return pick(random, shapes)();
  },
  // A text of the easier levels with one of the slips learners make.
  invalid(random) {
    const text = Makers[pick(random, ["precedence", "leftChain", "parentheses"])](random);
    const at = between(random, 1, text.length - 1);
    const slips = [
      () => text.replace(/\d(?=[+*/^-])/, (digit) => digit + " "),
      () => text.slice(0, at) + pick(random, ["*", "/", "^", ")"]) + text.slice(at),
      () => text + pick(random, [...Additive, ...Multiplicative, "^", "("]),
      () => "(" + text,
      () => text + ")",
      () => text.slice(0, at) + pick(random, ["x", "=", "."]) + text.slice(at),
      () => text.replace(/[+*/^-]/, (operator) => operator + "()"),
    ];
    return pick(random, slips)();
  },
};

// The scanner's position at each step, before the step.
function positionsBefore(steps) {
  const before = [];
  let position = 0;
  for (const step of steps) {
    before.push(position);
    if (step.kind === "scan" || step.kind === "message") {
      position = step.position;
    }
  }
  return before;
}

// Where each operator's and sign's own character stands, by node: where
// the scanner was when the parser wrote the operator into the node.
export function operatorPositions(record) {
  const before = positionsBefore(record.steps);
  const places = new Map();
  record.steps.forEach((step, i) => {
    if (step.kind === "write" && step.field === "op") {
      places.set(step.node, before[i]);
    }
  });
  return places;
}

// The positions of a node's own token: each digit of a number, or the
// operator's character.
export function tokenOf(record, node) {
  const entry = record.nodes.find((candidate) => candidate.index === node);
  if (entry.branches === 0) {
    const [first, last] = entry.span;
    return Array.from({ length: last - first + 1 }, (_, i) => first + i);
  }
  return [operatorPositions(record).get(node)];
}

// The innermost procedure active when the scanner moves on from position
// at, the one that takes its character, and the step that moves it.
export function procedureTaking(record, at) {
  const before = positionsBefore(record.steps);
  const stack = [];
  for (const [i, step] of record.steps.entries()) {
    if (step.kind === "scan" && before[i] === at && stack.length > 0) {
      return { procedure: stack[stack.length - 1], step: i };
    }
    if (step.kind === "enter") {
      stack.push(step.rule);
    } else if (step.kind === "leave") {
      stack.pop();
    }
  }
  return null;
}

// The last step that wrote a field of a node (0 the root line).
function lastWrite(record, node, field) {
  return record.steps.findLastIndex((step) => step.kind === "write" && step.node === node && step.field === field);
}

const messageStep = (record) => record.steps.findIndex((step) => step.kind === "message");
const accepted = (record) => record.position === null && record.error === null;

// One question of a kind about a text, with its answer and the step that
// decides it (a count of steps, as the stepper opens at), or null where
// the core's record of the text does not suit the kind.
export function questionOf(kind, text, record, random) {
  const positions = (list) => ({ positions: list });
  if (kind === "root" && accepted(record)) {
    return { kind, text, at: null, side: null, choices: null, answer: positions(tokenOf(record, record.root)),
      step: lastWrite(record, 0, "root") + 1 };
  }
  if (kind === "operand" && accepted(record)) {
    const operators = record.nodes.filter((node) => node.branches === 2);
    if (operators.length === 0) {
      return null;
    }
    const node = pick(random, operators);
    const side = random() < 0.5 ? "left" : "right";
    return { kind, text, at: operatorPositions(record).get(node.index), side, choices: null,
      answer: positions(tokenOf(record, node[side])), step: lastWrite(record, node.index, side) + 1 };
  }
  if (kind === "stack" && accepted(record)) {
    const all = Array.from({ length: text.length }, (_, i) => i + 1);
    const notDigits = all.filter((at) => !/\d/.test(text[at - 1]));
    const at = pick(random, notDigits.length > 0 ? notDigits : all);
    const taking = procedureTaking(record, at);
    return taking === null ? null
      : { kind, text, at, side: null, choices: Procedures, answer: { choice: taking.procedure }, step: taking.step + 1 };
  }
  const message = messageStep(record);
  if (kind === "invalid" && message >= 0) {
    return { kind, text, at: null, side: null, choices: null, answer: positions([record.position]), step: message + 1 };
  }
  if (kind === "expected" && message >= 0) {
    const { expected } = record.steps[message];
    const right = [...expected].filter((ch) => ch !== " ");
    const wrong = [...Offered].filter((ch) => !expected.includes(ch));
    if (right.length === 0 || wrong.length < 3) {
      return null;
    }
    const choice = pick(random, right);
    return { kind, text, at: record.position, side: null,
      choices: shuffled(random, [choice, ...shuffled(random, wrong).slice(0, 3)]), answer: { choice }, step: message + 1 };
  }
  return null;
}

// Set n: ten questions, two of each level, from precedence to invalid
// characters, each of a kind its level asks, its text made afresh until
// the core's record suits the kind.
export function drawSet(n, recordOf) {
  const random = seeded(n);
  const questions = [];
  for (const level of Levels) {
    for (const kind of shuffled(random, LevelKinds[level]).slice(0, 2)) {
      let question = null;
      for (let tries = 0; question === null && tries < Tries; ++tries) {
        const text = Makers[level](random);
        question = text.length <= 30 ? questionOf(kind, text, recordOf(text), random) : null;
      }
      if (question === null) {
        throw new Error(`no ${kind} question for the level ${level}`);
      }
      questions.push({ number: questions.length + 1, level, ...question });
    }
  }
  return questions;
}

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
