/*
 * Hands out the table's slots in ascending order from 1 and answers 0 once all MaxNodes are taken.
 */
#include "NodeTable.h"

namespace exprtree {

TNodeIndex NodeTable::NewNode(std::uint8_t branches) {
    if (NodeCount == MaxNodes) {
        return 0;
    }
    ++NodeCount;
    TNode& node = Nodes[NodeCount];
    node.Branches = branches;
    node.LeftChild = 0;
    node.RightChild = 0;
    return NodeCount;
}

} // namespace exprtree
