#pragma once

#include "Narration.h"
#include "NodeTable.h"
#include "Notation.h"

#include <string>
#include <vector>

namespace exprtree {

// The walk of the tree from the root in a notation's order: preorder for
// prefix, inorder for infix, postorder for postfix. A node is visited
// where its notation writes it, so that after k visits the notation's
// tokens of those nodes are the ones written.

// The nodes of the tree from the table's root in the order the notation
// visits them, each once; none for an empty table.
std::vector<TNodeIndex> VisitOrder(const NodeTable& table, Notation notation);

// One sentence per visit, in the order of visits: the node, its token and
// where the notation writes it against its operands, or, on a table the
// stepper shows, that it holds no value or operator yet.
std::vector<std::string> WalkSentences(const NodeTable& table, Notation notation, Language language,
                                       const PendingValues* pending = nullptr);

} // namespace exprtree
