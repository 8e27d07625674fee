// The parser's steps as the stepper moves through them: the procedures
// active after the first k steps and where the scanner stands. The table
// the steps wrote is the core's to replay, what each step says the core's
// to say, and where a move stops the core's to find. Pure: no DOM.

// The procedures active after the first k steps, outermost first, each
// with where it began and the step that entered it.
export function stackAt(steps, k) {
  const stack = [];
  for (const [index, step] of steps.slice(0, k).entries()) {
    if (step.kind === "enter") {
      stack.push({ rule: step.rule, position: step.position, step: index });
    } else if (step.kind === "leave") {
      stack.pop();
    }
  }
  return stack;
}

// Where the scanner stands after the first k steps, 0 before it first
// moves, and the message step among them, if any.
export function scannerAt(steps, k) {
  let position = 0;
  let message = null;
  for (const step of steps.slice(0, k)) {
    if (step.kind === "scan") {
      position = step.position;
    } else if (step.kind === "message") {
      message = step;
      position = step.position;
    }
  }
  return { position, message };
}

// Where a move by the unit goes from step at, as the core says (moves,
// from the binding's moves): the next stop after it, or the one before it;
// the last step, or none, where there is no such stop.
export function moveBy(moves, at, unit, forward) {
  return moves[unit][forward ? "next" : "back"][at];
}
