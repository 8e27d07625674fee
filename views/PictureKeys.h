#pragma once

#include "NodeTable.h"
#include "TreeLayout.h"

namespace exprtree {

// The keys that move the choice through the picture.
enum class PictureKey { Left, Right, Up, Down, Home, End };

// The node a key chooses in the picture of a layout, from the node chosen
// (0, or any index the layout does not draw, for none): Left and Right the
// one before or after in node order, which is the picture's left-to-right
// order, Up the parent drawn above it, Down the left or only operand drawn
// below it, Home the first node and End the last. Where there is nowhere
// to go (Left from node 1, Right from the last, Up from a tree's root, Down
// from a number or from a sign whose operand is still missing) the choice
// stays. With none chosen every key chooses the root, or node 1 while the
// table has none yet; a layout without nodes gives 0 for every key.
TNodeIndex NodeAfterKey(const TreeLayout& layout, TNodeIndex from, PictureKey key);

} // namespace exprtree
