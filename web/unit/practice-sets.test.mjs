// The core's practice sets, as the page takes them, each question judged
// as the page judges it and held against the companion's --format=steps
// record of its text.
import assert from "node:assert/strict";
import { test } from "node:test";
import { clickablePositions, judge, SetLength } from "../page/practice-answers.js";
import { practiceSet, stepsRecord } from "../tests/companion.mjs";

const Levels = ["precedence", "leftChain", "rightChain", "parentheses", "invalid"];
const Procedures = ["expression", "term", "signed", "power", "primary"];

const records = new Map();
function recordOf(text) {
  if (!records.has(text)) {
    records.set(text, stepsRecord(text));
  }
  return records.get(text);
}

const SetNumbers = [1, 2, 3, 7, 42, 99, 1234, 65536, 424242, 999999999];
const sets = new Map(SetNumbers.map((n) => [n, practiceSet(n)]));
const everyQuestion = [...sets.values()].flat();

const nodeAt = (record, index) => record.nodes.find((node) => node.index === index);
const Additive = "+-";
const operatorsOf = (text) => [...text].filter((ch) => "+-*/^".includes(ch));

// The node whose own character is at a position: its operator's, or a
// digit of a number; the operator's own character is the one between its
// operands' spans, or the first of a sign's span.
function nodeOwning(record, position) {
  return record.nodes.find((node) => {
    if (node.branches === 0) {
      return node.span[0] <= position && position <= node.span[1];
    }
    if (node.branches === 1) {
      return record.text.slice(node.span[0] - 1).search(/[+-]/) + node.span[0] === position;
    }
    const left = nodeAt(record, node.left);
    const right = nodeAt(record, node.right);
    const between = record.text.slice(left.span[1], right.span[0] - 1);
    return left.span[1] + between.search(/[+*/^-]/) + 1 === position;
  });
}

test("a set is the same for the same number, and another for another", () => {
  assert.deepEqual(practiceSet(42), sets.get(42));
  assert.notDeepEqual(sets.get(1).map((question) => question.text), sets.get(2).map((question) => question.text));
});

test("a set is ten questions, two of each level from easy to hard, on texts of up to 30 characters, one of the middle levels asking of a walk", () => {
  for (const [n, set] of sets) {
    assert.equal(set.length, SetLength, `set ${n}`);
    assert.deepEqual(set.map((question) => question.level), Levels.flatMap((level) => [level, level]), `set ${n}`);
    assert.deepEqual(set.map((question) => question.number), Array.from({ length: SetLength }, (_, i) => i + 1));
    const walks = set.filter((question) => question.kind === "order");
    assert.equal(walks.length, 1, `set ${n}`);
    assert.ok(["rightChain", "parentheses"].includes(walks[0].level) && ["pre", "post"].includes(walks[0].order));
    for (const question of set) {
      assert.ok(question.text.length <= 30, question.text);
    }
  }
});

// What each level's texts are, by the core's record of them.
const LevelChecks = {
  precedence(record) {
    assert.equal(record.position, null);
    const operators = operatorsOf(record.text);
    assert.ok(operators.some((ch) => Additive.includes(ch)) && operators.some((ch) => "*/".includes(ch)));
    assert.ok(!/[()^]/.test(record.text));
    // The root is an operator of the loosest level present.
    assert.ok(Additive.includes(nodeAt(record, record.root).op));
  },
  leftChain(record) {
    assert.equal(record.position, null);
    const operators = operatorsOf(record.text);
    assert.ok(operators.every((ch) => Additive.includes(ch)) || operators.every((ch) => "*/".includes(ch)));
    // From the left: each operator's left operand is the chain before it,
    // and the root is the last operator.
    const root = nodeAt(record, record.root);
    assert.equal(root.span[1], record.text.length);
    assert.equal(nodeAt(record, root.right).branches, 0);
  },
  rightChain(record) {
    assert.equal(record.position, null);
    assert.ok(record.text.includes("^"));
    // To the right: no power is the left operand of a power.
    for (const node of record.nodes.filter((candidate) => candidate.op === "^")) {
      assert.notEqual(nodeAt(record, node.left).op, "^", record.text);
    }
  },
  parentheses(record) {
    assert.equal(record.position, null);
    assert.ok(record.text.includes("("));
  },
  invalid(record) {
    assert.notEqual(record.position, null, record.text);
  },
};

test("each level's texts are what the level says, by the core's record", () => {
  for (const question of everyQuestion) {
    LevelChecks[question.level](recordOf(question.text));
  }
});

// The answers a learner can give a question.
function offered(question) {
  return question.choices === null
    ? clickablePositions(question).map((position) => ({ position }))
    : question.choices.map((choice) => ({ choice }));
}

// The right answer of each kind, worked out from the record here.
const RightAnswers = {
  root: (question, record) => nodeAt(record, record.root),
  order(question, record) {
    const visited = [];
    const walk = (index) => {
      if (index === 0) {
        return;
      }
      const node = nodeAt(record, index);
      visited.push(...(question.order === "pre" ? [node] : []));
      walk(node.left);
      walk(node.right);
      visited.push(...(question.order === "post" ? [node] : []));
    };
    walk(record.root);
    assert.ok(question.at >= 1 && question.at <= visited.length, `${question.text}: visit ${question.at}`);
    return visited[question.at - 1];
  },
  operand(question, record) {
    const operator = nodeOwning(record, question.at);
    assert.equal(operator.branches, 2, `${question.text}: an operator at ${question.at}`);
    return nodeAt(record, operator[question.side]);
  },
};

test("every question has exactly one right answer by the core's record and steps", () => {
  for (const question of everyQuestion) {
    const record = recordOf(question.text);
    const right = offered(question).filter((given) => judge(question, given));
    const where = `${question.kind} of ${JSON.stringify(question.text)}`;
    if (question.kind in RightAnswers) {
      // The positions judged right are those of one token: the right node's.
      const node = RightAnswers[question.kind](question, record);
      const owners = new Set(right.map((given) => nodeOwning(record, given.position)?.index));
      assert.deepEqual([...owners], [node.index], where);
      const expectedCount = node.branches === 0 ? node.span[1] - node.span[0] + 1 : 1;
      assert.equal(right.length, expectedCount, where);
    } else if (question.kind === "invalid") {
      assert.deepEqual(right, [{ position: record.position }], where);
    } else if (question.kind === "stack") {
      assert.deepEqual(question.choices, Procedures);
      assert.equal(right.length, 1, where);
      const ch = question.text[question.at - 1];
      const sign = record.nodes.some((node) => node.branches === 1 && nodeOwning(record, question.at) === node);
      const taker = /[\d()]/.test(ch) ? "primary" : sign ? "signed" : ch === "^" ? "power" : "+-".includes(ch) ? "expression" : "term";
      assert.equal(right[0].choice, taker, where);
    } else {
      // Four characters, one of which lets the parser past the position.
      assert.equal(question.choices.length, 4, where);
      assert.equal(right.length, 1, where);
      assert.equal(question.at, record.position, where);
      for (const choice of question.choices) {
        const text = question.text.slice(0, question.at - 1) + choice + question.text.slice(question.at);
        const stopped = recordOf(text).position;
        assert.equal(stopped === null || stopped > question.at, choice === right[0].choice, `${where} with ${choice}`);
      }
    }
  }
});

// The step a question's verdict opens the stepper at, as the step the core
// recorded there.
const DecidingSteps = {
  root: (step) => step.kind === "write" && step.field === "root",
  order: (step) => step.kind === "write" && step.field === "root",
  operand: (step, question) => step.kind === "write" && step.field === question.side,
  invalid: (step) => step.kind === "message",
  expected: (step) => step.kind === "message",
  stack: (step) => step.kind === "scan",
};

test("a verdict's step is the one that decides the question", () => {
  for (const question of everyQuestion) {
    const step = recordOf(question.text).steps[question.step - 1];
    assert.ok(step !== undefined && DecidingSteps[question.kind](step, question), `${question.kind} of ${question.text}`);
  }
});

test("the sets ask every kind of question", () => {
  const kinds = new Set(everyQuestion.map((question) => question.kind));
  assert.deepEqual([...kinds].sort(), ["expected", "invalid", "operand", "order", "root", "stack"]);
});
