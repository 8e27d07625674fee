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
//
// WithSpans also keeps the position of the last character taken and the
// span of each node; without it, none of that is compiled in.
template <bool WithSpans> class Parser {
public:
    Parser(NodeTable& table, std::string_view text, const MessageService& showMessage,
           SpanTable* spans)
        : Table(table), Source(text), ShowMessage(showMessage), Spans(spans) {}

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

    // Takes the current character: the next one becomes current.
    void Take() {
        if constexpr (WithSpans) {
            LastTaken = Pos;
        }
    }

    void SetSpan(TNodeIndex n, unsigned first) {
        if constexpr (WithSpans) {
            (*Spans)[n] = {first, LastTaken};
        }
    }

    // Blanks are skipped before a token, never after a number.
    void NextChar() {
        Take();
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
            Take();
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
    // operand and puts itself in slot; returns the new node, or 0 when the
    // table is full.
    TNodeIndex TakeOperator(TNodeIndex& slot) {
        const TNodeIndex n = NewNode(2);
        if (n == 0) {
            return 0;
        }
        TNode& node = Table.Nodes[n];
        node.LeftChild = slot;
        slot = n;
        node.Op = Ch;
        NextChar();
        return n;
    }

    // expression = term { ("+" | "-") term }
    void ParseExpression(TNodeIndex& slot) {
        const unsigned first = Pos;
        TNodeIndex* cur = &slot;
        for (TNodeIndex n = 0;; cur = &Table.Nodes[n].RightChild) {
            ParseTerm(*cur);
            if (n != 0) {
                SetSpan(n, first);
            }
            if (Halted || (Ch != '+' && Ch != '-')) {
                return;
            }
            n = TakeOperator(slot);
            if (n == 0) {
                return;
            }
        }
    }

    // term = signed { ("*" | "/") signed }
    void ParseTerm(TNodeIndex& slot) {
        const unsigned first = Pos;
        TNodeIndex* cur = &slot;
        for (TNodeIndex n = 0;; cur = &Table.Nodes[n].RightChild) {
            ParseSigned(*cur);
            if (n != 0) {
                SetSpan(n, first);
            }
            if (Halted || (Ch != '*' && Ch != '/')) {
                return;
            }
            n = TakeOperator(slot);
            if (n == 0) {
                return;
            }
        }
    }

    // signed = ("+" | "-") signed | power
    void ParseSigned(TNodeIndex& slot) {
        if (Ch != '+' && Ch != '-') {
            ParsePower(slot);
            return;
        }
        const unsigned first = Pos;
        const TNodeIndex n = NewNode(1);
        if (n == 0) {
            return;
        }
        slot = n;
        TNode& node = Table.Nodes[n];
        node.Op = Ch;
        NextChar();
        ParseSigned(node.RightChild);
        SetSpan(n, first);
    }

    // power = primary { "^" signed }
    void ParsePower(TNodeIndex& slot) {
        const unsigned first = Pos;
        ParsePrimary(slot);
        while (!Halted && Ch == '^') {
            const TNodeIndex n = TakeOperator(slot);
            if (n == 0) {
                return;
            }
            ParseSigned(Table.Nodes[n].RightChild);
            SetSpan(n, first);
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
            const unsigned first = Pos;
            Table.Nodes[n].Value = ReadNumber();
            SetSpan(n, first);
        } else {
            ReportInvalidChar();
        }
    }

    NodeTable& Table;
    std::string_view Source;
    const MessageService& ShowMessage;
    SpanTable* Spans;
    unsigned Pos = 0;
    // The position of the last character taken into a node, 0 before any.
    unsigned LastTaken = 0;
    char Ch = '\0';
    RunTimeError Error = RunTimeError::None;
    unsigned InvalidCharPos = 0;
    bool Halted = false;
};

} // namespace

ConvertResult Convert(NodeTable& table, std::string_view text, const MessageService& showMessage,
                      SpanTable* spans) {
    if (spans != nullptr) {
        return Parser<true>(table, text, showMessage, spans).Run();
    }
    return Parser<false>(table, text, showMessage, nullptr).Run();
}

std::string InvalidCharMessage(unsigned position) {
    return std::to_string(position) + "文字目が不適当です";
}

} // namespace exprtree
