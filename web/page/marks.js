// What the box marks for a conversion: the invalid character, the span of
// a chosen line's node, and, while stepping, the scanner's character and
// the part already read. Pure: no DOM. Positions are 1-based and count the
// page's UTF-16 units, first through last; a mark past the last character
// is the end of the text.

// The marks of a record from convert for the node of the chosen line, or
// 0 for none; the invalid character takes invalidUnits UTF-16 units, none
// at the end.
export function marksOf(record, invalidUnits, node) {
  const marks = [];
  if (record.position !== null) {
    marks.push({ first: record.position, last: record.position + Math.max(invalidUnits, 1) - 1, kind: "invalid" });
  }
  if (node > 0 && node <= record.nodes.length) {
    const [first, last] = record.nodes[node - 1].span;
    marks.push({ first, last, kind: "span" });
  }
  return marks;
}

// While stepping: the characters before the scanner's position read, and
// the scanner's character, or the end, marked.
export function stepMarks(scanPosition, invalid) {
  if (scanPosition === 0) {
    return [];
  }
  const marks = [];
  if (scanPosition > 1) {
    marks.push({ first: 1, last: scanPosition - 1, kind: "taken" });
  }
  marks.push({ first: scanPosition, last: scanPosition, kind: invalid ? "invalid" : "scanner" });
  return marks;
}
