#include "Convert.h"

#include <cstdint>
#include <limits>

namespace exprtree {
namespace {

bool IsDigit(char ch) {
    return ch >= '0' && ch <= '9';
}

// The working state of one conversion, made fresh for each text. The
// grammar procedures hand their result back by writing the index of the
// subtree they build into the slot they were given.
//
// A run-time error stops the parse the way an invalid character does: it
// sets Halted, and the current character becomes the end marker, which no
// rule takes, so every procedure returns at its next test without building,
// scanning or reporting anything more. Unwinding an exception through the
// recursion instead would cost more than the whole conversion of a text at
// the limits.
class Parser {
public:
    Parser(NodeTable& table, std::string_view text, const MessageService& showMessage)
        : Table(table), Source(text), ShowMessage(showMessage) {}

    ConvertResult Run() {
        Table.ErrorFlag = false;
        Table.NodeCount = 0;
        Pos = 0;
        Table.Root = 0;
        NextChar();
        ParseExpression(Table.Root);
        if (!Halted && !AtEndMarker()) {
            ReportInvalidChar();
        }
        return {Error, InvalidCharPos};
    }

private:
    void Fail(RunTimeError error) {
        if (!Halted) {
            Error = error;
            Halted = true;
        }
        Ch = '\0';
    }

    // The text is followed by an end marker, the NUL at position size + 1.
    // Only that marker ends the text: a NUL typed or pasted into the text is
    // an ordinary invalid character at its own position.
    bool AtEndMarker() const { return Pos == Source.size() + 1; }

    // The scanner never moves past the end marker, since no rule accepts it.
    void Step() {
        if (Pos == MaxPosition) {
            Fail(RunTimeError::Overflow);
            return;
        }
        ++Pos;
        Ch = Pos <= Source.size() ? Source[Pos - 1] : '\0';
    }

    // Blanks are skipped before a token, never after a number.
    void NextChar() {
        do {
            Step();
        } while (Ch == ' ');
    }

    // Each digit is taken as value × 10, plus its character code, minus 48,
    // every step within 32 bits. Adding the code first is why the largest
    // literal that converts lies 48 below the largest 32-bit value. The
    // value never falls below 0, so the three steps stay within 32 bits
    // exactly when the sum with the code does; in 64 bits none of them can
    // overflow.
    std::int32_t ReadNumber() {
        std::int64_t value = 0;
        do {
            const std::int64_t withCode = value * 10 + static_cast<unsigned char>(Ch);
            if (withCode > std::numeric_limits<std::int32_t>::max()) {
                Fail(RunTimeError::Overflow);
                return 0;
            }
            value = withCode - '0';
            Step();
        } while (IsDigit(Ch));
        return static_cast<std::int32_t>(value);
    }

    // 0, no node, once the table is full.
    TNodeIndex NewNode(std::uint8_t branches) {
        const TNodeIndex n = Table.NewNode(branches);
        if (n == 0) {
            Fail(RunTimeError::Range);
        }
        return n;
    }

    void ReportInvalidChar() {
        if (Halted) {
            return;
        }
        ShowMessage(InvalidCharMessage(Pos));
        Table.ErrorFlag = true;
        InvalidCharPos = Pos;
        Halted = true;
    }

    // Makes a binary node that takes the subtree now in slot as its left
    // operand and puts itself in slot; returns the new node's operand slot,
    // or nullptr when the table is full.
    TNodeIndex* TakeOperator(TNodeIndex& slot) {
        const TNodeIndex n = NewNode(2);
        if (n == 0) {
            return nullptr;
        }
        TNode& node = Table.Nodes[n];
        node.LeftChild = slot;
        slot = n;
        node.Op = Ch;
        NextChar();
        return &node.RightChild;
    }

    // expression = term { ("+" | "-") term }
    void ParseExpression(TNodeIndex& slot) {
        TNodeIndex* cur = &slot;
        do {
            ParseTerm(*cur);
            if (Halted || (Ch != '+' && Ch != '-')) {
                return;
            }
            cur = TakeOperator(slot);
        } while (cur != nullptr);
    }

    // term = signed { ("*" | "/") signed }
    void ParseTerm(TNodeIndex& slot) {
        TNodeIndex* cur = &slot;
        do {
            ParseSigned(*cur);
            if (Halted || (Ch != '*' && Ch != '/')) {
                return;
            }
            cur = TakeOperator(slot);
        } while (cur != nullptr);
    }

    // signed = ("+" | "-") signed | power
    void ParseSigned(TNodeIndex& slot) {
        if (Ch != '+' && Ch != '-') {
            ParsePower(slot);
            return;
        }
        const TNodeIndex n = NewNode(1);
        if (n == 0) {
            return;
        }
        slot = n;
        TNode& node = Table.Nodes[n];
        node.Op = Ch;
        NextChar();
        ParseSigned(node.RightChild);
    }

    // power = primary { "^" signed }
    void ParsePower(TNodeIndex& slot) {
        ParsePrimary(slot);
        while (!Halted && Ch == '^') {
            TNodeIndex* exponent = TakeOperator(slot);
            if (exponent == nullptr) {
                return;
            }
            ParseSigned(*exponent);
        }
    }

    // primary = "(" expression ")" | number
    void ParsePrimary(TNodeIndex& slot) {
        if (Ch == '(') {
            NextChar();
            ParseExpression(slot);
            if (Halted) {
                return;
            }
            if (Ch == ')') {
                NextChar();
            } else {
                ReportInvalidChar();
            }
        } else if (IsDigit(Ch)) {
            const TNodeIndex n = NewNode(0);
            if (n == 0) {
                return;
            }
            slot = n;
            Table.Nodes[n].Value = ReadNumber();
        } else {
            ReportInvalidChar();
        }
    }

    NodeTable& Table;
    std::string_view Source;
    const MessageService& ShowMessage;
    unsigned Pos = 0;
    char Ch = '\0';
    RunTimeError Error = RunTimeError::None;
    unsigned InvalidCharPos = 0;
    bool Halted = false;
};

} // namespace

ConvertResult Convert(NodeTable& table, std::string_view text, const MessageService& showMessage) {
    return Parser(table, text, showMessage).Run();
}

std::string InvalidCharMessage(unsigned position) {
    return std::to_string(position) + "文字目が不適当です";
}

} // namespace exprtree
