// Whether two lists of lines hold the same lines in the same order: what a
// view or the picture was last given against what it is given now. Pure: no
// DOM.
export const sameLines = (before, lines) =>
  before.length === lines.length && before.every((line, at) => line === lines[at]);
