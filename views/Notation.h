#pragma once

#include "NodeTable.h"
#include "Steps.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace exprtree {

// The tree from the root written on one line, each operator before its
// operands, between them, or after them. Prefix and postfix separate their
// tokens by one blank and write a sign as "neg" or "pos"; infix writes no
// blank and puts every binary operation and every sign with its operand in
// parentheses, so that converting it again gives a tree of the same shape.
// A number is written as its value, and an operand missing after an
// invalid character as "?".
enum class Notation : std::uint8_t { Prefix, Infix, Postfix };

// "prefix", "infix", "postfix".
std::string_view NameOf(Notation notation);

// Which operand of its node a missing one is.
enum class Side : std::uint8_t { Left, Right };

// One token of a notation, with the node it belongs to, so that a front end
// can mark a node's tokens or step through the nodes in the notation's
// order of visits.
struct NotationToken {
    enum class Kind : std::uint8_t {
        // A number, an operator or a sign: the node's visit.
        Node,
        // "?", the place of an operand the table does not hold.
        Missing,
        // "(" or ")" of infix.
        Parenthesis,
    };

    Kind What = Kind::Node;
    // The node visited; of a missing operand, the node whose operand it is;
    // of a parenthesis, the node whose operation it encloses.
    TNodeIndex Node = 0;
    // Of a missing operand, which one.
    Side Missing = Side::Right;

    std::string_view Text() const { return {Bytes.data(), Length}; }

    // The longest token is the largest literal's ten digits.
    std::array<char, 10> Bytes{};
    std::uint8_t Length = 0;
};

// The notation's tokens of the tree from the table's root, in the order
// written, in place of what tokens held; none for an empty table. The table
// is one Convert made, as TableShown gives it: a tree; or one the stepper
// shows, where a number whose value is pending is written as a blank, as
// the views show it and as an operator not yet written is.
void NotationTokens(const NodeTable& table, Notation notation, std::vector<NotationToken>& tokens,
                    const PendingValues* pending = nullptr);

// The notation's line: its tokens joined, by one blank in prefix and
// postfix and by nothing in infix; empty for an empty table.
std::string NotationLine(const NodeTable& table, Notation notation);

} // namespace exprtree
