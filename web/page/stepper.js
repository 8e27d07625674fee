// The parser's steps as the stepper shows them: the table the first k
// steps wrote, the procedures active then, where the scanner stands, and a
// sentence for each step. Pure: no DOM.

// Each procedure's grammar line, and its name in the page's words.
export const Grammar = {
  expression: 'expression = term { ("+" | "-") term }',
  term: 'term = signed { ("*" | "/") signed }',
  signed: 'signed = ("+" | "-") signed | power',
  power: 'power = primary { "^" signed }',
  primary: 'primary = "(" expression ")" | number',
};

const RuleNames = { expression: "式", term: "項", signed: "符号付きの因子", power: "べき", primary: "一次式" };
const FieldNames = { left: "左", right: "右", branches: "枝", op: "演算子", value: "値" };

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
// character by name, the rest as it is.
export function visibleCharacter(ch) {
  if (ch === "") {
    return { text: "数式の終わり", fullWidth: false };
  }
  const code = ch.codePointAt(0);
  if (ch === " ") {
    return { text: "空白", fullWidth: false };
  }
  if (code < 0x20 || code === 0x7f) {
    return { text: `制御文字 U+${code.toString(16).toUpperCase().padStart(4, "0")}`, fullWidth: false };
  }
  if (code === 0x3000) {
    return { text: "全角の空白", fullWidth: true };
  }
  const fullWidth = code >= 0x1100;
  return { text: fullWidth ? `全角の「${ch}」` : `「${ch}」`, fullWidth };
}

// One sentence in plain Japanese for what a step did.
export function sentenceOf(step) {
  switch (step.kind) {
    case "enter":
      return `${RuleNames[step.rule]}を読み始める`;
    case "leave":
      return `${RuleNames[step.rule]}を読み終える`;
    case "scan":
      return step.char === "" ? `${step.position}文字目で数式の終わりに来る` : `${step.position}文字目の ${visibleCharacter(step.char).text.replace(/^「(.*)」$/, "$1")} を取る`;
    case "write":
      return step.field === "root"
        ? `根に ${step.value} を書く`
        : `節点 ${step.node} の${FieldNames[step.field]}に ${step.value} を書く`;
    case "message":
      return `${step.position}文字目は文法に合わない`;
    case "halt":
      return `${step.error}で変換が止まる`;
    default:
      return "";
  }
}

// What the stepper says at a message: the character, which procedure was
// looking at it, and what it could have taken there instead.
export function explainMessage(message, character, stack) {
  const shown = visibleCharacter(character);
  const looking = stack.length > 0 ? stack[stack.length - 1].rule : null;
  const could = [...message.expected].map((ch) => (ch === " " ? "空白" : ch));
  if (message.end) {
    could.push("数式の終わり");
  }
  return {
    character: shown.text,
    hint: shown.fullWidth ? "全角の文字は使えません。半角で入力してください。" : "",
    procedure: looking === null ? "" : `${RuleNames[looking]} (${looking}) が見ていた`,
    expected: could.length > 0 ? `ここに置けたもの: ${could.join(" ")}` : "ここには何も置けなかった",
  };
}
