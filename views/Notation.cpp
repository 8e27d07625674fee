/*
 * Writes an expression tree in prefix, infix or postfix by one shared walk. Walk passes through
 * three stages at each operator, before, between and after its operands, and emits the operator at
 * the stage that fits the notation. NotationTokens collects the emitted tokens, while NotationLine
 * joins their text, so the two agree on content and order. Nodes are reached by index, and index 0
 * stands for no node.
 */
#include "Notation.h"

#include <charconv>

namespace exprtree {
namespace {

// The bytes are copied, so text need not outlive the call. No terminator is stored: Length alone
// tells where the text ends, and copy stops at the ten bytes there are.
NotationToken TokenOf(NotationToken::Kind kind, TNodeIndex node, std::string_view text) {
    NotationToken token;
    token.What = kind;
    token.Node = node;
    token.Length = static_cast<std::uint8_t>(text.copy(token.Bytes.data(), token.Bytes.size()));
    return token;
}

NotationToken NodeToken(const NodeTable& table, TNodeIndex index, Notation notation,
                        const PendingValues* pending) {
    const TNode& node = table.Nodes[index];
    // Tested before the value is read, so a pending number still yields a token for its node, only
    // blank.
    if (pending != nullptr && (*pending)[index]) {
        return TokenOf(NotationToken::Kind::Node, index, " ");
    }
    if (node.Branches == 0) {
        NotationToken token = TokenOf(NotationToken::Kind::Node, index, {});
        const auto end =
            std::to_chars(token.Bytes.data(), token.Bytes.data() + token.Bytes.size(), node.Value)
                .ptr;
        // to_chars writes no terminator, so the length is the distance to the end it returns: 3
        // for 120.
        token.Length = static_cast<std::uint8_t>(end - token.Bytes.data());
        return token;
    }
    // A sign is spelt out because prefix and postfix have no parentheses to tell it from the
    // binary operator: -3 is "neg 3" in prefix but "(-3)" in infix.
    if (node.Branches == 1 && notation != Notation::Infix) {
        return TokenOf(NotationToken::Kind::Node, index, node.Op == '-' ? "neg" : "pos");
    }
    return TokenOf(NotationToken::Kind::Node, index, std::string_view(&node.Op, 1));
}

// Calls emit with each token of the notation in turn. The walk keeps its
// own stack rather than recursing: a path from the root holds each node at
// most once, so MaxNodes frames hold the deepest.
template <typename Emit>
void Walk(const NodeTable& table, Notation notation, const PendingValues* pending, Emit&& emit) {
    if (table.Root == 0) {
        return;
    }
    // Where the walk stands at a node: before its operands, between them,
    // or after them.
    enum class Stage : std::uint8_t { Before, Between, After };
    struct Frame {
        TNodeIndex Node;
        Stage At;
    };
    std::array<Frame, MaxNodes> stack;
    std::size_t depth = 0;
    stack[depth++] = {table.Root, Stage::Before};

    // Puts the operand on top of the stack, to be walked before its parent goes on, or emits "?"
    // at once where there is none. That token carries the parent's index, since a missing operand
    // has none of its own.
    const auto descend = [&](TNodeIndex parent, TNodeIndex child, Side side) {
        if (child != 0) {
            stack[depth++] = {child, Stage::Before};
            return;
        }
        NotationToken missing = TokenOf(NotationToken::Kind::Missing, parent, "?");
        missing.Missing = side;
        emit(missing);
    };
    const auto visit = [&](TNodeIndex index, Notation at) {
        if (notation == at) {
            emit(NodeToken(table, index, notation, pending));
        }
    };
    const auto parenthesis = [&](TNodeIndex index, std::string_view text) {
        if (notation == Notation::Infix) {
            emit(TokenOf(NotationToken::Kind::Parenthesis, index, text));
        }
    };

    while (depth > 0) {
        Frame& frame = stack[depth - 1];
        const TNodeIndex index = frame.Node;
        const TNode& node = table.Nodes[index];
        // A number is emitted once whatever the notation, and leaves the stack without going
        // through the stages.
        if (node.Branches == 0) {
            emit(NodeToken(table, index, notation, pending));
            --depth;
            continue;
        }
        switch (frame.At) {
        case Stage::Before:
            // The stage moves on before an operand is pushed, so that the node resumes at the next
            // one when the operand is done. For 1+2 in infix the stages give "(" and 1, then + and
            // 2, then ")".
            frame.At = Stage::Between;
            parenthesis(index, "(");
            visit(index, Notation::Prefix);
            // A sign has its only operand on the right.
            if (node.Branches == 2) {
                descend(index, node.LeftChild, Side::Left);
            }
            break;
        case Stage::Between:
            frame.At = Stage::After;
            visit(index, Notation::Infix);
            descend(index, node.RightChild, Side::Right);
            break;
        case Stage::After:
            visit(index, Notation::Postfix);
            parenthesis(index, ")");
            --depth;
            break;
        }
    }
}

} // namespace

std::string_view NameOf(Notation notation) {
    switch (notation) {
    case Notation::Prefix:
        return "prefix";
    case Notation::Infix:
        return "infix";
    case Notation::Postfix:
        return "postfix";
    }
    return {};
}

void NotationTokens(const NodeTable& table, Notation notation, std::vector<NotationToken>& tokens,
                    const PendingValues* pending) {
    tokens.clear();
    Walk(table, notation, pending, [&](const NotationToken& token) { tokens.push_back(token); });
}

std::string NotationLine(const NodeTable& table, Notation notation) {
    const std::string_view separator = notation == Notation::Infix ? "" : " ";
    std::string line;
    Walk(table, notation, nullptr, [&](const NotationToken& token) {
        // No token is empty, so an empty line means the first token, which takes no separator.
        if (!line.empty()) {
            line += separator;
        }
        line += token.Text();
    });
    return line;
}

} // namespace exprtree
