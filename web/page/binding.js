// The core, compiled to WebAssembly, behind three calls that take and give
// plain values. No DOM: the module factory is handed in.

// The core reads at most 256 bytes of a text, which the first 257 UTF-16
// units always cover, even where a character is cut in two there.
const DecisiveUnits = 257;

export function bindCore(module) {
  // Hands the core a string as UTF-8 and reads back its JSON answer.
  function call(entry, text) {
    const bytes = new TextEncoder().encode(text);
    const pointer = module._malloc(Math.max(bytes.length, 1));
    try {
      module.HEAPU8.set(bytes, pointer);
      return JSON.parse(module.UTF8ToString(entry(pointer, bytes.length)));
    } finally {
      module._free(pointer);
    }
  }

  // A conversion's answer: its record, the status line's text and the
  // invalid character's UTF-16 length. However long the text, the core is
  // handed only what can decide its conversion, and the record carries the
  // text itself, as the companion writes it.
  function converted(entry, text, wellFormedText) {
    const answer = call(entry, text.slice(0, DecisiveUnits));
    answer.record = { ...answer.record, text: wellFormedText };
    return answer;
  }

  // The companion's JSON record for text, with both views' lines.
  const convert = (text, wellFormedText) => converted(module._exprtree_convert, text, wellFormedText);

  // The companion's --format=steps record for text.
  const steps = (text, wellFormedText) => converted(module._exprtree_steps, text, wellFormedText);

  // Both views of a table built by replaying steps, handed over as 32-bit
  // cells: the root, the count, and four for each node. A node made but not
  // yet given its operator or value shows a blank or 0 there.
  function viewsOf(table) {
    const cells = new Int32Array(2 + 4 * table.nodes.length);
    cells[0] = table.root;
    cells[1] = table.nodes.length;
    table.nodes.forEach((node, i) => {
      cells.set([node.left, node.right, node.branches, node.branches === 0 ? node.value ?? 0 : (node.op ?? " ").charCodeAt(0)], 2 + 4 * i);
    });
    const pointer = module._malloc(cells.byteLength);
    try {
      module.HEAPU8.set(new Uint8Array(cells.buffer), pointer);
      return JSON.parse(module.UTF8ToString(module._exprtree_views(pointer)));
    } finally {
      module._free(pointer);
    }
  }

  return { convert, steps, viewsOf };
}
