/*
 * Checks a finished tree layout against its node table and returns the first broken rule as text,
 * or an empty string. The order matters: box count and labels come first, then edges and missing
 * places are merged into one list of links, and the checks of rows, spacing and crossings build on
 * that list. Node numbers start at 1 but Boxes starts at 0, so node n has its box at n - 1.
 */
#include "LayoutChecks.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <map>
#include <utility>
#include <vector>

namespace exprtree::test {
namespace {

using Box = TreeLayout::Box;

// Where a link meets the box, as the picture draws it; an odd width puts
// it half a pixel left of the middle.
int Centre(const Box& box) {
    // Integer division rounds down: a box at 10 with width 25 has its centre at 22.
    return box.Left + box.Width / 2;
}

// Both pointers lead into layout.Boxes, so a link is valid only as long as the layout is neither
// changed nor destroyed.
struct Link {
    const Box* Parent;
    const Box* Child;
};

// Each row's leftmost and rightmost pixel of the subtree drawn from box.
using RowExtents = std::map<int, std::pair<int, int>>;

void ExtentsOf(const Box* box, const std::multimap<const Box*, const Box*>& operands,
               RowExtents& extents) {
    // A new row starts with an inverted range, so the first box on it sets both ends through min
    // and max. On a row already present try_emplace changes nothing, and the box only widens the
    // range.
    auto [extent, added] = extents.try_emplace(box->Row, INT_MAX, INT_MIN);
    extent->second.first = std::min(extent->second.first, box->Left);
    extent->second.second = std::max(extent->second.second, box->Left + box->Width);
    const auto [first, last] = operands.equal_range(box);
    for (auto operand = first; operand != last; ++operand) {
        ExtentsOf(operand->second, operands, extents);
    }
}

// The least room between two subtrees on the rows both reach.
int RoomBetween(const RowExtents& left, const RowExtents& right) {
    // Stays INT_MAX when the subtrees share no row. If the left one ends at 40 and 60 on two rows
    // and the right one begins at 52 and 70, the rooms are 12 and 10, and 10 is returned.
    int room = INT_MAX;
    for (const auto& [row, extent] : left) {
        const auto beside = right.find(row);
        if (beside != right.end()) {
            room = std::min(room, beside->second.first - extent.second);
        }
    }
    return room;
}

} // namespace

std::string LayoutViolation(const NodeTable& table, const TreeLayout& layout) {
    // Must hold before the loop below, which takes a box for each node by its index.
    if (layout.Boxes.size() != table.NodeCount + layout.Missings.size()) {
        return "not one box for every node and every missing operand";
    }
    for (int n = 1; n <= table.NodeCount; ++n) {
        const Box& box = layout.Boxes[n - 1];
        const TNode& node = table.Nodes[n];
        const std::string label =
            node.Branches == 0 ? std::to_string(node.Value) : std::string(1, node.Op);
        if (box.Node != n || box.Label != label) {
            return "the box of node " + std::to_string(n) + " is not labelled with it";
        }
        if (box.Width !=
            static_cast<int>(label.size()) * TreeLayout::CharWidth + 2 * TreeLayout::Padding) {
            return "the box of node " + std::to_string(n) + " is not as wide as its label";
        }
    }
    // Each operand of each node: a drawn link, a missing place, or a node
    // already drawn in the tree that reached it first.
    std::vector<Link> links;
    for (const TreeLayout::Edge& edge : layout.Edges) {
        links.push_back({&layout.Boxes[edge.Parent - 1], &layout.Boxes[edge.Child - 1]});
    }
    // Two slots for each node number, left then right: node 3 uses 6 and 7. Slots 0 and 1 stay
    // unused, as no node has number 0.
    std::vector<const Box*> missing(2 * (MaxNodes + 1), nullptr);
    for (const TreeLayout::Missing& place : layout.Missings) {
        // Box is an index into Boxes as it stands, while Parent is a node number and needs the 1
        // taken off.
        const Box* box = &layout.Boxes[place.Box];
        missing[2 * place.Parent + (place.Left ? 0 : 1)] = box;
        links.push_back({&layout.Boxes[place.Parent - 1], box});
    }
    // Side 0 is the left operand and 1 the right. The child's box counts only if an edge from n
    // leads to it; otherwise the missing place is returned, or null if there is none, and the
    // callers then skip their position checks.
    const auto operandOf = [&](int n, int side) -> const Box* {
        const TNode& node = table.Nodes[n];
        const TNodeIndex child = side == 0 ? node.LeftChild : node.RightChild;
        for (const TreeLayout::Edge& edge : layout.Edges) {
            if (edge.Parent == n && edge.Child == child && child != 0) {
                return &layout.Boxes[child - 1];
            }
        }
        return missing[2 * n + side];
    };
    for (int n = 1; n <= table.NodeCount; ++n) {
        const TNode& node = table.Nodes[n];
        const Box& box = layout.Boxes[n - 1];
        const std::string at = " at node " + std::to_string(n);
        // Exactly one of the two must exist: a right child in the table or a place standing in for
        // it.
        if (node.Branches >= 1 && (node.RightChild == 0) != (missing[2 * n + 1] != nullptr)) {
            return "a missing right operand without its place, or a place for one present" + at;
        }
        if (node.Branches == 2 && (node.LeftChild == 0) != (missing[2 * n] != nullptr)) {
            return "a missing left operand without its place, or a place for one present" + at;
        }
        const Box* right = node.Branches >= 1 ? operandOf(n, 1) : nullptr;
        const Box* left = node.Branches == 2 ? operandOf(n, 0) : nullptr;
        if (node.Branches == 1 && right != nullptr && Centre(*right) != Centre(box)) {
            return "a sign's operand not straight below it" + at;
        }
        if (left != nullptr && right != nullptr) {
            if (!(Centre(*left) < Centre(box) && Centre(box) < Centre(*right))) {
                return "the operands not on their sides" + at;
            }
            // Halfway, to the pixel.
            if (std::abs(2 * Centre(box) - Centre(*left) - Centre(*right)) > 1) {
                return "an operator not centred between its operands" + at;
            }
        }
    }
    std::multimap<const Box*, const Box*> operands;
    for (const Link& link : links) {
        // Since each link leads exactly one row down, the recursion in ExtentsOf cannot run in a
        // circle. It also lets the crossing check compare parents' rows alone.
        if (link.Child->Row != link.Parent->Row + 1) {
            return "an operand not one row below its node";
        }
        operands.emplace(link.Parent, link.Child);
    }
    std::vector<const Box*> byRow;
    for (const Box& box : layout.Boxes) {
        byRow.push_back(&box);
        if (box.Left < 0 || box.Left + box.Width > layout.Width ||
            box.Top() + TreeLayout::BoxHeight > layout.Height) {
            return "a box outside the picture";
        }
    }
    // Sorted by row and then from left to right, so comparing each box with the one before it is
    // enough to find a gap that is too small. Only the pointers move, and the layout keeps its
    // order.
    std::sort(byRow.begin(), byRow.end(), [](const Box* a, const Box* b) {
        return a->Row != b->Row ? a->Row < b->Row : a->Left < b->Left;
    });
    for (std::size_t i = 1; i < byRow.size(); ++i) {
        if (byRow[i]->Row == byRow[i - 1]->Row &&
            byRow[i - 1]->Left + byRow[i - 1]->Width + TreeLayout::Gap > byRow[i]->Left) {
            return "two boxes of row " + std::to_string(byRow[i]->Row) + " closer than the gap";
        }
    }
    // Pushed together as far as the outlines allow: on some row the two
    // subtrees of a binary node stand exactly the gap apart.
    for (int n = 1; n <= table.NodeCount; ++n) {
        const Box* left = table.Nodes[n].Branches == 2 ? operandOf(n, 0) : nullptr;
        const Box* right = table.Nodes[n].Branches == 2 ? operandOf(n, 1) : nullptr;
        if (left == nullptr || right == nullptr) {
            continue;
        }
        RowExtents leftExtents;
        RowExtents rightExtents;
        ExtentsOf(left, operands, leftExtents);
        ExtentsOf(right, operands, rightExtents);
        // A smaller room means the outlines come too close, a larger one that they could still
        // move together. Both operands stand on the row below n, so at least one row is shared.
        if (RoomBetween(leftExtents, rightExtents) != TreeLayout::Gap) {
            return "subtrees not pushed together at node " + std::to_string(n);
        }
    }
    for (const Link& a : links) {
        for (const Link& b : links) {
            const bool sameBand = a.Parent->Row == b.Parent->Row;
            const int above = Centre(*a.Parent) - Centre(*b.Parent);
            const int below = Centre(*a.Child) - Centre(*b.Child);
            // Two links cross when the order of their upper ends is the reverse of that of their
            // lower ends. Links from one parent have a difference of 0 above and so never count.
            if (sameBand && ((above < 0 && below > 0) || (above > 0 && below < 0))) {
                return "two links cross";
            }
        }
    }
    return "";
}

} // namespace exprtree::test
