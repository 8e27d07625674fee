// The call stack as a list in a box a few rows high, which keeps the
// innermost call in sight until the learner scrolls it away, each item
// beside its depth. A nest of parentheses holds hundreds of calls: only
// the rows in sight and one either side are made, and the others stand as
// padding, a row's height each, so that the box scrolls through all of
// them.

// The rows the box has room for, and those made beyond them on each side,
// so that a short scroll shows made rows before the next are.
export const RowsInSight = 8;
const RowsBeyondSight = 1;

// The rows [first, last) of count to make where the box's bottom edge
// stands fromEnd rows above the list's end. Pure.
export function rowsToMake(count, fromEnd) {
  const end = Math.max(Math.min(count, RowsInSight), count - Math.max(0, fromEnd));
  return { first: Math.max(0, end - RowsInSight - RowsBeyondSight), last: Math.min(count, end + RowsBeyondSight) };
}

// box scrolls rows, which hold the list and the column of its depths;
// the box listens until signal aborts.
export function stackView({ box, rows, depths, list }, signal) {
  let entries = [];
  let keyOf = () => "";
  let makeItem = () => null;
  // Where the learner left the box, counted in rows from the list's end,
  // so that a move need not ask the layout.
  let fromEnd = 0;
  let made = { first: 0, last: 0 };
  box.style.setProperty("--rows-in-sight", String(RowsInSight));

  function makeRows() {
    const { first, last } = rowsToMake(entries.length, fromEnd);
    const kept = new Map([...list.children].map((item) => [item.dataset.key, item]));
    const items = entries.slice(first, last).map((entry, i) => {
      const key = keyOf(entry);
      let item = kept.get(key);
      kept.delete(key);
      if (item === undefined) {
        item = makeItem(entry);
        item.dataset.key = key;
      }
      item.setAttribute("aria-posinset", String(first + i + 1));
      item.setAttribute("aria-setsize", String(entries.length));
      return item;
    });
    const sameRows = first === made.first && items.length === list.children.length &&
      items.every((item, i) => item === list.children[i]);
    if (!sameRows) {
      list.replaceChildren(...items);
      depths.textContent = items.map((item, i) => `${first + i + 1}.`).join("\n");
    }
    rows.style.setProperty("--rows-before", String(first));
    rows.style.setProperty("--rows-after", String(entries.length - last));
    made = { first, last };
  }

  // The box lays its list out from the end, so its scroll position is the
  // distance from there, zero or less.
  box.addEventListener("scroll", () => {
    const row = list.firstElementChild?.getBoundingClientRect().height ?? 0;
    fromEnd = row > 0 ? Math.floor(-box.scrollTop / row) : 0;
    const { first, last } = rowsToMake(entries.length, fromEnd);
    if (first !== made.first || last !== made.last) {
      makeRows();
    }
  }, { passive: true, signal });

  return {
    // The entries of stack, each made an item by item(entry) and known
    // across moves by key(entry).
    show(stack, key, item) {
      entries = stack;
      keyOf = key;
      makeItem = item;
      makeRows();
    },
  };
}
