// The call stack as a list in a box a few rows high, which keeps the
// innermost call in sight until the learner scrolls it away, each item
// beside its depth. A nest of parentheses holds hundreds of calls: only
// the rows in sight and one either side are made, and the others stand as
// padding, a row's height each, so that the box scrolls through all of
// them. A scroll faster than a row a frame may show a row's padding for
// that frame, until its item is made.

// The rows the box has room for, and those made beyond them on each side.
export const RowsInSight = 8;
const RowsBeyondSight = 1;

// The rows [first, last) of count to make where the box's bottom edge
// stands fromEnd rows above the list's end, a whole row or part of one.
// Pure.
export function rowsToMake(count, fromEnd) {
  const end = Math.max(Math.min(count, RowsInSight), count - Math.floor(Math.max(0, fromEnd)));
  return { first: Math.max(0, end - RowsInSight - RowsBeyondSight), last: Math.min(count, end + RowsBeyondSight) };
}

// box scrolls rows, which hold the list and the column of its depths.
// An entry of the stack is made an item by itemOf(entry), and known across
// moves by keyOf(entry), which must tell apart any two entries whose items
// differ. The box listens until signal aborts.
export function stackView({ box, rows, depths, list }, { keyOf, itemOf }, signal) {
  let entries = [];
  const keys = new WeakMap();
  // How far the box is scrolled up from the list's end, in pixels, and a
  // row's height, as the last scroll or resize found them, so that a move
  // need not ask the layout.
  let scrolled = 0;
  let row = 0;
  // The box's height inside, as it was last resized.
  let sight = 0;
  let made = { first: 0, last: 0 };
  box.style.setProperty("--rows-in-sight", String(RowsInSight));

  const fromEnd = () => (row > 0 ? scrolled / row : 0);

  function makeRows() {
    const { first, last } = rowsToMake(entries.length, fromEnd());
    const kept = new Map([...list.children].map((item) => [keys.get(item), item]));
    const items = entries.slice(first, last).map((entry, i) => {
      const key = keyOf(entry);
      let item = kept.get(key);
      kept.delete(key);
      if (item === undefined) {
        item = itemOf(entry);
        keys.set(item, key);
      }
      item.setAttribute("aria-posinset", String(first + i + 1));
      item.setAttribute("aria-setsize", String(entries.length));
      return item;
    });
    const sameRows = first === made.first && items.length === list.children.length &&
      items.every((item, i) => item === list.children[i]);
    if (!sameRows) {
      list.replaceChildren(...items);
      depths.textContent = items.map((_, i) => `${first + i + 1}.`).join("\n");
    }
    rows.style.setProperty("--rows-before", String(first));
    rows.style.setProperty("--rows-after", String(entries.length - last));
    made = { first, last };
  }

  // The box lays its list out from the end, so its scroll position is the
  // distance from there, zero or less.
  function followScroll() {
    row = list.firstElementChild?.getBoundingClientRect().height ?? 0;
    scrolled = Math.max(0, -box.scrollTop);
    const { first, last } = rowsToMake(entries.length, fromEnd());
    if (first !== made.first || last !== made.last) {
      makeRows();
    }
  }
  box.addEventListener("scroll", followScroll, { signal });
  // A row's height and the box's change with the text's size; a box
  // scrolled up is scrolled as far in rows as it was.
  const resizing = new ResizeObserver(() => {
    sight = box.clientHeight;
    const before = row;
    row = list.firstElementChild?.getBoundingClientRect().height ?? 0;
    if (scrolled > 0 && before > 0 && row !== before) {
      scrolled *= row / before;
      box.scrollTop = -scrolled;
    }
    followScroll();
  });
  resizing.observe(box);
  signal.addEventListener("abort", () => resizing.disconnect());

  return {
    // Shows stack. A box scrolled away from the end keeps the rows it
    // shows where they are, as far as the stack still reaches them: the
    // rows a move adds or takes away at the end move its distance from
    // there. A box scrolled less than half a row from the end is taken to
    // be at the end, and put there.
    show(stack) {
      if (scrolled > 0 && scrolled < row / 2) {
        scrolled = 0;
        box.scrollTop = 0;
      }
      const keptInSight = scrolled > 0;
      if (keptInSight) {
        scrolled = Math.min(Math.max(0, scrolled + (stack.length - entries.length) * row),
          Math.max(0, stack.length * row - sight));
      }
      entries = stack;
      makeRows();
      if (keptInSight) {
        box.scrollTop = -scrolled;
      }
    },
    // A box shown again starts at the end, where the browser may have kept
    // where it was scrolled.
    toEnd() {
      scrolled = 0;
      box.scrollTop = 0;
    },
  };
}
