#pragma once

#include "Convert.h"
#include "KeptIf.h"
#include "NodeTable.h"

namespace exprtree {

// The span of each node the parser finishes, from where it started to the
// last character taken into it. Off, it holds nothing and each call is
// empty, so that the plain conversion compiles as if it kept none.
template <bool On> class SpanKeeper {
public:
    explicit SpanKeeper(SpanTable* spans) : Spans(spans) {}

    // The character at position is the last one taken into a node so far,
    // where the span of a node finished now ends.
    void MarkTaken(unsigned position) {
        if constexpr (On) {
            LastTaken = position;
        }
    }

    void Finish(TNodeIndex n, unsigned first) {
        if constexpr (On) {
            (*Spans)[n] = {first, LastTaken};
        }
    }

private:
    [[no_unique_address]] KeptIf<On, SpanTable*> Spans;
    // 0 before any character is taken.
    [[no_unique_address]] KeptIf<On, unsigned> LastTaken = 0u;
};

} // namespace exprtree
