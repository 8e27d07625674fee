// The page's own words in Japanese and in English: its controls, the
// tools, the guide and practice. The views and the messages are the core's
// and are never translated, and what the page says of a conversion (each
// step, the explanations, the picture) the core says. Pure: no DOM.
//
// The page's fixed texts are written in Japanese in its HTML, each element
// named by data-text (its text) or data-label (its aria-label); their
// English is in FixedEnglish, under the same names. The guide's limits are
// the core's sentences too (see binding.js).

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
  unit: "Move by",
  unitStep: "One step",
  unitWrite: "A write to the table",
  unitNode: "A node completed",
  unitEnter: "A procedure entered",
  unitStop: "Where it stops",
  stepKeys: "← and → move by the unit chosen, Home and End to the first and the last step.",
  slow: "Slow",
  normal: "Normal",
  fast: "Fast",
  stack: "Procedures being called",
  listing: "Listing (the table as stored)",
  tree: "Tree",
  copy: "Copy",
  save: "Save",
  picture: "Picture",
  saveSvg: "Save as SVG",
  savePng: "Save as PNG",
  savePictureSvg: "Save as SVG (the picture)",
  savePicturePng: "Save as PNG (the picture)",
  copyListing: "Copy the listing",
  saveListing: "Save the listing",
  copyTree: "Copy the tree",
  saveTree: "Save the tree",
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
  copyEmbed: "Copy the embed code",
  zoom: "Size of the views and the picture",
  readListing: "Reading the listing",
  root: "the root: the node number of the tree's root",
  links: "left and right: the node numbers of the operands (0 for none)",
  branches: "branches: 0 a number, 1 a sign, 2 an operator",
  value: "value: a number's value; an operator or a sign shows its character",
  readTree: "Reading the tree",
  treeHelp: "The root is at the left; the upper branch is the left operand, the lower branch the right operand.",
  notations: "Notations",
  prefix: "Prefix",
  infix: "Infix",
  postfix: "Postfix",
  prefixLegend: "Each operator before its operands; neg and pos are signs, ? a missing operand.",
  infixLegend: "Each operator between its operands, each operation in parentheses; ? a missing operand.",
  postfixLegend: "Each operator after its operands; neg and pos are signs, ? a missing operand.",
  walk: "Walk the tree",
  walkOrder: "Order",
  walkPre: "Preorder (prefix)",
  walkIn: "Inorder (infix)",
  walkPost: "Postorder (postfix)",
  walkFirst: "First node",
  walkPrev: "Back to the node before",
  walkNext: "Next node",
  walkLast: "Last node",
  walkKeys: "← and → move by one node, Home and End to the first and the last node.",
  readNotations: "Reading the notations",
  guidePrefix:
    "The operator first, then its operands: + 1 * 2 3 is 1+2*3. A sign is written neg or pos.",
  guideInfix:
    "The usual way: the operator between its two operands. Which operation comes first needs parentheses; " +
    "here every operation is put in them.",
  guidePostfix: "The operands first, then the operator: 1 2 3 * + is 1+2*3.",
  guideNoParentheses:
    "Postfix needs no parentheses: read from the left, each operator takes the operands just before it, " +
    "so which operator goes with which operands is decided one way only. Prefix needs none either.",
  grammar: "Grammar",
  limits: "Limits",
  blanks: "blanks may stand before a token, but not right after a number",
  ascii: "half-width ASCII characters only",
  licence: "The fonts' licence (BIZ UDGothic, BIZ UDMincho)",
  practice: "Practice",
  practiceIntro:
    "Guess first, then see: each question is about the expression shown, and the parser itself says which answer is right. " +
    "A set is ten questions, from easy to hard; its link gives a whole class the same set.",
  practiceNew: "Start a new set",
  practiceNext: "Next question",
  practicePrint: "Print a worksheet",
  practiceMoodle: "Save as Moodle XML",
  practiceGift: "Save as GIFT",
  practiceScore: "Score",
};

export const Words = {
  ja: {
    switchTo: { language: "en", name: "English" },
    views: { listing: "内部表現", tree: "木構造", picture: "図" },
    lineSaid: (view, line, text) => `${view}の${line}行目「${text}」`,
    spanSaid: (first, last, text) => `数式の${first}文字目から${last}文字目「${text}」`,
    joinSaid: "、",
    copied: (what) => `${what}をコピーしました`,
    notCopied: (what) => `${what}をコピーできませんでした`,
    theLink: "リンク",
    theEmbedCode: "埋め込み用のコード",
    downloading: (file) => `${file} のダウンロードを始めました`,
    linkTooLong: "数式が長すぎるため、アドレスには書けません",
    linkIgnored: (pairs) => `リンクの ${pairs.join(" ")} は読めないため無視しました`,
    cannotStart:
      "このブラウザーでは変換できません。WebAssembly を使えないか、許可されていないためです。" +
      "WebAssembly を使える最新のブラウザーで開いてください。",
    openSteps: "手順を見る",
    closeSteps: "手順を閉じる",
    play: "再生",
    stop: "停止",
    nothingYet: "まだ何もしていない",
    walkIdle: "「次へ」で根から木をたどり始めます",
    practice: {
      blank: "空白",
      numbered: (n, count) => `問 ${n} / ${count}`,
      set: (n) => `練習問題 ${n}`,
      characters: "数式の文字",
      character: (at, ch) => `${ch} (${at}文字目)`,
      end: "終わり",
      choices: "選択肢",
      joined: (first, second) => first + second,
      right: "正解です。",
      wrong: "不正解です。",
      showStep: "この問題を決める手順を見る",
      scored: (right, count) => `${count} 問中 ${right} 問正解でした。`,
      answers: "解答",
      answerSpace: "答え:",
    },
  },
  en: {
    switchTo: { language: "ja", name: "日本語" },
    views: { listing: "Listing", tree: "Tree", picture: "Picture" },
    lineSaid: (view, line, text) => `${view}, line ${line}: "${text}"`,
    spanSaid: (first, last, text) => `characters ${first} to ${last} of the expression: "${text}"`,
    joinSaid: "; ",
    copied: (what) => `Copied the ${what.toLowerCase()}`,
    notCopied: (what) => `Could not copy the ${what.toLowerCase()}`,
    theLink: "Link",
    theEmbedCode: "Embed code",
    downloading: (file) => `Started downloading ${file}`,
    linkTooLong: "The expression is too long to be written into the address",
    linkIgnored: (pairs) => `Ignored ${pairs.join(" ")} in the link: not understood`,
    cannotStart:
      "This browser cannot convert: it has no WebAssembly, or does not allow it. " +
      "Open the page in an up-to-date browser that runs WebAssembly.",
    openSteps: "Show the steps",
    closeSteps: "Hide the steps",
    play: "Play",
    stop: "Stop",
    nothingYet: "Nothing done yet",
    walkIdle: "Press Next to start walking the tree from the root",
    practice: {
      blank: "a blank",
      numbered: (n, count) => `Question ${n} of ${count}`,
      set: (n) => `Practice set ${n}`,
      characters: "The expression's characters",
      character: (at, ch) => `${ch} (character ${at})`,
      end: "end",
      choices: "Choices",
      joined: (first, second) => `${first} ${second}`,
      right: "Right.",
      wrong: "Not right.",
      showStep: "See the step that decides it",
      scored: (right, count) => `You got ${right} of ${count} right.`,
      answers: "Answers",
      answerSpace: "Answer:",
    },
  },
};

// The language a link asks for, or the default for none or one unknown.
export function languageOf(asked) {
  return Languages.includes(asked) ? asked : DefaultLanguage;
}
