/*
 * Turns conversions, node tables, printed views and fixture files into plain strings and vectors
 * that a test can compare. A table goes through Convert in ConvertCollecting and can then be
 * checked by InvariantViolation, which rests on the walk of InOrder, or rendered line by line
 * through Collect. Node indices start at 1, and index 0 stands for no node.
 */
#include "ConversionSupport.h"

#include "Convert.h"
#include "DrawTree.h"
#include "ListNodes.h"

#include <fstream>
#include <functional>
#include <stdexcept>

namespace exprtree::test {

std::vector<std::string> ConvertCollecting(NodeTable& table, std::string_view text,
                                           RunTimeError* error) {
    std::vector<std::string> messages;
    const ConvertResult result = Convert(table, text);
    if (result.Ended == Outcome::Invalid) {
        messages.push_back(InvalidCharMessage(result.Position));
    }
    // With a pointer given, the error is copied whatever the outcome, so the caller decides what
    // counts as a failure. Without one, only a halted conversion throws.
    if (error != nullptr) {
        *error = result.Error;
    } else if (result.Ended == Outcome::Halted) {
        throw std::runtime_error("unexpected run-time error: " +
                                 std::string(MessageOf(result.Error)));
    }
    return messages;
}

std::vector<int> InOrder(const NodeTable& table) {
    std::vector<int> order;
    // The lambda calls itself, so it needs a named std::function type; a plain auto variable could
    // not be used in its own initializer.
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

std::string InvariantViolation(const NodeTable& table) {
    if ((table.Root == 0) != (table.NodeCount == 0)) {
        return "Root is 0 exactly when there are no nodes";
    }
    // Comes before the loop, because NodeCount bounds the indices read from Nodes there.
    if (table.Root > table.NodeCount || table.NodeCount > MaxNodes) {
        return "Root or NodeCount out of range";
    }
    for (int i = 1; i <= table.NodeCount; ++i) {
        const TNode& node = table.Nodes[i];
        const std::string at = " at node " + std::to_string(i);
        // Nodes are numbered in text order, so a left operand has a lower index than its operator
        // and a right one a higher index. For 1+2 the operator is node 2, with children 1 and 3.
        if (node.LeftChild != 0 && node.LeftChild >= i) {
            return "left child not below its node" + at;
        }
        if (node.RightChild != 0 && (node.RightChild <= i || node.RightChild > table.NodeCount)) {
            return "right child not above its node" + at;
        }
        if (node.Branches > 2) {
            return "unknown kind" + at;
        }
        if (node.Branches < 2 && node.LeftChild != 0) {
            return "left child on a number or sign" + at;
        }
        if (node.Branches == 0 && node.RightChild != 0) {
            return "right child on a number" + at;
        }
        if (node.Branches == 2 && node.LeftChild == 0) {
            return "operator without left operand" + at;
        }
        // A set ErrorFlag excuses only a missing right operand; an operator needs its left one in
        // either case.
        if (!table.ErrorFlag && node.Branches != 0 && node.RightChild == 0) {
            return "operand missing although the text was accepted" + at;
        }
        if (node.Branches == 0 && node.Value < 0) {
            return "negative number" + at;
        }
    }
    // Children point strictly downwards or upwards, so the walk ends; it
    // visits 1..NodeCount in order exactly when every node is reachable once.
    const std::vector<int> order = InOrder(table);
    for (std::size_t k = 0; k < order.size(); ++k) {
        if (order[k] != static_cast<int>(k) + 1) {
            return "in-order walk does not visit the nodes in text order";
        }
    }
    // The loop above compares only what was visited. With three nodes and a walk of 1, 2 it finds
    // nothing wrong, and the size tells that node 3 was left out.
    if (order.size() != table.NodeCount) {
        return "not every node is reachable from Root";
    }
    return "";
}

namespace {

std::vector<std::string> Collect(void (*view)(const NodeTable&, const LineSink&),
                                 const NodeTable& table) {
    std::vector<std::string> lines;
    // Copies each line into a string of its own, so the result does not depend on how long the
    // view's buffer lives.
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
    // Binary mode keeps the file's bytes as they are: getline removes the "\n", and a "\r" before
    // it stays in the line.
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
    // A count of zero or less gives an empty text.
    for (int i = 0; i < times; ++i) {
        text += piece;
    }
    return text;
}

} // namespace exprtree::test
