#include "ListNodes.h"

#include <charconv>
#include <string>

namespace exprtree {
namespace {

// Appends value right-aligned in at least width columns, as printf's "%*d".
void AppendNumber(std::string& line, int value, int width) {
    char digits[12];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    const int length = static_cast<int>(end - digits);
    if (length < width) {
        line.append(width - length, ' ');
    }
    line.append(digits, end);
}

} // namespace

void ListNodes(const NodeTable& table, const LineSink& appendLine) {
    std::string line = "根＝";
    AppendNumber(line, table.Root, 2);
    appendLine(line);

    for (int i = 1; i <= table.NodeCount; ++i) {
        const TNode& node = table.Nodes[i];
        line.clear();
        AppendNumber(line, i, 2);
        line += " : 左＝";
        AppendNumber(line, node.LeftChild, 2);
        line += "  右＝";
        AppendNumber(line, node.RightChild, 2);
        line += "  枝＝";
        AppendNumber(line, node.Branches, 1);
        line += "　";
        if (node.Branches == 0) {
            line += "値＝";
            AppendNumber(line, node.Value, 1);
        } else {
            line += node.Op;
        }
        appendLine(line);
    }
}

} // namespace exprtree
