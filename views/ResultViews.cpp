/*
 * Decides what is shown of a conversion: the node table, written as a listing and then a tree, or
 * nothing once it has halted.
 */
#include "ResultViews.h"

#include "DrawTree.h"
#include "ListNodes.h"

namespace exprtree {

const NodeTable& TableShown(const NodeTable& table, const ConvertResult& result) {
    // Static, so that the reference returned stays valid.
    static const NodeTable Empty;
    return result.Ended == Outcome::Halted ? Empty : table;
}

void WriteViews(const NodeTable& table, const ConvertResult& result, const LineSink& listing,
                const LineSink& tree) {
    if (result.Ended == Outcome::Halted) {
        return;
    }
    ListNodes(table, listing);
    DrawTree(table, tree);
}

} // namespace exprtree
