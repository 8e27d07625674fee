/*
 * Writes the root line and then a line per node through one reused LineBuffer, each Put continuing
 * from the end the one before it returned.
 */
#include "ListNodes.h"

#include "LineBuffer.h"

namespace exprtree {

void ListNodes(const NodeTable& table, const LineSink& appendLine) {
    LineBuffer line;
    appendLine(line.Upto(PutTwoColumns(Put(line.Begin(), "根＝"), table.Root)));

    // Index 0 stands for no node, so the rows begin at 1 and a missing operand shows as " 0".
    for (int i = 1; i <= table.NodeCount; ++i) {
        const TNode& node = table.Nodes[i];
        char* end = PutTwoColumns(line.Begin(), i);
        end = PutTwoColumns(Put(end, " : 左＝"), node.LeftChild);
        end = PutTwoColumns(Put(end, "  右＝"), node.RightChild);
        end = PutNumber(Put(end, "  枝＝"), node.Branches);
        if (node.Branches == 0) {
            end = PutNumber(Put(end, "　値＝"), node.Value);
        } else {
            end = Put(Put(end, "　"), node.Op);
        }
        appendLine(line.Upto(end));
    }
}

} // namespace exprtree
