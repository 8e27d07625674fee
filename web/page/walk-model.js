// The walk of the tree as the page shows it: which notation each order
// writes, and at a step of the walk which node is visited, which were
// before it and which tokens are still to be written. The order of visits
// is the core's. Pure: no DOM.

// Each order, by the name a link gives it, and the notation it writes.
export const WalkOrders = { pre: "prefix", in: "infix", post: "postfix" };

// Step 0 is no walk; step k of count visits has visited k nodes.
export const walkStep = (k, count) => Math.max(0, Math.min(count, k));

// At step k of the visits: the node visited there (0 for none) and those
// visited before it.
export function walkAt(visits, k) {
  const at = walkStep(k, visits.length);
  return { current: at === 0 ? 0 : visits[at - 1], visited: visits.slice(0, Math.max(0, at - 1)) };
}

// For each token of the walk's notation, by its node, whether it is still
// to be written at step k: its node not yet visited. A "?" is its node's,
// a parenthesis its operation's. At step 0 nothing is pending.
export function pendingAt(tokenNodes, visits, k) {
  const written = new Set(visits.slice(0, walkStep(k, visits.length)));
  return tokenNodes.map((node) => k > 0 && !written.has(node));
}

// The step a key moves the walk to from step k of count, or null for a
// key that does not move it: the arrows by one visit, Home and End to the
// first and the last.
export function stepAfterKey(key, k, count) {
  const moves = { ArrowLeft: k - 1, ArrowRight: k + 1, Home: Math.min(1, count), End: count };
  return key in moves ? walkStep(moves[key], count) : null;
}
