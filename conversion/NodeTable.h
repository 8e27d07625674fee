#pragma once

#include <array>
#include <cstdint>

namespace exprtree {

// Index of a node slot; 0 marks the absence of a node, real nodes are 1..MaxNodes.
using TNodeIndex = std::uint8_t;

inline constexpr TNodeIndex MaxNodes = 100;

struct TNode {
    TNodeIndex LeftChild = 0;
    // The right operand, or the only operand of a sign node.
    TNodeIndex RightChild = 0;
    // The node's kind: 0 number, 1 prefix sign, 2 binary operator.
    std::uint8_t Branches = 0;
    char Op = 0;
    std::int32_t Value = 0;
};

// The fixed table a conversion fills. It is reused from one conversion to the
// next: only the counters are reset, so slots above NodeCount keep old nodes
// and readers must never look past NodeCount.
struct NodeTable {
    std::array<TNode, MaxNodes + 1> Nodes{};
    std::uint8_t NodeCount = 0;
    TNodeIndex Root = 0;
    bool ErrorFlag = false;

    // Takes the next free slot and clears its links; Op and Value are left for
    // the caller to set. Returns 0, no node, and writes nothing when the table
    // is full: the caller ends the conversion with the range error.
    // In the header, as the parser takes one for every node it builds.
    TNodeIndex NewNode(std::uint8_t branches) {
        if (NodeCount == MaxNodes) {
            return 0;
        }
        const TNodeIndex n = ++NodeCount;
        TNode& node = Nodes[n];
        node.Branches = branches;
        node.LeftChild = 0;
        node.RightChild = 0;
        return n;
    }
};

} // namespace exprtree
