#pragma once

#include "NodeTable.h"
#include "Steps.h"

namespace exprtree {

// What the lines of both views stand for. Line 0 (the listing's root line
// "根＝ r", the tree's title "Route") stands for the table's root, line k
// after it for node k: so the two views' line k is one node, and the
// picture's node k one line. The table is the one the views show: see
// TableShown, and TableShownAt while stepping.

// The node a line stands for; 0 for none: line 0 before the table has a
// root, and a line the views do not have.
TNodeIndex NodeOfLine(const NodeTable& shown, int line);

// The line of a node's own, k for node k; -1 for an index the table does
// not hold.
int LineOfNode(const NodeTable& shown, TNodeIndex node);

// The line the stepper marks as written by a step: the root line for the
// root, a node's line for any field of the node; -1 for a step that
// writes nothing.
int LineWritten(const Step& step, const NodeTable& shown);

} // namespace exprtree
