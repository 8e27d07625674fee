#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace exprtree {

// Practice: sets of ten questions about texts of the set's own, from easy
// to hard. The generator only makes texts; every question and its answer
// are read off what the core records of the text: its nodes, their spans
// and the parser's steps.

inline constexpr std::size_t PracticeSetLength = 10;
// The largest set number a link names.
inline constexpr std::uint32_t MaxPracticeSet = 999999999;

enum class PracticeLevel : std::uint8_t { Precedence, LeftChain, RightChain, Parentheses, Invalid };

enum class PracticeKind : std::uint8_t { Root, Operand, Stack, Invalid, Expected, Order };

struct PracticeQuestion {
    std::size_t Number = 0;
    PracticeLevel Level = PracticeLevel::Precedence;
    PracticeKind Kind = PracticeKind::Root;
    std::string Text;
    // The 1-based position the question asks about, 0 for none.
    unsigned At = 0;
    // "left" or "right" for an operand, else empty.
    std::string Side;
    // "pre" or "post" for the order of a visit, else empty; At is then
    // the count of the visit.
    std::string Order;
    // The choices offered; none where the answer is a position.
    std::vector<std::string> Choices;
    // The right answer: the positions of one token, or one of the choices.
    std::vector<unsigned> Positions;
    std::string Choice;
    // The count of steps the stepper opens at to show what decides it.
    std::size_t Step = 0;
};

// "precedence", "leftChain", "rightChain", "parentheses", "invalid"
std::string_view NameOf(PracticeLevel level);
// "root", "operand", "stack", "invalid", "expected", "order"
std::string_view NameOf(PracticeKind kind);

// Set n, the same for the same n everywhere: two questions of each level,
// from easy to hard, one of those of the middle levels asking which node a
// walk visits at a count.
std::vector<PracticeQuestion> PracticeSet(std::uint32_t n);

// Whether a position answers a question that is answered by one.
bool JudgedRight(const PracticeQuestion& question, unsigned position);

// The tokens of every node of an accepted text, by their positions, from
// the left.
std::vector<std::vector<unsigned>> PracticeTokens(std::string_view text);

} // namespace exprtree
