#pragma once

#include "NodeTable.h"
#include "Steps.h"

#include <cstddef>
#include <string>
#include <vector>

namespace exprtree {

// The tree drawn top-down, as a textbook draws it: one row per depth, the
// left operand left of its operator and the right one right of it, the
// operator centred between them, a sign's operand straight below it. Each
// box is as wide as its label. Subtrees are pushed together as closely as
// their outlines allow (Reingold and Tilford's tidy layout), so no two
// boxes overlap and no two edges cross. Positions are in pixels.
struct TreeLayout {
    static constexpr int CharWidth = 9;
    static constexpr int Padding = 8;
    static constexpr int BoxHeight = 28;
    static constexpr int RowHeight = 64;
    // The least room between two boxes of a row, and around the picture.
    static constexpr int Gap = 12;

    struct Box {
        // The node, or 0 for a missing operand's place.
        TNodeIndex Node = 0;
        std::string Label;
        int Row = 0;
        int Left = 0;
        int Width = 0;
        int Top() const { return Gap + Row * RowHeight; }
    };
    // A link from an operator or sign to its operand.
    struct Edge {
        TNodeIndex Parent = 0;
        TNodeIndex Child = 0;
    };
    // An operand the table does not hold yet, drawn in its place.
    struct Missing {
        TNodeIndex Parent = 0;
        bool Left = false;
        std::size_t Box = 0;
    };

    // The nodes' boxes, in node order, then the missing operands' places.
    std::vector<Box> Boxes;
    // The table's root, whose tree stands first; 0 for none.
    TNodeIndex Root = 0;
    std::vector<Edge> Edges;
    std::vector<Missing> Missings;
    int Width = 0;
    int Height = 0;

    // How many nodes it draws, the first boxes.
    std::size_t NodeCount() const { return Boxes.size() - Missings.size(); }
};

// Lays out the table's tree from Root and, beside it in the order of their
// roots' indices, every subtree of nodes not yet linked to it, as while
// stepping: nothing of the table is dropped. A link to a node already drawn,
// which a table has for the one step in which a new operator holds the old
// subtree before taking its slot, is not drawn twice. A label not yet
// written (an operator's blank) is kept as it is, and a number whose value
// is pending is labelled blank too.
TreeLayout LayOut(const NodeTable& table, const PendingValues* pending = nullptr);

} // namespace exprtree
