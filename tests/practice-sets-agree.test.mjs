// The core's practice sets against the page's generator in JavaScript,
// question by question, for sets 1 to 2000. The page's generator is fed
// the companion's --format=steps records, fetched for all sets at once,
// round by round, for the texts the sets asked about and were not yet
// recorded.
import assert from "node:assert/strict";
import { spawnSync } from "node:child_process";
import { test } from "node:test";
import { drawSet } from "../web/page/practice-sets.js";
import { Words } from "../web/page/words.js";

const Last = 2000;

function run(program, args, input) {
  const result = spawnSync(program, args, { input, maxBuffer: 1 << 30 });
  assert.equal(result.error, undefined);
  return result.stdout.toString("utf8").split("\n").slice(0, -1);
}

const records = new Map();
class Unrecorded extends Error {}

function recordOf(text) {
  if (!records.has(text)) {
    throw new Unrecorded(text);
  }
  return records.get(text);
}

// Every set, drawn with the records at hand; each round records the first
// text that every unfinished set is missing.
function pageSets() {
  const sets = new Map();
  for (let round = 0; sets.size < Last; ++round) {
    assert.ok(round < 1000, "the sets settle");
    const missing = new Set();
    for (let n = 1; n <= Last; ++n) {
      if (sets.has(n)) {
        continue;
      }
      try {
        sets.set(n, drawSet(n, recordOf));
      } catch (error) {
        if (!(error instanceof Unrecorded)) {
          throw error;
        }
        missing.add(error.message);
      }
    }
    const texts = [...missing];
    const lines = run(process.env.EXPRTREE_CLI, ["--format=steps"], texts.map((text) => text + "\n").join(""));
    assert.equal(lines.length, texts.length);
    texts.forEach((text, i) => records.set(text, JSON.parse(lines[i])));
  }
  return sets;
}

// The procedures' names as the core gives the page them.
const Rules = {
  ja: { expression: "式", term: "項", signed: "符号付きの因子", power: "べき", primary: "一次式" },
  en: { expression: "the expression", term: "the term", signed: "the signed factor", power: "the power",
    primary: "the primary" },
};

// What the page says of a question, in its own words, as its panel says it.
function pageSaid(question, language) {
  const practice = Words[language].practice;
  const { kind, text, at, side, answer } = question;
  const describe = (ch) => (ch === " " ? practice.blank : ch);
  const character = at === null ? "" : practice.quoted(describe(text[at - 1] ?? ""));
  const asked = kind === "operand" ? practice.asked.operand(side, text[at - 1], at)
    : kind === "stack" ? practice.asked.stack(character, at) : practice.asked[kind](at);
  const tokenSaid = () => {
    const { positions } = answer;
    const token = text.slice(positions[0] - 1, positions[positions.length - 1]);
    return /^\d+$/.test(token) ? practice.number(positions[0], positions[positions.length - 1], token)
      : practice.token(positions[0], describe(token));
  };
  const why = {
    root: () => practice.why.root(tokenSaid()),
    operand: () => practice.why.operand(tokenSaid(), side, text[at - 1], at),
    invalid: () => practice.why.invalid(answer.positions?.[0], describe(text[answer.positions?.[0] - 1] ?? "")),
    stack: () => practice.why.stack(Rules[language][answer.choice], answer.choice, character, at),
    expected: () => practice.why.expected(answer.choice, at),
  }[kind]();
  return { asked, why };
}

test("the core's sets 1 to 2000 are the page's, question by question", () => {
  const core = run(process.env.EXPRTREE_PRACTICE_SETS, ["1", String(Last)]).map((line) => JSON.parse(line));
  const page = pageSets();
  assert.equal(core.length, Last);
  for (let n = 1; n <= Last; ++n) {
    const drawn = page.get(n);
    assert.equal(core[n - 1].length, drawn.length, `set ${n}`);
    drawn.forEach((question, i) => {
      const { said, ...asked } = core[n - 1][i];
      assert.deepEqual(asked, question, `set ${n}, question ${i + 1}`);
      assert.deepEqual(said, { ja: pageSaid(question, "ja"), en: pageSaid(question, "en") }, `set ${n}, question ${i + 1}`);
    });
  }
});
