#include "TreeLayout.h"

#include <algorithm>
#include <array>
#include <string>

namespace exprtree {
namespace {

using Box = TreeLayout::Box;

// A subtree laid out around its root's centre at 0: for each row from the
// root's down, the leftmost and the rightmost pixel its boxes take there.
struct Outline {
    std::vector<int> Left;
    std::vector<int> Right;
};

std::string LabelOf(const TNode& node) {
    return node.Branches == 0 ? std::to_string(node.Value) : std::string(1, node.Op);
}

int WidthOf(std::size_t characters) {
    return static_cast<int>(characters) * TreeLayout::CharWidth + 2 * TreeLayout::Padding;
}

Outline OutlineOf(int width) {
    return {{-width / 2}, {width - width / 2}};
}

Outline Moved(Outline outline, int by) {
    for (int& x : outline.Left) {
        x += by;
    }
    for (int& x : outline.Right) {
        x += by;
    }
    return outline;
}

Outline Merged(const Outline& a, const Outline& b) {
    const bool aDeeper = a.Left.size() >= b.Left.size();
    Outline merged = aDeeper ? a : b;
    const Outline& other = aDeeper ? b : a;
    for (std::size_t row = 0; row < other.Left.size(); ++row) {
        merged.Left[row] = std::min(merged.Left[row], other.Left[row]);
        merged.Right[row] = std::max(merged.Right[row], other.Right[row]);
    }
    return merged;
}

// The root's row above the rows of what hangs below it.
Outline Stacked(Outline top, const Outline& below) {
    top.Left.insert(top.Left.end(), below.Left.begin(), below.Left.end());
    top.Right.insert(top.Right.end(), below.Right.begin(), below.Right.end());
    return top;
}

class Layouter {
public:
    explicit Layouter(const NodeTable& table) : Table(table) {}

    TreeLayout Run() {
        Result.Boxes.resize(Table.NodeCount);
        // The tree from the root first, then each node no tree has reached
        // yet as the root of one more.
        std::vector<TNodeIndex> roots;
        const auto addTree = [&](TNodeIndex n) {
            if (!Taken[n]) {
                roots.push_back(n);
                Take(n);
            }
        };
        if (Table.Root != 0 && Table.Root <= Table.NodeCount) {
            addTree(Table.Root);
        }
        for (TNodeIndex n = 1; n <= Table.NodeCount; ++n) {
            addTree(n);
        }
        int left = TreeLayout::Gap;
        for (const TNodeIndex root : roots) {
            const Outline outline = Place(root, 0);
            const int leftmost = *std::min_element(outline.Left.begin(), outline.Left.end());
            const int rightmost = *std::max_element(outline.Right.begin(), outline.Right.end());
            Shift(root, left - leftmost);
            left += rightmost - leftmost + 2 * TreeLayout::Gap;
        }
        for (const EmptyPlace& place : Empties) {
            Box box;
            box.Row = place.Row;
            box.Width = WidthOf(1);
            box.Left = Centre[place.Parent] + ChildAt[place.Parent][place.Side] - box.Width / 2;
            Result.Missings.push_back({place.Parent, place.Side == 0, Result.Boxes.size()});
            Result.Boxes.push_back(box);
        }
        int rows = 0;
        for (const Box& box : Result.Boxes) {
            rows = std::max(rows, box.Row + 1);
        }
        Result.Width = std::max(left - TreeLayout::Gap, 2 * TreeLayout::Gap);
        Result.Height = 2 * TreeLayout::Gap +
                        (rows > 0 ? (rows - 1) * TreeLayout::RowHeight + TreeLayout::BoxHeight : 0);
        return std::move(Result);
    }

private:
    // An operand the table does not hold yet: the side of its parent.
    struct EmptyPlace {
        TNodeIndex Parent;
        int Side;
        int Row;
    };

    // Gives each node to the first tree that reaches it.
    void Take(TNodeIndex n) {
        Taken[n] = true;
        const TNode& node = Table.Nodes[n];
        const std::array<TNodeIndex, 2> children = {node.LeftChild, node.RightChild};
        for (int side = 0; side < 2; ++side) {
            const TNodeIndex child = children[side];
            if (child != 0 && child <= Table.NodeCount && !Taken[child]) {
                Owns[n][side] = true;
                Take(child);
            }
        }
    }

    // Lays out the subtree of n in row depth around its root's centre at
    // 0, keeping where each operand's centre lies from its parent's.
    Outline Place(TNodeIndex n, int depth) {
        const TNode& node = Table.Nodes[n];
        Box& box = Result.Boxes[n - 1];
        box.Node = n;
        box.Label = LabelOf(node);
        box.Row = depth;
        box.Width = WidthOf(box.Label.size());
        const Outline own = OutlineOf(box.Width);
        if (node.Branches == 0) {
            return own;
        }
        if (node.Branches == 1) {
            return Stacked(own, Operand(n, 1, depth + 1));
        }
        const Outline left = Operand(n, 0, depth + 1);
        const Outline right = Operand(n, 1, depth + 1);
        // The right subtree as close to the left one as every row they
        // share allows, the operator centred above the two.
        int apart = 0;
        for (std::size_t row = 0; row < std::min(left.Right.size(), right.Left.size()); ++row) {
            apart = std::max(apart, left.Right[row] - right.Left[row] + TreeLayout::Gap);
        }
        ChildAt[n] = {-apart / 2, apart - apart / 2};
        return Stacked(own, Merged(Moved(left, ChildAt[n][0]), Moved(right, ChildAt[n][1])));
    }

    // The operand of n on side 0 (left) or 1 (right): its subtree; an empty
    // place where the table holds none yet; nothing where it lies in
    // another tree.
    Outline Operand(TNodeIndex n, int side, int depth) {
        const TNode& node = Table.Nodes[n];
        const TNodeIndex child = side == 0 ? node.LeftChild : node.RightChild;
        if (child == 0) {
            Empties.push_back({n, side, depth});
            return OutlineOf(WidthOf(1));
        }
        return Owns[n][side] ? Place(child, depth) : Outline{};
    }

    // Puts the root of n's subtree at centre x, and its operands where they
    // lie from it.
    void Shift(TNodeIndex n, int x) {
        Centre[n] = x;
        Box& box = Result.Boxes[n - 1];
        box.Left = x - box.Width / 2;
        const TNode& node = Table.Nodes[n];
        const std::array<TNodeIndex, 2> children = {node.LeftChild, node.RightChild};
        for (int side = 0; side < 2; ++side) {
            if (Owns[n][side]) {
                Result.Edges.push_back({n, children[side]});
                Shift(children[side], x + ChildAt[n][side]);
            }
        }
    }

    const NodeTable& Table;
    TreeLayout Result;
    std::array<bool, MaxNodes + 1> Taken{};
    std::array<std::array<bool, 2>, MaxNodes + 1> Owns{};
    std::array<std::array<int, 2>, MaxNodes + 1> ChildAt{};
    std::array<int, MaxNodes + 1> Centre{};
    std::vector<EmptyPlace> Empties;
};

} // namespace

TreeLayout LayOut(const NodeTable& table) {
    return Layouter(table).Run();
}

} // namespace exprtree
