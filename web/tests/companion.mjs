// exprtree-cli and generate-texts, the native programs the page is held
// against.
import { spawnSync } from "node:child_process";

const cli = process.env.EXPRTREE_CLI ?? new URL("../../build/cli/exprtree-cli", import.meta.url).pathname;
const practiceSets =
  process.env.EXPRTREE_PRACTICE_SETS ?? new URL("../../build/tests/write-practice-sets", import.meta.url).pathname;
const generator =
  process.env.EXPRTREE_GENERATOR ?? new URL("../../build/tests/generate-texts", import.meta.url).pathname;

function run(program, args, input) {
  const result = spawnSync(program, args, { input, maxBuffer: 1 << 30 });
  if (result.error) {
    throw result.error;
  }
  return result.stdout;
}

// Generated texts, one per line, as bytes.
export function generatedTexts(count, seed, mix = "0") {
  const bytes = run(generator, [String(count), String(seed), mix]);
  const texts = [];
  let start = 0;
  for (let i = 0; i < bytes.length; ++i) {
    if (bytes[i] === 0x0a) {
      texts.push(bytes.subarray(start, i));
      start = i + 1;
    }
  }
  return texts;
}

function joinLines(texts) {
  return Buffer.concat(texts.flatMap((text) => [Buffer.from(text), Buffer.from("\n")]));
}

// The views of each text as --format=text prints them: the listing's and
// the tree's lines, none after a run-time error.
export function textViews(texts) {
  const lines = run(cli, [], joinLines(texts)).toString("utf8").split("\n");
  const views = [];
  let current = [];
  for (const line of lines.slice(0, -1)) {
    if (line === "") {
      views.push(current);
      current = [];
    } else {
      current.push(line);
    }
  }
  return views;
}

// The JSON Lines of --format=json, one string per text.
export function jsonRecords(texts) {
  return run(cli, ["--format=json"], joinLines(texts)).toString("utf8").split("\n").slice(0, -1);
}

// The --format=steps record of one text, as the binding's record gives it;
// an invalid text's status does not matter here.
export function stepsRecord(text) {
  return JSON.parse(spawnSync(cli, ["--format=steps", "--", text]).stdout.toString("utf8"));
}

// Practice set n as the core draws it for the page.
export function practiceSet(n) {
  return JSON.parse(run(practiceSets, [String(n), String(n)]).toString("utf8"));
}

// Practice set n as the companion writes it for a course's quiz.
export function practiceFile(n, format, language) {
  return run(cli, [`--practice=${n}`, `--format=${format}`, `--lang=${language}`]).toString("utf8");
}
