#include "ViewLines.h"

#include <algorithm>

namespace exprtree {
namespace {

// The tree's lines below the title, as DrawTree writes them: a node's left
// subtree, the node, its right subtree.
void Walk(const NodeTable& table, TNodeIndex index, std::vector<TNodeIndex>& lines) {
    const TNode& node = table.Nodes[index];
    if (node.LeftChild != 0) {
        Walk(table, node.LeftChild, lines);
    }
    lines.push_back(index);
    if (node.RightChild != 0) {
        Walk(table, node.RightChild, lines);
    }
}

} // namespace

std::vector<TNodeIndex> NodesOfLines(const NodeTable& shown, View view) {
    const TNodeIndex root = shown.Root <= shown.NodeCount ? shown.Root : 0;
    // The braces make one element holding root; parentheses would make root elements.
    std::vector<TNodeIndex> lines{root};
    if (view == View::Listing) {
        for (TNodeIndex node = 1; node <= shown.NodeCount; ++node) {
            lines.push_back(node);
        }
    } else if (root != 0) {
        Walk(shown, root, lines);
    }
    return lines;
}

TNodeIndex NodeOfLine(const NodeTable& shown, View view, int line) {
    const std::vector<TNodeIndex> lines = NodesOfLines(shown, view);
    return line >= 0 && static_cast<std::size_t>(line) < lines.size() ? lines[line] : 0;
}

int LineOfNode(const NodeTable& shown, View view, TNodeIndex node) {
    const std::vector<TNodeIndex> lines = NodesOfLines(shown, view);
    const auto at = std::find(lines.begin() + 1, lines.end(), node);
    return node != 0 && at != lines.end() ? static_cast<int>(at - lines.begin()) : -1;
}

int LinkedLine(const NodeTable& shown, View from, int line) {
    if (line == 0) {
        return 0;
    }
    const TNodeIndex node = NodeOfLine(shown, from, line);
    // A line the view lacks gave node 0, which becomes -1 here.
    return LineOfNode(shown, from == View::Listing ? View::Tree : View::Listing, node);
}

int LineWritten(const Step& step, const NodeTable& shown, View view) {
    if (step.What != Step::Kind::Write) {
        return -1;
    }
    return step.Target == Field::Root ? 0 : LineOfNode(shown, view, step.Node);
}

} // namespace exprtree
