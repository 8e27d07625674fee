// The page's link: "#e=" and the text as encodeURIComponent writes it,
// "&s=" and a step of the stepper where one is shown, "&w=" and "&k=" the
// walk's order and step where it walks, "&p=" and the practice set where
// one is open, "&l=" and the language where it is not the default, then
// "&z=" and the zoom where it is not 100 %, and "&embed=1" for the page
// framed in another. Pure: no DOM.
import { WalkOrders } from "./walk-model.js";
import { DefaultLanguage, Languages } from "./words.js";

export const FragmentKey = "#e=";
const StepKey = "&s=";
const PracticeKey = "&p=";
const WalkKeys = ["&w=", "&k="];
const LanguageKey = "&l=";
const ZoomKey = "&z=";
const EmbedKey = "&embed=1";

// The views' and the picture's sizes, in per cent, the first the default.
export const Zooms = [100, 150, 200, 300];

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
// open, or null, the practice set, or null, and the language, or null; and
// the pairs it ignored. The fragment is a list of key=value pairs joined by
// "&", in any order: e the text (escaped, so that "&" within it is "%26"),
// s a step, p a practice set (a positive whole number), l a language,
// w the walk's order (pre, in or post) and k its step, z a zoom of Zooms
// and embed=1; the last four are in what it answers only where given, as
// walkOrder, walkStep, zoom and embed.
// A pair that is malformed, of an unknown key, or of a key already given
// is ignored, and named in ignored as it stands.
export function readLink(hash) {
  const none = { text: null, step: null, practice: null, language: null, ignored: [] };
  const link = { ...none, ignored: [] };
  if (!hash.startsWith("#")) {
    return link;
  }
  const readers = {
    e: (value) => ["text", textOfFragment(value)],
    s: (value) => (/^\d{1,6}$/.test(value) ? ["step", Number(value)] : null),
    p: (value) => (/^[1-9]\d{0,8}$/.test(value) ? ["practice", Number(value)] : null),
    l: (value) => (Languages.includes(value) ? ["language", value] : null),
    w: (value) => (Object.hasOwn(WalkOrders, value) ? ["walkOrder", value] : null),
    k: (value) => (/^\d{1,3}$/.test(value) ? ["walkStep", Number(value)] : null),
    z: (value) => (Zooms.map(String).includes(value) ? ["zoom", Number(value)] : null),
    embed: (value) => (value === "1" ? ["embed", true] : null),
  };
  const given = new Set();
  for (const pair of hash.slice(1).split("&")) {
    const equals = pair.indexOf("=");
    const key = pair.slice(0, equals);
    const read = equals > 0 && Object.hasOwn(readers, key) && !given.has(key) ? readers[key](pair.slice(equals + 1)) : null;
    if (read === null) {
      link.ignored.push(pair);
      continue;
    }
    given.add(key);
    link[read[0]] = read[1];
  }
  // An address that names neither a text nor a set is some other page's
  // anchor.
  if (link.text === null && link.practice === null) {
    return none;
  }
  return link;
}

// The hash for a text, a step, a walk ({order, step}) and a practice set
// where they are given, a language other than the default, and how the
// page is shown: a zoom other than the default, and framed or not; null
// when the link would be too long.
export function linkOf(text, step = null, language = DefaultLanguage, practice = null,
  { walk = null, zoom = Zooms[0], embed = false } = {}) {
  const link = FragmentKey + encodeURIComponent(wellFormed(text)) + (step === null ? "" : StepKey + step) +
    (walk === null ? "" : WalkKeys[0] + walk.order + WalkKeys[1] + walk.step) +
    (practice === null ? "" : PracticeKey + practice) + (language === DefaultLanguage ? "" : LanguageKey + language) +
    (zoom === Zooms[0] ? "" : ZoomKey + zoom) + (embed ? EmbedKey : "");
  return link.length > MaxLinkLength ? null : link;
}
