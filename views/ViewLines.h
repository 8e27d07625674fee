#pragma once

#include "NodeTable.h"
#include "Steps.h"

#include <vector>

namespace exprtree {

// What the lines of the views stand for. Line 0, the listing's root line
// "根＝ r" and the tree's title "Route", stands for the table's root; the
// listing's line k after it for node k, and the tree's for the nodes it
// draws from the root, in its order. In a finished table that is node k
// too, so that the two views' line k is one node; while stepping, the tree
// draws only what hangs from the root so far. The table is the one the
// views show: see TableShown, and TableShownAt while stepping.
enum class View { Listing, Tree };

// The node each line of the view stands for, from line 0; 0 for none (the
// root line before the table has a root).
std::vector<TNodeIndex> NodesOfLines(const NodeTable& shown, View view);

// The node of one line; 0 for none, also for a line the view does not
// have.
TNodeIndex NodeOfLine(const NodeTable& shown, View view, int line);

// The line of a node's own; -1 for a node the view does not draw.
int LineOfNode(const NodeTable& shown, View view, TNodeIndex node);

// The line of the other view linked with a line of one: the root line
// with the title, a node's line with the node's; -1 where the other view
// does not draw the node.
int LinkedLine(const NodeTable& shown, View from, int line);

// The line the stepper marks as written by a step: the root line for the
// root, a node's line for any field of the node; -1 for a step that
// writes nothing and for a node the view does not draw.
int LineWritten(const Step& step, const NodeTable& shown, View view);

} // namespace exprtree
