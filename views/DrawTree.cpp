#include "DrawTree.h"

#include "LineBuffer.h"

namespace exprtree {
namespace {

// Every piece is five columns wide, the box character counting two.
constexpr std::string_view NoLine = "     ";
constexpr std::string_view PassingLine = "   │";
constexpr std::string_view LeftConnector = "   ┌";
constexpr std::string_view RightConnector = "   └";

// A node's path spells the way down from the title line: "R" for the root,
// then "L" for each step to a left child and "R" for each step to a right
// child. Its line starts with one piece per pair of neighbouring letters:
// the line of an ancestor passes the row exactly where the path turns.
// Those pieces are the same for a whole subtree, so Line keeps them for the
// node being drawn, each level adding its piece on the way down and taking
// it off on the way back.
class TreeDrawer {
public:
    TreeDrawer(const NodeTable& table, const LineSink& appendLine)
        : Table(table), AppendLine(appendLine) {}

    // step is the last letter of the node's path.
    void DrawNode(TNodeIndex index, char step) {
        const TNode& node = Table.Nodes[index];
        if (node.LeftChild != 0) {
            DrawChild(node.LeftChild, step, 'L');
        }
        AppendNodeLine(node, step);
        if (node.RightChild != 0) {
            DrawChild(node.RightChild, step, 'R');
        }
    }

private:
    void DrawChild(TNodeIndex child, char parentStep, char step) {
        const std::size_t prefix = Line.Size();
        Line.Put(parentStep == step ? NoLine : PassingLine);
        DrawNode(child, step);
        Line.Truncate(prefix);
    }

    void AppendNodeLine(const TNode& node, char step) {
        const std::size_t prefix = Line.Size();
        Line.Put(step == 'L' ? LeftConnector : RightConnector);
        Line.Put(' ');
        switch (node.Branches) {
        case 0:
            Line.PutNumber(node.Value, 1);
            break;
        case 1:
            Line.Put(node.Op);
            Line.Put(" ┐");
            break;
        default:
            Line.Put(node.Op);
            Line.Put(" ┤");
            break;
        }
        AppendLine(Line.Text());
        Line.Truncate(prefix);
    }

    const NodeTable& Table;
    const LineSink& AppendLine;
    LineBuffer Line;
};

} // namespace

void DrawTree(const NodeTable& table, const LineSink& appendLine) {
    appendLine("Route");
    if (table.Root != 0) {
        TreeDrawer(table, appendLine).DrawNode(table.Root, 'R');
    }
}

} // namespace exprtree
