// The page's own words in Japanese and in English: what it says of the
// views, the tools, the limits and each step. The views and the messages
// are the core's and are never translated. Pure: no DOM.
//
// The page's fixed texts are written in Japanese in its HTML, each element
// named by data-text (its text) or data-label (its aria-label); their
// English is in FixedEnglish, under the same names. What names a limit of
// the parser is a sentence here, filled with the limit as the core gives
// it (see binding.js).

export const Languages = ["ja", "en"];
export const DefaultLanguage = "ja";

export const FixedEnglish = {
  heading: "exprtree: how an expression becomes a tree",
  intro:
    "Type an arithmetic expression: a recursive-descent parser turns it into a table of nodes (the listing) " +
    "and a tree, and shows both. Nothing is computed.",
  caption: "Expression",
  convert: "Convert",
  help:
    "Use half-width digits and + - * / ^ ( ); a blank may stand only before a token. " +
    "The views follow each change. Choose a line of a view to see which part of the expression its node stands for.",
  stepper: "Steps",
  first: "First",
  back: "Back",
  next: "Next",
  last: "Last",
  position: "Step",
  speed: "Speed",
  slow: "Slow",
  normal: "Normal",
  fast: "Fast",
  stack: "Procedures being called",
  listing: "Listing (the table as stored)",
  tree: "Tree",
  copy: "Copy",
  save: "Save",
  guide: "Examples, and how to read the views",
  examples: "Examples",
  precedence: "Precedence",
  leftChain: "From the left",
  rightChain: "From the right",
  signs: "Signs",
  parentheses: "Parentheses",
  invalid: "Invalid character",
  limit: "A limit",
  copyLink: "Copy link",
  readListing: "Reading the listing",
  root: "the root: the node number of the tree's root",
  links: "left and right: the node numbers of the operands (0 for none)",
  branches: "branches: 0 a number, 1 a sign, 2 an operator",
  value: "value: a number's value; an operator or a sign shows its character",
  readTree: "Reading the tree",
  treeHelp: "The root is at the left; the upper branch is the left operand, the lower branch the right operand.",
  grammar: "Grammar",
  limits: "Limits",
  blanks: "blanks may stand before a token, but not right after a number",
  ascii: "half-width ASCII characters only",
  licence: "The fonts' licence (BIZ UDGothic, BIZ UDMincho)",
};

export const Words = {
  ja: {
    switchTo: { language: "en", name: "English" },
    views: { listing: "内部表現", tree: "木構造" },
    lineSaid: (view, line, text) => `${view}の${line}行目「${text}」`,
    spanSaid: (first, last, text) => `数式の${first}文字目から${last}文字目「${text}」`,
    joinSaid: "、",
    copied: (what) => `${what}をコピーしました`,
    notCopied: (what) => `${what}をコピーできませんでした`,
    theLink: "リンク",
    downloading: (file) => `${file} のダウンロードを始めました`,
    linkTooLong: "数式が長すぎるため、アドレスには書けません",
    tooManyNodes: (limits) => `節点が ${limits.nodes} 個を超えるところでした。`,
    pastALimit: (limits) => `${limits.position} 文字目より先を読もうとしたか、数が ${limits.literal} を超えました。`,
    limitsListed: (limits) => [`節点は ${limits.nodes} 個まで`, `読むのは ${limits.position} 文字目まで`, `数は ${limits.literal} まで`],
    cannotStart:
      "このブラウザーでは変換できません。WebAssembly を使えないか、許可されていないためです。" +
      "WebAssembly を使える最新のブラウザーで開いてください。",
    openSteps: "手順を見る",
    closeSteps: "手順を閉じる",
    play: "再生",
    stop: "停止",
    nothingYet: "まだ何もしていない",
    calledAt: (grammar, position) => `${grammar}　(${position}文字目から)`,
    rules: { expression: "式", term: "項", signed: "符号付きの因子", power: "べき", primary: "一次式" },
    fields: { left: "左", right: "右", branches: "枝", op: "演算子", value: "値" },
    endOfText: "数式の終わり",
    blank: "空白",
    control: (code) => `制御文字 ${code}`,
    fullWidthBlank: "全角の空白",
    fullWidth: (ch) => `全角の「${ch}」`,
    quoted: (ch) => `「${ch}」`,
    enter: (rule) => `${rule}を読み始める`,
    leave: (rule) => `${rule}を読み終える`,
    scanEnd: (position) => `${position}文字目で数式の終わりに来る`,
    scan: (position, ch) => `${position}文字目の ${ch} を取る`,
    writeRoot: (value) => `根に ${value} を書く`,
    writeField: (node, field, value) => `節点 ${node} の${field}に ${value} を書く`,
    message: (position) => `${position}文字目は文法に合わない`,
    halt: (error) => `${error}で変換が止まる`,
    halfWidthOnly: "全角の文字は使えません。半角で入力してください。",
    lookedAt: (rule, name) => `${rule} (${name}) が見ていた`,
    couldStand: (items) => `ここに置けたもの: ${items.join(" ")}`,
    nothingCould: "ここには何も置けなかった",
  },
  en: {
    switchTo: { language: "ja", name: "日本語" },
    views: { listing: "Listing", tree: "Tree" },
    lineSaid: (view, line, text) => `${view}, line ${line}: "${text}"`,
    spanSaid: (first, last, text) => `characters ${first} to ${last} of the expression: "${text}"`,
    joinSaid: "; ",
    copied: (what) => `Copied the ${what.toLowerCase()}`,
    notCopied: (what) => `Could not copy the ${what.toLowerCase()}`,
    theLink: "Link",
    downloading: (file) => `Started downloading ${file}`,
    linkTooLong: "The expression is too long to be written into the address",
    tooManyNodes: (limits) => `The table was about to take more than ${limits.nodes} nodes.`,
    pastALimit: (limits) =>
      `The parser was about to read past the ${limits.position}th character, or a number went past ${limits.literal}.`,
    limitsListed: (limits) => [`at most ${limits.nodes} nodes`, `at most ${limits.position} characters are read`,
      `numbers up to ${limits.literal}`],
    cannotStart:
      "This browser cannot convert: it has no WebAssembly, or does not allow it. " +
      "Open the page in an up-to-date browser that runs WebAssembly.",
    openSteps: "Show the steps",
    closeSteps: "Hide the steps",
    play: "Play",
    stop: "Stop",
    nothingYet: "Nothing done yet",
    calledAt: (grammar, position) => `${grammar}  (from character ${position})`,
    rules: { expression: "the expression", term: "the term", signed: "the signed factor", power: "the power", primary: "the primary" },
    fields: { left: "left", right: "right", branches: "branches", op: "operator", value: "value" },
    endOfText: "the end of the expression",
    blank: "a blank",
    control: (code) => `the control character ${code}`,
    fullWidthBlank: "a full-width blank",
    fullWidth: (ch) => `the full-width "${ch}"`,
    quoted: (ch) => `"${ch}"`,
    enter: (rule) => `Start reading ${rule}`,
    leave: (rule) => `Finish reading ${rule}`,
    scanEnd: (position) => `Reach the end of the expression at character ${position}`,
    scan: (position, ch) => `Take ${ch}, character ${position}`,
    writeRoot: (value) => `Write ${value} as the root`,
    writeField: (node, field, value) => `Write ${value} into the ${field} of node ${node}`,
    message: (position) => `Character ${position} does not fit the grammar`,
    halt: (error) => `The conversion stops: ${error}`,
    halfWidthOnly: "Full-width characters cannot be used: type them half-width.",
    lookedAt: (_rule, name) => `The procedure ${name} was looking at it`,
    couldStand: (items) => `What could stand here: ${items.join(" ")}`,
    nothingCould: "Nothing could stand here",
  },
};

// The language a link asks for, or the default for none or one unknown.
export function languageOf(asked) {
  return Languages.includes(asked) ? asked : DefaultLanguage;
}
