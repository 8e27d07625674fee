#include "StepViews.h"

#include "DrawTree.h"
#include "ListNodes.h"
#include "ResultViews.h"

#include <string>

namespace exprtree {
namespace {

// Line k of either view after its first shows node k, and a number's line
// ends in its value, which is 0 while it is pending.
LineSink BlankingPending(const PendingValues& pending, const LineSink& sink, std::size_t& line) {
    return [&pending, &sink, &line](std::string_view text) {
        if (line < pending.size() && pending[line]) {
            std::string blanked(text);
            blanked.back() = ' ';
            sink(blanked);
        } else {
            sink(text);
        }
        ++line;
    };
}

} // namespace

void WriteViewsAfter(const StepList& steps, std::size_t count, const ConvertResult& result,
                     const LineSink& listing, const LineSink& tree) {
    const NodeTable table = TableAfter(steps, count);
    if (count >= steps.size()) {
        WriteViews(table, result, listing, tree);
        return;
    }
    const PendingValues pending = ValuesPending(steps, count);
    std::size_t listingLine = 0;
    std::size_t treeLine = 0;
    ListNodes(table, BlankingPending(pending, listing, listingLine));
    DrawTree(table, BlankingPending(pending, tree, treeLine));
}

TreeLayout PictureAfter(const StepList& steps, std::size_t count, const ConvertResult& result) {
    const NodeTable table = TableAfter(steps, count);
    if (count >= steps.size()) {
        return LayOut(TableShown(table, result));
    }
    const PendingValues pending = ValuesPending(steps, count);
    return LayOut(table, &pending);
}

} // namespace exprtree
