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
// node being drawn: each level writes its piece after its parent's and hands
// down where the pieces end, and a sibling writes over what the subtree
// before it left there.
class TreeDrawer {
public:
    TreeDrawer(const NodeTable& table, const LineSink& appendLine)
        : Table(table), AppendLine(appendLine) {}

    // step is the last letter of the node's path, and the line holds its
    // pieces up to prefix.
    void DrawNode(TNodeIndex index, char step, char* prefix) {
        const TNode& node = Table.Nodes[index];
        if (node.LeftChild != 0) {
            DrawChild(node.LeftChild, step, 'L', prefix);
        }
        AppendNodeLine(node, step, prefix);
        if (node.RightChild != 0) {
            DrawChild(node.RightChild, step, 'R', prefix);
        }
    }

    void Draw(TNodeIndex root) { DrawNode(root, 'R', Line.Begin()); }

private:
    // Each piece put as the constant it is: a copy of either length chosen
    // at run time would be a call of its own.
    void DrawChild(TNodeIndex child, char parentStep, char step, char* prefix) {
        DrawNode(child, step, parentStep == step ? Put(prefix, NoLine) : Put(prefix, PassingLine));
    }

    void AppendNodeLine(const TNode& node, char step, char* prefix) {
        char* end = Put(Put(prefix, step == 'L' ? LeftConnector : RightConnector), ' ');
        switch (node.Branches) {
        case 0:
            end = PutNumber(end, node.Value);
            break;
        case 1:
            end = Put(Put(end, node.Op), " ┐");
            break;
        default:
            end = Put(Put(end, node.Op), " ┤");
            break;
        }
        AppendLine(Line.Upto(end));
    }

    const NodeTable& Table;
    const LineSink& AppendLine;
    LineBuffer Line;
};

} // namespace

void DrawTree(const NodeTable& table, const LineSink& appendLine) {
    appendLine("Route");
    if (table.Root != 0) {
        TreeDrawer(table, appendLine).Draw(table.Root);
    }
}

} // namespace exprtree
