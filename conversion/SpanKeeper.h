#pragma once

#include "Convert.h"
#include "NodeTable.h"

#include <type_traits>

namespace exprtree {

// The span of each node the parser finishes, from where it started to the
// last character taken into it. Off, it holds nothing and each call is
// empty, so that the plain conversion compiles as if it kept none.
template <bool On> class SpanKeeper {
public:
    explicit SpanKeeper(SpanTable* spans) {
        if constexpr (On) {
            State.Spans = spans;
        }
    }

    // The character at position is the last one taken into a node so far,
    // where the span of a node finished now ends.
    void MarkTaken(unsigned position) {
        if constexpr (On) {
            State.LastTaken = position;
        }
    }

    void Finish(TNodeIndex n, unsigned first) {
        if constexpr (On) {
            (*State.Spans)[n] = {first, State.LastTaken};
        }
    }

private:
    struct Kept {
        SpanTable* Spans = nullptr;
        // 0 before any character is taken.
        unsigned LastTaken = 0;
    };
    struct None {};
    [[no_unique_address]] std::conditional_t<On, Kept, None> State;
};

} // namespace exprtree
