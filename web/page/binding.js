// The core, compiled to WebAssembly, behind calls that take and give plain
// values. No DOM: the module factory is handed in.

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

  // The parser's limits, grammar and procedures' names: {nodes, position,
  // literal, decisiveBytes, grammar: {rule: line}, rules: {language: {rule:
  // name}}}.
  const limits = JSON.parse(module.UTF8ToString(module._exprtree_limits()));

  // The core reads only the bytes that can decide a conversion, which as
  // many UTF-16 units and one more always cover, even where a character
  // is cut in two there.
  const decisiveUnits = limits.decisiveBytes + 1;

  // A conversion's answer: its record, how it ended (outcome), the status
  // line's text and the invalid character's UTF-16 length. However long
  // the text, the core is handed only what can decide its conversion, and
  // the record carries the text itself, as the companion writes it.
  function converted(entry, text, wellFormedText) {
    const answer = call(entry, text.slice(0, decisiveUnits));
    answer.record = { ...answer.record, text: wellFormedText };
    return answer;
  }

  // The companion's JSON record for text, with both views' lines; shown
  // where the page shows it, whose table the walk then goes over.
  const convert = (text, wellFormedText, shown) => converted((pointer, size) =>
    module._exprtree_convert(pointer, size, shown ? 1 : 0), text, wellFormedText);

  // The companion's --format=steps record for text; the core keeps the
  // steps for viewsAfter.
  const steps = (text, wellFormedText) => converted(module._exprtree_steps, text, wellFormedText);

  // Practice set n: its ten questions, each with its answer and what is
  // said of it in each language.
  const practice = (n) => JSON.parse(module.UTF8ToString(module._exprtree_practice(n)));

  // Practice set n as a file for a course's quiz, "moodle" (Moodle XML) or
  // "gift", in a language: what the companion's --practice=N writes.
  const practiceFile = (n, format, language) =>
    module.UTF8ToString(module._exprtree_practice_file(n, format === "moodle" ? 1 : 0, language === "en" ? 1 : 0));

  // Both views of the table as the first k steps of the latest recording
  // wrote it.
  const viewsAfter = (k) => JSON.parse(module.UTF8ToString(module._exprtree_views_after(k)));

  // What the stepper says of the latest recording, in a language, all at
  // once: {sentences, message, explanation, ending, calls}.
  const narration = (language) => call(module._exprtree_narration, language);

  // The walk of the table the latest answer showed, in an order ("pre",
  // "in" or "post") and a language: {visits: the nodes in order, said: a
  // sentence for each}.
  const walk = (order, language) => call((pointer, size) =>
    module._exprtree_walk(["pre", "in", "post"].indexOf(order), pointer, size), language);

  // Where the stepper's moves go in the latest recording: {unit: {next,
  // back}}, each the step a move goes to from each step, from 0 on.
  const moves = () => JSON.parse(module.UTF8ToString(module._exprtree_moves()));

  return { limits, convert, steps, practice, practiceFile, viewsAfter, narration, walk, moves };
}
