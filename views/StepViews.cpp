/*
 * Rebuilds the table after a given number of steps and shows it as a listing, a tree or a
 * picture's layout. TableAtStep makes the snapshot the other functions take, and its Whole flag
 * chooses between the replayed table and the finished conversion's result.
 */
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
    // The returned sink holds references, so all three arguments must outlive it. Each view needs
    // its own line count, starting at 0.
    return [&pending, &sink, &line](std::string_view text) {
        if (line < pending.size() && pending[line]) {
            std::string blanked(text);
            // The pending 0 is a single digit, so replacing the last character blanks it and keeps
            // the line's length.
            blanked.back() = ' ';
            sink(blanked);
        } else {
            sink(text);
        }
        ++line;
    };
}

} // namespace

SteppedTable TableAtStep(const StepList& steps, std::size_t count) {
    SteppedTable stepped{TableAfter(steps, count)};
    stepped.Whole = count >= steps.size();
    if (!stepped.Whole) {
        stepped.Pending = ValuesPending(steps, count);
    }
    return stepped;
}

void WriteViewsAt(const SteppedTable& stepped, const ConvertResult& result, const LineSink& listing,
                  const LineSink& tree) {
    if (stepped.Whole) {
        WriteViews(stepped.Table, result, listing, tree);
        return;
    }
    std::size_t listingLine = 0;
    std::size_t treeLine = 0;
    ListNodes(stepped.Table, BlankingPending(stepped.Pending, listing, listingLine));
    DrawTree(stepped.Table, BlankingPending(stepped.Pending, tree, treeLine));
}

// Before the last step the reference points into stepped, which must outlive its use.
const NodeTable& TableShownAt(const SteppedTable& stepped, const ConvertResult& result) {
    return stepped.Whole ? TableShown(stepped.Table, result) : stepped.Table;
}

TreeLayout PictureAt(const SteppedTable& stepped, const ConvertResult& result) {
    return LayOut(TableShownAt(stepped, result), &stepped.Pending);
}

} // namespace exprtree
