#include "DotGraph.h"

#include "LineBuffer.h"

namespace exprtree {

void DotGraph(const NodeTable& table, const LineSink& appendLine) {
    appendLine("digraph {");
    appendLine("    ordering=out;");
    LineBuffer line;
    for (int i = 1; i <= table.NodeCount; ++i) {
        const TNode& node = table.Nodes[i];
        char* end = Put(PutNumber(Put(line.Begin(), "    "), i, 1), " [label=\"");
        if (node.Branches == 0) {
            end = PutNumber(end, node.Value, 1);
        } else {
            end = Put(end, node.Op);
        }
        appendLine(line.Upto(Put(end, "\"];")));
        for (const TNodeIndex child : {node.LeftChild, node.RightChild}) {
            if (child != 0) {
                end = PutNumber(Put(PutNumber(Put(line.Begin(), "    "), i, 1), " -> "), child, 1);
                appendLine(line.Upto(Put(end, ';')));
            }
        }
    }
    appendLine("}");
}

} // namespace exprtree
