// The page's language: its fixed texts, which the HTML writes in Japanese
// and words.js in English, the document's language, and the switch
// between the two.
import { DefaultLanguage, FixedEnglish, languageOf, Words } from "./words.js";

const languageSwitch = document.getElementById("language");

// The fixed texts as the HTML writes them, in Japanese, by their names.
const fixedJapanese = Object.fromEntries([
  ...[...document.querySelectorAll("[data-text]")].map((fixed) => [fixed.dataset.text, fixed.textContent]),
  ...[...document.querySelectorAll("[data-label]")].map((fixed) => [fixed.dataset.label, fixed.getAttribute("aria-label")]),
]);

// Takes the language asked for, or the default for one it does not know,
// and its words into state, and writes the fixed texts and the switch in
// it.
export function writeLanguage(state, asked) {
  state.language = languageOf(asked);
  state.words = Words[state.language];
  const texts = state.language === DefaultLanguage ? fixedJapanese : FixedEnglish;
  for (const fixed of document.querySelectorAll("[data-text]")) {
    fixed.textContent = texts[fixed.dataset.text];
  }
  for (const fixed of document.querySelectorAll("[data-label]")) {
    fixed.setAttribute("aria-label", texts[fixed.dataset.label]);
  }
  document.documentElement.lang = state.language;
  languageSwitch.textContent = state.words.switchTo.name;
  languageSwitch.lang = state.words.switchTo.language;
}

export function listenToLanguageSwitch(switched) {
  languageSwitch.addEventListener("click", switched);
}
