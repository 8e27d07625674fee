#pragma once

#include "NodeTable.h"
#include "RunTimeError.h"
#include "Steps.h"

#include <array>
#include <cstddef>
#include <functional>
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

// Shows one message to the user and returns once it has been acknowledged.
using MessageService = std::function<void(std::string_view message)>;

struct ConvertResult {
    // The limit that abandoned the conversion, or None.
    RunTimeError Error = RunTimeError::None;
    // The position of the invalid character reported, or 0 when there was none.
    unsigned InvalidCharPos = 0;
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
// fit the grammar is reported through showMessage at once, sets ErrorFlag and
// stops the parse, leaving what was built so far in the table. Passing a limit
// stops the conversion just as at once, with the error in the result; the
// table is then of no further use.
// With spans, also fills the span of each node built; with steps, records
// every step the parser takes, in order, in place of what steps held.
[[nodiscard]] ConvertResult Convert(NodeTable& table, std::string_view text,
                                    const MessageService& showMessage, SpanTable* spans = nullptr,
                                    StepList* steps = nullptr);

// "3文字目が不適当です" for position 3.
std::string InvalidCharMessage(unsigned position);

} // namespace exprtree
