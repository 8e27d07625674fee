#include "NodeTable.h"

#include "RunTimeError.h"

namespace exprtree {

TNodeIndex NodeTable::NewNode(std::uint8_t branches) {
    if (NodeCount == MaxNodes) {
        throw RangeError();
    }
    ++NodeCount;
    TNode& node = Nodes[NodeCount];
    node.Branches = branches;
    node.LeftChild = 0;
    node.RightChild = 0;
    return NodeCount;
}

} // namespace exprtree
