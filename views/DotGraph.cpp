#include "DotGraph.h"

#include "LineBuffer.h"

namespace exprtree {
namespace {

void PutEdge(LineBuffer& line, int from, TNodeIndex to) {
    line.Truncate(0);
    line.Put("    ");
    line.PutNumber(from, 1);
    line.Put(" -> ");
    line.PutNumber(to, 1);
    line.Put(';');
}

} // namespace

void DotGraph(const NodeTable& table, const LineSink& appendLine) {
    appendLine("digraph {");
    appendLine("    ordering=out;");
    LineBuffer line;
    for (int i = 1; i <= table.NodeCount; ++i) {
        const TNode& node = table.Nodes[i];
        line.Truncate(0);
        line.Put("    ");
        line.PutNumber(i, 1);
        line.Put(" [label=\"");
        if (node.Branches == 0) {
            line.PutNumber(node.Value, 1);
        } else {
            line.Put(node.Op);
        }
        line.Put("\"];");
        appendLine(line.Text());
        for (const TNodeIndex child : {node.LeftChild, node.RightChild}) {
            if (child != 0) {
                PutEdge(line, i, child);
                appendLine(line.Text());
            }
        }
    }
    appendLine("}");
}

} // namespace exprtree
