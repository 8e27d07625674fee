/*
 * Replays the first count steps of a recorded conversion to find the active calls or the scanner's
 * place; a count beyond the list takes all of it.
 */
#include "StepPlace.h"

#include <algorithm>

namespace exprtree {

std::vector<ActiveCall> CallsAt(const StepList& steps, std::size_t count) {
    std::vector<ActiveCall> calls;
    for (std::size_t i = 0; i < std::min(count, steps.size()); ++i) {
        if (steps[i].What == Step::Kind::Enter) {
            calls.push_back({steps[i].Procedure, steps[i].Position, i});
        } else if (steps[i].What == Step::Kind::Leave && !calls.empty()) {
            calls.pop_back();
        }
    }
    return calls;
}

ScannerPlace ScannerAt(const StepList& steps, std::size_t count) {
    ScannerPlace place;
    for (std::size_t i = 0; i < std::min(count, steps.size()); ++i) {
        if (steps[i].What == Step::Kind::Scan || steps[i].What == Step::Kind::Message) {
            place = {steps[i].Position, steps[i].What == Step::Kind::Message};
        }
    }
    return place;
}

} // namespace exprtree
