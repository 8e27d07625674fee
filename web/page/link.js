// The page's link: "#e=" and the text as encodeURIComponent writes it, and
// "&s=" and a step of the stepper where one is shown. Pure: no DOM.

export const FragmentKey = "#e=";
const StepKey = "&s=";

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

// What a location's hash asks for: the text, or null for none, and the
// step to open, or null. The text is escaped, so "&" within it is "%26"
// and the last "&s=" is the step's.
export function readLink(hash) {
  if (!hash.startsWith(FragmentKey)) {
    return { text: null, step: null };
  }
  let fragment = hash.slice(FragmentKey.length);
  let step = null;
  const at = fragment.lastIndexOf(StepKey);
  if (at >= 0 && /^\d{1,6}$/.test(fragment.slice(at + StepKey.length))) {
    step = Number(fragment.slice(at + StepKey.length));
    fragment = fragment.slice(0, at);
  }
  return { text: textOfFragment(fragment), step };
}

// The hash for a text, and a step where one is given; null when the link
// would be too long.
export function linkOf(text, step = null) {
  const link = FragmentKey + encodeURIComponent(wellFormed(text)) + (step === null ? "" : StepKey + step);
  return link.length > MaxLinkLength ? null : link;
}
