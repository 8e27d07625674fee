#include "ExpectedSet.h"

#include "Convert.h"

namespace exprtree {
namespace {

// The parser reads one character at a time and never looks ahead, so it
// reaches position in the cut text exactly as in the whole one, and the
// only thing after the tried character is the end marker, which no rule
// takes and where no limit can be passed: the parser went past the tried
// character exactly when its next invalid character is beyond it or the
// text converts. Passing a limit, whether a full table, the largest literal
// or the step past the last position, happens at the tried character.
bool WentPast(const ConvertResult& result, unsigned position) {
    return result.Ended == Outcome::Accepted ||
           (result.Ended == Outcome::Invalid && result.Position > position);
}

} // namespace

ExpectedSet ExpectedAt(std::string_view text, unsigned position) {
    ExpectedSet set;
    std::string tried(text.substr(0, position - 1));
    NodeTable scratch;
    set.End = Convert(scratch, tried).Ended == Outcome::Accepted;
    tried.push_back(' ');
    for (char ch = ' '; ch <= '~'; ++ch) {
        tried.back() = ch;
        if (WentPast(Convert(scratch, tried), position)) {
            set.Characters.push_back(ch);
        }
    }
    return set;
}

} // namespace exprtree
