#pragma once

#include "NodeTable.h"
#include "RunTimeError.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace exprtree {

// The five grammar procedures, one function of the parser each.
enum class Rule : std::uint8_t { Expression, Term, Signed, Power, Primary };

// A field of the node table: the root (of node 0), or one of a node's.
enum class Field : std::uint8_t { Root, Left, Right, Branches, Op, Value };

// One step of a conversion, as the parser takes it.
struct Step {
    enum class Kind : std::uint8_t {
        // A grammar procedure begins or returns, the scanner at Position.
        Enter,
        Leave,
        // The scanner now stands at Position, after any blanks it skipped,
        // on Char: the character's bytes, empty for the end marker.
        Scan,
        // Field of Node takes Value; an Op's value is its character code.
        // Taking a free slot for a node writes its Branches; that its
        // links start at 0 is part of taking it.
        Write,
        // The invalid character at Position: Expected holds exactly the
        // printable ASCII characters and the blank that, standing there
        // instead, the parser would have taken and gone past, and End
        // whether the text could have ended there.
        Message,
        // A run-time error ended the conversion: the last step, with the
        // procedures still active, since none returns after it.
        Halt,
    };

    Kind What = Kind::Enter;
    Rule Procedure = Rule::Expression;
    unsigned Position = 0;
    std::string Char;
    TNodeIndex Node = 0;
    Field Target = Field::Root;
    std::int32_t Value = 0;
    std::string Expected;
    bool End = false;
    RunTimeError Error = RunTimeError::None;
};

using StepList = std::vector<Step>;

// "expression", "term", "signed", "power", "primary"
std::string_view NameOf(Rule rule);
// The rule's line of the grammar: 'term = signed { ("*" | "/") signed }'.
std::string_view GrammarOf(Rule rule);
// "root", "left", "right", "branches", "op", "value"
std::string_view NameOf(Field field);
// "enter", "leave", "scan", "write", "message", "halt"
std::string_view NameOf(Step::Kind kind);

// Applies one write step to a table, as the parser made it. A slot taken
// for a node starts with a blank for an operator, which the parser writes
// next.
void Replay(const Step& write, NodeTable& table);

// The table as the first count steps wrote it, from an empty one; all of
// them when count is larger.
NodeTable TableAfter(const StepList& steps, std::size_t count);

// For each node of the table as the first count steps wrote it, by index,
// whether it is a number whose value is not yet read.
using PendingValues = std::array<bool, MaxNodes + 1>;
PendingValues ValuesPending(const StepList& steps, std::size_t count);

} // namespace exprtree
