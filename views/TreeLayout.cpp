#include "TreeLayout.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <string>

namespace exprtree {
namespace {

using Box = TreeLayout::Box;

// A node's label: its value's digits or its operator's character, or a
// blank while either is still to be written.
void PutLabel(std::string& label, const TNode& node, bool pending) {
    if (pending) {
        label.assign(1, ' ');
    } else if (node.Branches == 0) {
        char digits[16];
        const auto end = std::to_chars(digits, digits + sizeof digits, node.Value).ptr;
        label.assign(digits, end);
    } else {
        label.assign(1, node.Op);
    }
}

int WidthOf(std::size_t characters) {
    return static_cast<int>(characters) * TreeLayout::CharWidth + 2 * TreeLayout::Padding;
}

// Reingold and Tilford's tidy layout of binary trees, in linear time: each
// subtree is laid out around its root, then the right one is pushed as
// close to the left one as the two outlines allow. The outlines are walked
// down node by node; where one subtree is deeper than the other, a thread
// links the shallower one's last outline node to the next node of the
// deeper one's, so that the outline of the whole is walked the same way.
//
// The layout's members are indexed by slot: nodes 1..MaxNodes, then the
// places of missing operands.
class Layouter {
public:
    Layouter(const NodeTable& table, const PendingValues* pending)
        : Table(table), Pending(pending) {}

    TreeLayout Run() {
        Result.Boxes.resize(Table.NodeCount);
        Result.Boxes.reserve(3 * Table.NodeCount);
        Result.Edges.reserve(Table.NodeCount);
        std::vector<int> roots;
        const auto addTree = [&](TNodeIndex n) {
            if (!Claimed[n]) {
                roots.push_back(n);
                Claim(n);
            }
        };
        // The tree from the root first, then each node no tree has reached
        // yet as the root of one more.
        if (Table.Root != 0 && Table.Root <= Table.NodeCount) {
            Result.Root = Table.Root;
            addTree(Table.Root);
        }
        for (TNodeIndex n = 1; n <= Table.NodeCount; ++n) {
            addTree(n);
        }
        int left = TreeLayout::Gap;
        for (const int root : roots) {
            Lay(root);
            // The tree's extent with its root at 0, then the tree moved to
            // stand right of those before it.
            int leftmost = 0;
            int rightmost = 0;
            Extent(root, 0, leftmost, rightmost);
            Place(root, left - leftmost);
            left += rightmost - leftmost + 2 * TreeLayout::Gap;
        }
        Result.Width = std::max(left - TreeLayout::Gap, 2 * TreeLayout::Gap);
        int rows = 0;
        for (const Box& box : Result.Boxes) {
            rows = std::max(rows, box.Row + 1);
        }
        Result.Height = 2 * TreeLayout::Gap +
                        (rows > 0 ? (rows - 1) * TreeLayout::RowHeight + TreeLayout::BoxHeight : 0);
        return std::move(Result);
    }

private:
    static constexpr int Slots = MaxNodes + 1 + 2 * (MaxNodes + 1);

    // Gives each node to the first tree that reaches it, with its operands:
    // the nodes it owns, or places where the table holds none yet.
    void Claim(TNodeIndex n) {
        Claimed[n] = true;
        const TNode& node = Table.Nodes[n];
        std::string& label = Result.Boxes[n - 1].Label;
        PutLabel(label, node, IsPending(n));
        Width[n] = WidthOf(label.size());
        const int sides = node.Branches;
        for (int side = 2 - sides; side < 2; ++side) {
            const TNodeIndex child = side == 0 ? node.LeftChild : node.RightChild;
            if (child == 0) {
                const int place = NextPlace++;
                Width[place] = WidthOf(1);
                Kids[n][side] = place;
                Result.Missings.push_back({n, side == 0, 0});
            } else if (child <= Table.NodeCount && !Claimed[child]) {
                Kids[n][side] = child;
                Claim(child);
            }
        }
    }

    bool IsPending(int n) const { return Pending != nullptr && (*Pending)[n]; }

    int Only(int v) const { return Kids[v][0] != 0 ? Kids[v][0] : Kids[v][1]; }
    bool Both(int v) const { return Kids[v][0] != 0 && Kids[v][1] != 0; }

    // The next node down the left (side 0) or the right (side 1) outline,
    // and how far its centre lies from v's: the operand on that side, or
    // the only one, or where the outline's thread goes on.
    int Next(int v, int side, int& by) const {
        const int child = Kids[v][side] != 0 ? Kids[v][side] : Kids[v][1 - side];
        if (child != 0) {
            by = Offset[child];
            return child;
        }
        by = ThreadBy[v][side];
        return Thread[v][side];
    }

    int LeftEdge(int v) const { return -Width[v] / 2; }
    int RightEdge(int v) const { return Width[v] - Width[v] / 2; }

    // Lays out v's subtree: each operand's offset from its parent, and v's
    // deepest leftmost and rightmost outline nodes with their offsets.
    void Lay(int v) {
        if (Only(v) == 0) {
            Deepest[v] = {v, v};
            DeepestBy[v] = {0, 0};
            Depth[v] = 0;
            return;
        }
        if (!Both(v)) {
            const int child = Only(v);
            Lay(child);
            Offset[child] = 0;
            Deepest[v] = Deepest[child];
            DeepestBy[v] = DeepestBy[child];
            Depth[v] = Depth[child] + 1;
            return;
        }
        const int l = Kids[v][0];
        const int r = Kids[v][1];
        Lay(l);
        Lay(r);
        // Down the left subtree's right outline and the right subtree's
        // left one, at every depth both reach.
        int a = l;
        int b = r;
        int atA = 0;
        int atB = 0;
        int apart = 0;
        for (;;) {
            apart = std::max(apart, atA + RightEdge(a) - (atB + LeftEdge(b)) + TreeLayout::Gap);
            int byA = 0;
            int byB = 0;
            const int nextA = Next(a, 1, byA);
            const int nextB = Next(b, 0, byB);
            if (nextA == 0 || nextB == 0) {
                Join(v, l, r, nextA, atA + byA, nextB, atB + byB, apart);
                return;
            }
            a = nextA;
            b = nextB;
            atA += byA;
            atB += byB;
        }
    }

    // Places v's operands apart, threads the shallower subtree's outline on
    // to the deeper one's, and notes v's deepest outline nodes. nextA lies
    // at atA from l, nextB at atB from r: the outline nodes one depth below
    // where the walk stopped, or 0.
    void Join(int v, int l, int r, int nextA, int atA, int nextB, int atB, int apart) {
        Offset[l] = -apart / 2;
        Offset[r] = apart - apart / 2;
        Depth[v] = std::max(Depth[l], Depth[r]) + 1;
        if (Depth[l] < Depth[r]) {
            // Below the left subtree, the whole's left outline goes on down
            // the right one's.
            const int end = Deepest[l][0];
            Thread[end][0] = nextB;
            ThreadBy[end][0] = (Offset[r] + atB) - (Offset[l] + DeepestBy[l][0]);
            Deepest[v] = Deepest[r];
            DeepestBy[v] = {DeepestBy[r][0] + Offset[r], DeepestBy[r][1] + Offset[r]};
        } else if (Depth[l] > Depth[r]) {
            const int end = Deepest[r][1];
            Thread[end][1] = nextA;
            ThreadBy[end][1] = (Offset[l] + atA) - (Offset[r] + DeepestBy[r][1]);
            Deepest[v] = Deepest[l];
            DeepestBy[v] = {DeepestBy[l][0] + Offset[l], DeepestBy[l][1] + Offset[l]};
        } else {
            Deepest[v] = {Deepest[l][0], Deepest[r][1]};
            DeepestBy[v] = {DeepestBy[l][0] + Offset[l], DeepestBy[r][1] + Offset[r]};
        }
    }

    // The leftmost and the rightmost pixel of v's subtree, v's centre at x.
    void Extent(int v, int x, int& leftmost, int& rightmost) const {
        leftmost = std::min(leftmost, x + LeftEdge(v));
        rightmost = std::max(rightmost, x + RightEdge(v));
        for (const int child : Kids[v]) {
            if (child != 0) {
                Extent(child, x + Offset[child], leftmost, rightmost);
            }
        }
    }

    // Gives v's subtree its boxes, v's centre at x, in row depth.
    void Place(int v, int x, int row = 0) {
        Box* box = nullptr;
        if (v <= MaxNodes) {
            box = &Result.Boxes[v - 1];
            box->Node = static_cast<TNodeIndex>(v);
        } else {
            // Places are numbered from the first slot after the nodes, in
            // the order of Missings.
            const auto at = static_cast<std::size_t>(v - (MaxNodes + 1));
            Result.Missings[at].Box = Result.Boxes.size();
            box = &Result.Boxes.emplace_back();
        }
        box->Row = row;
        box->Width = Width[v];
        box->Left = x + LeftEdge(v);
        for (const int child : Kids[v]) {
            if (child != 0) {
                if (child <= MaxNodes) {
                    Result.Edges.push_back(
                        {static_cast<TNodeIndex>(v), static_cast<TNodeIndex>(child)});
                }
                Place(child, x + Offset[child], row + 1);
            }
        }
    }

    const NodeTable& Table;
    const PendingValues* Pending;
    TreeLayout Result;
    std::array<bool, MaxNodes + 1> Claimed{};
    // Each slot's operands (left, right; a sign's in the right), its box's
    // width, its centre's offset from its parent's, and its threads.
    std::array<std::array<int, 2>, Slots> Kids{};
    std::array<int, Slots> Width{};
    std::array<int, Slots> Offset{};
    std::array<std::array<int, 2>, Slots> Thread{};
    std::array<std::array<int, 2>, Slots> ThreadBy{};
    std::array<std::array<int, 2>, Slots> Deepest{};
    std::array<std::array<int, 2>, Slots> DeepestBy{};
    std::array<int, Slots> Depth{};
    int NextPlace = MaxNodes + 1;
};

} // namespace

TreeLayout LayOut(const NodeTable& table, const PendingValues* pending) {
    return Layouter(table, pending).Run();
}

} // namespace exprtree
