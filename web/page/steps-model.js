// The parser's steps as the stepper moves through them: the procedures
// active after the first k steps, where the scanner stands and where a
// move goes. The table the steps wrote is the core's to replay, and what
// each step says the core's to say. Pure: no DOM.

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

// The fields a node of each kind has written once it is whole.
const FieldsOfKind = [["branches", "value"], ["branches", "op", "right"], ["branches", "left", "op", "right"]];

// Whether step k (1-based) is a stop of the unit the stepper moves by:
// every step, a write to the table, the last write of a node's fields, an
// entry into a procedure, or the message or the halt.
export function stopsOf(steps, unit) {
  const written = new Map();
  return steps.map((step) => {
    switch (unit) {
      case "write":
        return step.kind === "write";
      case "enter":
        return step.kind === "enter";
      case "stop":
        return step.kind === "message" || step.kind === "halt";
      case "node": {
        if (step.kind !== "write" || step.field === "root") {
          return false;
        }
        if (step.field === "branches") {
          written.set(step.node, { kind: step.value, fields: new Set() });
        }
        const node = written.get(step.node);
        const whole = () => FieldsOfKind[node.kind].every((field) => node.fields.has(field));
        const before = whole();
        node.fields.add(step.field);
        return !before && whole();
      }
      default:
        return true;
    }
  });
}

// Where a move by the unit goes from step at: the next stop after it, or
// the one before it; the last step, or none, where there is no such stop.
export function moveBy(steps, at, unit, forward) {
  const stops = stopsOf(steps, unit);
  if (forward) {
    for (let k = at + 1; k <= steps.length; ++k) {
      if (stops[k - 1]) {
        return k;
      }
    }
    return steps.length;
  }
  for (let k = Math.min(at, steps.length + 1) - 1; k >= 1; --k) {
    if (stops[k - 1]) {
      return k;
    }
  }
  return 0;
}
