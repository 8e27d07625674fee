/*
 * Makes one pass over the node table in index order, building each line in a single reused
 * LineBuffer and handing it to the sink before the next line overwrites it.
 */
#include "DotGraph.h"

#include "LineBuffer.h"

namespace exprtree {

void DotGraph(const NodeTable& table, const LineSink& appendLine) {
    appendLine("digraph {");
    appendLine("    ordering=out;");
    LineBuffer line;
    for (int i = 1; i <= table.NodeCount; ++i) {
        const TNode& node = table.Nodes[i];
        // The node's name starts its line and the lines of its edges.
        char* const named = PutNumber(Put(line.Begin(), "    "), i);
        char* end = Put(named, " [label=\"");
        if (node.Branches == 0) {
            end = PutNumber(end, node.Value);
        } else {
            end = Put(end, node.Op);
        }
        appendLine(line.Upto(Put(end, "\"];")));
        // Each edge is written from named on, over the label or the edge before it, so node 3 with
        // child 5 gives "3 -> 5;" after the indent. Index 0 means no child.
        for (const TNodeIndex child : {node.LeftChild, node.RightChild}) {
            if (child != 0) {
                appendLine(line.Upto(Put(PutNumber(Put(named, " -> "), child), ';')));
            }
        }
    }
    appendLine("}");
}

} // namespace exprtree
