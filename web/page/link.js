// The page's link: "#e=" and the text as encodeURIComponent writes it,
// "&s=" and a step of the stepper where one is shown, and "&l=" and the
// language where it is not the default. Pure: no DOM.
import { DefaultLanguage, Languages } from "./words.js";

export const FragmentKey = "#e=";
const StepKey = "&s=";
const LanguageKey = "&l=";

// Browsers refuse or cut addresses of megabytes; a longer link is not
// written.
export const MaxLinkLength = 1 << 16;

export function wellFormed(text) {
  return typeof text.toWellFormed === "function" ? text.toWellFormed() : text;
}

// The text of an escaped fragment. Percent escapes are taken as UTF-8
// bytes and anything that is not UTF-8 becomes U+FFFD, as in the
// companion, so that no link fails to open.
export function textOfFragment(fragment) {
  const bytes = [];
  const encoder = new TextEncoder();
  for (let i = 0; i < fragment.length; ) {
    if (fragment[i] === "%" && /^[0-9a-fA-F]{2}$/.test(fragment.slice(i + 1, i + 3))) {
      bytes.push(parseInt(fragment.slice(i + 1, i + 3), 16));
      i += 3;
    } else {
      const ch = String.fromCodePoint(fragment.codePointAt(i));
      bytes.push(...encoder.encode(ch));
      i += ch.length;
    }
  }
  return new TextDecoder().decode(new Uint8Array(bytes));
}

// What a location's hash asks for: the text, or null for none, the step to
// open, or null, and the language, or null. The text is escaped, so "&"
// within it is "%26": the step and the language are what follows the text
// last, in this order.
export function readLink(hash) {
  if (!hash.startsWith(FragmentKey)) {
    return { text: null, step: null, language: null };
  }
  let fragment = hash.slice(FragmentKey.length);
  const take = (key, pattern) => {
    const at = fragment.lastIndexOf(key);
    if (at < 0 || !pattern.test(fragment.slice(at + key.length))) {
      return null;
    }
    const value = fragment.slice(at + key.length);
    fragment = fragment.slice(0, at);
    return value;
  };
  const language = take(LanguageKey, new RegExp(`^(${Languages.join("|")})$`));
  const step = take(StepKey, /^\d{1,6}$/);
  return { text: textOfFragment(fragment), step: step === null ? null : Number(step), language };
}

// The hash for a text, a step where one is given and a language other than
// the default; null when the link would be too long.
export function linkOf(text, step = null, language = DefaultLanguage) {
  const link = FragmentKey + encodeURIComponent(wellFormed(text)) + (step === null ? "" : StepKey + step) +
    (language === DefaultLanguage ? "" : LanguageKey + language);
  return link.length > MaxLinkLength ? null : link;
}
