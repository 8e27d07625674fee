#include "ListNodes.h"

#include "LineBuffer.h"

namespace exprtree {

void ListNodes(const NodeTable& table, const LineSink& appendLine) {
    LineBuffer line;
    line.Put("根＝");
    line.PutNumber(table.Root, 2);
    appendLine(line.Text());

    for (int i = 1; i <= table.NodeCount; ++i) {
        const TNode& node = table.Nodes[i];
        line.Truncate(0);
        line.PutNumber(i, 2);
        line.Put(" : 左＝");
        line.PutNumber(node.LeftChild, 2);
        line.Put("  右＝");
        line.PutNumber(node.RightChild, 2);
        line.Put("  枝＝");
        line.PutNumber(node.Branches, 1);
        line.Put("　");
        if (node.Branches == 0) {
            line.Put("値＝");
            line.PutNumber(node.Value, 1);
        } else {
            line.Put(node.Op);
        }
        appendLine(line.Text());
    }
}

} // namespace exprtree
