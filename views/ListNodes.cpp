#include "ListNodes.h"

#include "LineBuffer.h"

namespace exprtree {

void ListNodes(const NodeTable& table, const LineSink& appendLine) {
    LineBuffer line;
    appendLine(line.Upto(PutNumber(Put(line.Begin(), "根＝"), table.Root, 2)));

    for (int i = 1; i <= table.NodeCount; ++i) {
        const TNode& node = table.Nodes[i];
        char* end = PutNumber(line.Begin(), i, 2);
        end = PutNumber(Put(end, " : 左＝"), node.LeftChild, 2);
        end = PutNumber(Put(end, "  右＝"), node.RightChild, 2);
        end = PutNumber(Put(end, "  枝＝"), node.Branches, 1);
        if (node.Branches == 0) {
            end = PutNumber(Put(end, "　値＝"), node.Value, 1);
        } else {
            end = Put(Put(end, "　"), node.Op);
        }
        appendLine(line.Upto(end));
    }
}

} // namespace exprtree
