#include "ConversionSupport.h"

#include "Convert.h"
#include "DrawTree.h"
#include "ListNodes.h"

#include <fstream>
#include <functional>
#include <stdexcept>

namespace exprtree::test {

std::vector<std::string> ConvertCollecting(NodeTable& table, std::string_view text) {
    std::vector<std::string> messages;
    Convert(table, text, [&](std::string_view message) { messages.emplace_back(message); });
    return messages;
}

std::string Parenthesize(const NodeTable& table) {
    const std::function<std::string(TNodeIndex)> shape = [&](TNodeIndex index) -> std::string {
        if (index == 0) {
            return "?";
        }
        const TNode& node = table.Nodes[index];
        switch (node.Branches) {
        case 0:
            return std::to_string(node.Value);
        case 1:
            return std::string("(") + node.Op + shape(node.RightChild) + ")";
        default:
            return "(" + shape(node.LeftChild) + node.Op + shape(node.RightChild) + ")";
        }
    };
    return table.Root == 0 ? "" : shape(table.Root);
}

std::vector<int> InOrder(const NodeTable& table) {
    std::vector<int> order;
    const std::function<void(TNodeIndex)> walk = [&](TNodeIndex index) {
        if (index == 0) {
            return;
        }
        walk(table.Nodes[index].LeftChild);
        order.push_back(index);
        walk(table.Nodes[index].RightChild);
    };
    walk(table.Root);
    return order;
}

namespace {

std::vector<std::string> Collect(void (*view)(const NodeTable&, const LineSink&),
                                 const NodeTable& table) {
    std::vector<std::string> lines;
    view(table, [&](std::string_view line) { lines.emplace_back(line); });
    return lines;
}

} // namespace

std::vector<std::string> ListingLines(const NodeTable& table) {
    return Collect(ListNodes, table);
}

std::vector<std::string> TreeLines(const NodeTable& table) {
    return Collect(DrawTree, table);
}

std::vector<std::string> ReadFixture(const std::string& name) {
    std::ifstream file(std::string(EXPRTREE_FIXTURES) + "/" + name, std::ios::binary);
    if (!file) {
        throw std::runtime_error("missing fixture " + name);
    }
    std::vector<std::string> lines;
    for (std::string line; std::getline(file, line);) {
        lines.push_back(line);
    }
    return lines;
}

std::string Repeat(std::string_view piece, int times) {
    std::string text;
    for (int i = 0; i < times; ++i) {
        text += piece;
    }
    return text;
}

} // namespace exprtree::test
