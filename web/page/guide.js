// The guide's grammar and limits, written from the core's limits so that
// the guide says what the parser does.

// The grammar, as the parser follows it.
export function writeGrammar(limits) {
  document.getElementById("grammar").textContent = Object.values(limits.grammar).join("\n");
}

// The limits as the core keeps and words them, before the fixed ones.
export function writeLimits(limits, language) {
  const list = document.getElementById("limits");
  for (const written of list.querySelectorAll("[data-limit]")) {
    written.remove();
  }
  list.prepend(...limits.kept[language].map((text) => {
    const item = document.createElement("li");
    item.dataset.limit = "";
    item.textContent = text;
    return item;
  }));
}
