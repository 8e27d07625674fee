#include "DrawTree.h"

#include <string>

namespace exprtree {
namespace {

// Every piece is five columns wide, the box character counting two.
constexpr std::string_view NoLine = "     ";
constexpr std::string_view PassingLine = "   │";
constexpr std::string_view LeftConnector = "   ┌";
constexpr std::string_view RightConnector = "   └";

class TreeDrawer {
public:
    TreeDrawer(const NodeTable& table, const LineSink& appendLine)
        : Table(table), AppendLine(appendLine) {}

    // Path spells the way down from the title line: "R" for the root, then
    // one letter per step, "L" to a left child and "R" to a right child.
    // It is shared by the whole walk, each level adding and removing its letter.
    void DrawNode(TNodeIndex index, char step) {
        const TNode& node = Table.Nodes[index];
        Path += step;
        if (node.LeftChild != 0) {
            DrawNode(node.LeftChild, 'L');
        }
        AppendLine(NodeLine(node));
        if (node.RightChild != 0) {
            DrawNode(node.RightChild, 'R');
        }
        Path.pop_back();
    }

private:
    // An ancestor's line passes this row where the path turns.
    const std::string& NodeLine(const TNode& node) {
        Line.clear();
        for (std::size_t i = 0; i + 1 < Path.size(); ++i) {
            Line += Path[i] == Path[i + 1] ? NoLine : PassingLine;
        }
        Line += Path.back() == 'L' ? LeftConnector : RightConnector;
        Line += ' ';
        switch (node.Branches) {
        case 0:
            Line += std::to_string(node.Value);
            break;
        case 1:
            Line += node.Op;
            Line += " ┐";
            break;
        default:
            Line += node.Op;
            Line += " ┤";
            break;
        }
        return Line;
    }

    const NodeTable& Table;
    const LineSink& AppendLine;
    std::string Path;
    std::string Line;
};

} // namespace

void DrawTree(const NodeTable& table, const LineSink& appendLine) {
    appendLine("Route");
    if (table.Root != 0) {
        TreeDrawer(table, appendLine).DrawNode(table.Root, 'R');
    }
}

} // namespace exprtree
