#include "Convert.h"

#include <cstdint>
#include <limits>
#include <optional>

namespace exprtree {
namespace {

constexpr unsigned MaxPos = 255;

bool IsDigit(char ch) {
    return ch >= '0' && ch <= '9';
}

bool FitsInt32(std::int64_t value) {
    return value >= std::numeric_limits<std::int32_t>::min() &&
           value <= std::numeric_limits<std::int32_t>::max();
}

// The working state of one conversion, made fresh for each text. The
// grammar procedures hand their result back by writing the index of the
// subtree they build into the slot they were given.
//
// A run-time error is recorded in Error and stops the parse the way an
// invalid character does: every procedure returns as soon as a step it took
// failed, so nothing more is built, scanned or reported. Unwinding an
// exception through the recursion instead would cost more than the whole
// conversion of a text at the limits.
class Parser {
public:
    Parser(NodeTable& table, std::string_view text, const MessageService& showMessage)
        : Table(table), Source(text), ShowMessage(showMessage) {}

    ConvertResult Run() {
        Table.ErrorFlag = false;
        Table.NodeCount = 0;
        Pos = 0;
        Table.Root = 0;
        if (NextChar()) {
            ParseExpression(Table.Root);
            if (!Stopped() && !AtEndMarker()) {
                ReportInvalidChar();
            }
        }
        return {Error, InvalidCharPos};
    }

private:
    bool Stopped() const { return Table.ErrorFlag || Error != RunTimeError::None; }

    bool Fail(RunTimeError error) {
        Error = error;
        return false;
    }

    // The text is followed by an end marker, the NUL at position size + 1.
    // Only that marker ends the text: a NUL typed or pasted into the text is
    // an ordinary invalid character at its own position.
    bool AtEndMarker() const { return Pos == Source.size() + 1; }

    // The scanner never moves past the end marker, since no rule accepts it.
    bool Step() {
        if (Pos == MaxPos) {
            return Fail(RunTimeError::Overflow);
        }
        ++Pos;
        Ch = Pos <= Source.size() ? Source[Pos - 1] : '\0';
        return true;
    }

    // Blanks are skipped before a token, never after a number.
    bool NextChar() {
        do {
            if (!Step()) {
                return false;
            }
        } while (Ch == ' ');
        return true;
    }

    // Each digit is taken as value × 10, plus its character code, minus 48,
    // every step within 32 bits. Adding the code first is why the largest
    // literal that converts lies 48 below the largest 32-bit value.
    std::optional<std::int32_t> ReadNumber() {
        std::int64_t value = 0;
        do {
            const std::int64_t times10 = value * 10;
            const std::int64_t withCode = times10 + static_cast<unsigned char>(Ch);
            value = withCode - '0';
            if (!FitsInt32(times10) || !FitsInt32(withCode) || !FitsInt32(value)) {
                Fail(RunTimeError::Overflow);
                return std::nullopt;
            }
            if (!Step()) {
                return std::nullopt;
            }
        } while (IsDigit(Ch));
        return static_cast<std::int32_t>(value);
    }

    TNodeIndex NewNode(std::uint8_t branches) {
        const TNodeIndex n = Table.NewNode(branches);
        if (n == 0) {
            Fail(RunTimeError::Range);
        }
        return n;
    }

    void ReportInvalidChar() {
        ShowMessage(InvalidCharMessage(Pos));
        Table.ErrorFlag = true;
        InvalidCharPos = Pos;
    }

    // Makes a binary node that takes the subtree now in slot as its left
    // operand and puts itself in slot; returns the new node's operand slot,
    // or nullptr when the conversion was abandoned.
    TNodeIndex* TakeOperator(TNodeIndex& slot) {
        const TNodeIndex n = NewNode(2);
        if (n == 0) {
            return nullptr;
        }
        TNode& node = Table.Nodes[n];
        node.LeftChild = slot;
        slot = n;
        node.Op = Ch;
        return NextChar() ? &node.RightChild : nullptr;
    }

    // expression = term { ("+" | "-") term }
    void ParseExpression(TNodeIndex& slot) {
        TNodeIndex* cur = &slot;
        do {
            ParseTerm(*cur);
            if (Stopped() || (Ch != '+' && Ch != '-')) {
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
            if (Stopped() || (Ch != '*' && Ch != '/')) {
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
        if (NextChar()) {
            ParseSigned(node.RightChild);
        }
    }

    // power = primary { "^" signed }
    void ParsePower(TNodeIndex& slot) {
        ParsePrimary(slot);
        while (!Stopped() && Ch == '^') {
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
            if (!NextChar()) {
                return;
            }
            ParseExpression(slot);
            if (Stopped()) {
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
            if (const std::optional<std::int32_t> value = ReadNumber()) {
                Table.Nodes[n].Value = *value;
            }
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
};

} // namespace

ConvertResult Convert(NodeTable& table, std::string_view text, const MessageService& showMessage) {
    return Parser(table, text, showMessage).Run();
}

std::string InvalidCharMessage(unsigned position) {
    return std::to_string(position) + "文字目が不適当です";
}

} // namespace exprtree
