#pragma once

#include "NodeTable.h"
#include "RunTimeError.h"
#include "Steps.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

namespace exprtree {

// The scanner's last position: stepping past it is the overflow error.
inline constexpr unsigned MaxPosition = 255;

// The bytes of a text that can decide its conversion: the scanner never
// reads beyond MaxPosition, and whether a byte stands there at all tells
// whether the end marker can be reached. A text cut to this length
// converts exactly as the whole text does.
inline constexpr std::size_t DecisiveTextBytes = MaxPosition + 1;

// The largest number literal that converts: a digit's code is added before
// 48 is taken off, and every step must stay within 32 bits.
inline constexpr std::int32_t LargestLiteral = std::numeric_limits<std::int32_t>::max() - '0';

// How a conversion ended.
enum class Outcome : std::uint8_t {
    // The whole text is one expression.
    Accepted,
    // A character does not fit the grammar; the table holds what was built
    // before it and ErrorFlag is set.
    Invalid,
    // A limit of the data model was passed; the table is of no further use.
    Halted,
};

// The limit of the data model a halted conversion passed: the node table's
// room, the scanner's last position, or the largest literal. Overflow is
// the error of the last two.
enum class Limit : std::uint8_t { None, Nodes, Position, Literal };

// What a conversion decided: the one thing a front end reads to know what
// to tell the user and what to show.
struct ConvertResult {
    Outcome Ended = Outcome::Accepted;
    // Invalid: the invalid character's 1-based position, else 0.
    unsigned Position = 0;
    // Halted: the run-time error and the limit passed, else None.
    RunTimeError Error = RunTimeError::None;
    Limit Passed = Limit::None;
    // Invalid, when the steps were recorded: what could have stood at the
    // invalid character instead, and whether the text could have ended
    // there, as the message step says.
    std::string Expected;
    bool CouldEnd = false;
};

// The part of the text a node stands for: its first and last 1-based
// positions, counted as the message counts them. A number covers its
// digits, a sign runs through the end of its operand, and an operator from
// the start of its left operand through the end of its right one, taking
// in the parentheses around an operand and no blank at either end. A node
// whose operand is missing after an invalid character ends at itself.
struct Span {
    unsigned First = 0;
    unsigned Last = 0;
};

// The span of each node, by index; slot 0 is unused, as in the table.
using SpanTable = std::array<Span, MaxNodes + 1>;

// Rebuilds the table from the UTF-8 text. The first character that does not
// fit the grammar sets ErrorFlag and stops the parse, leaving what was built
// so far in the table. Passing a limit stops the conversion just as at once.
// The result says which of the two, if either, ended it; a front end tells
// the user before it shows the views.
// With spans, also fills the span of each node built; with steps, records
// every step the parser takes, in order, in place of what steps held.
[[nodiscard]] ConvertResult Convert(NodeTable& table, std::string_view text,
                                    SpanTable* spans = nullptr, StepList* steps = nullptr);

// "3文字目が不適当です" for position 3.
std::string InvalidCharMessage(unsigned position);

// "nodes", "position", "literal"; empty for None.
std::string_view NameOf(Limit limit);

// What the user is told of a conversion: the invalid character's message,
// the error box's text of the limit passed, or nothing.
std::string StatusText(const ConvertResult& result);

} // namespace exprtree
