#include "Convert.h"

#include "SpanKeeper.h"
#include "StepRecorder.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <type_traits>

namespace exprtree {
namespace {

bool IsDigit(char ch) {
    return ch >= '0' && ch <= '9';
}

// The working state of one conversion, made fresh for each text. The
// grammar procedures hand their result back by writing the index of the
// subtree they build into the slot they were given.
//
// An invalid character or a run-time error stops the parse: either sets
// Stopped, and the current character becomes NUL, which no rule takes, so
// every procedure returns at its next test of the character without
// building, scanning or reporting anything more, and needs no test of
// Stopped of its own. Unwinding an exception through the recursion instead
// would cost more than the whole conversion of a text at the limits.
//
// WithSpans also keeps the span of each node, and WithSteps records each
// step the parser takes; without them, the keeper and the recorder hold
// nothing and compile out.
template <bool WithSpans, bool WithSteps> class Parser {
public:
    Parser(NodeTable& table, std::string_view text, SpanTable* spans, StepList* steps,
           ConvertResult& result)
        : Table(table), Source(text),
          Readable(static_cast<unsigned>(std::min<std::size_t>(text.size(), MaxPosition))),
          Result(result), Spans(spans), Steps(steps) {}

    void Run() {
        Table.ErrorFlag = false;
        Table.NodeCount = 0;
        Pos = 0;
        Table.Root = 0;
        NextChar();
        Descend<&Parser::ParseExpression>(Rule::Expression, Table.Root);
        if (!Stopped && !AtEndMarker()) {
            ReportInvalidChar();
        }
    }

private:
    // Runs a grammar procedure as one step deeper, recording its entry and
    // its leaving. Without steps it must be the plain call, so it is always
    // inlined: a wrapper left for the inliner to weigh, or a guard object
    // alive across a procedure's body, changes how the compiler inlines the
    // recursion, and the plain conversion would pay for the steps.
    template <void (Parser::*Procedure)(TNodeIndex&)>
    [[gnu::always_inline]] void Descend(Rule rule, TNodeIndex& slot) {
        Steps.Edge(Step::Kind::Enter, rule, Pos, Result.Ended == Outcome::Halted);
        (this->*Procedure)(slot);
        Steps.Edge(Step::Kind::Leave, rule, Pos, Result.Ended == Outcome::Halted);
    }

    // Out of line: inlined, its stores and their constants took registers
    // that every level of a nest then saved and restored.
    [[gnu::noinline, gnu::cold]] void Fail(RunTimeError error, Limit passed) {
        if (!Stopped) {
            Result.Ended = Outcome::Halted;
            Result.Error = error;
            Result.Passed = passed;
            Stopped = true;
            Steps.Halt(Result.Error);
        }
        Ch = '\0';
    }

    // The text is followed by an end marker, the NUL at position size + 1.
    // Only that marker ends the text: a NUL typed or pasted into the text is
    // an ordinary invalid character at its own position.
    bool AtEndMarker() const { return Pos == Source.size() + 1; }

    // Moves the scanner one byte on. It never moves past the end marker,
    // since no rule accepts it. A byte of the text short of the last
    // position, as nearly every one is, takes one test.
    void Advance() {
        if (Pos < Readable) {
            Ch = Source[Pos++];
            return;
        }
        if (Pos == MaxPosition) {
            Fail(RunTimeError::Overflow, Limit::Position);
            return;
        }
        ++Pos;
        Ch = '\0';
    }

    // Blanks are skipped before a token, never after a number.
    void NextChar() {
        Spans.MarkTaken(Pos);
        do {
            Advance();
        } while (Ch == ' ');
        Steps.Scan(Source, Pos, AtEndMarker(), Stopped);
    }

    // Each digit is read as value × 10, plus its character code, minus 48,
    // every step within 32 bits. Adding the code first is why the largest
    // literal that converts lies 48 below the largest 32-bit value. The
    // value never falls below 0, so the three steps stay within 32 bits
    // exactly when the sum with the code does; in 64 bits none of them can
    // overflow.
    std::int32_t ReadNumber() {
        std::int64_t value = 0;
        do {
            const std::int64_t withCode = value * 10 + static_cast<unsigned char>(Ch);
            // Past 32 bits as a shift tests it: a comparison with the
            // largest value kept that constant in a register through the
            // whole recursion.
            if ((withCode >> 31) != 0) {
                Fail(RunTimeError::Overflow, Limit::Literal);
                return 0;
            }
            value = withCode - '0';
            Spans.MarkTaken(Pos);
            Advance();
            Steps.Scan(Source, Pos, AtEndMarker(), Stopped);
        } while (IsDigit(Ch));
        return static_cast<std::int32_t>(value);
    }

    // 0, no node, once the table is full.
    TNodeIndex NewNode(std::uint8_t branches) {
        const TNodeIndex n = Table.NewNode(branches);
        if (n == 0) {
            Fail(RunTimeError::Range, Limit::Nodes);
        }
        Steps.NewNode(n, branches);
        return n;
    }

    void ReportInvalidChar() {
        if (Stopped) {
            return;
        }
        Steps.Message(Source, Pos, Result);
        Table.ErrorFlag = true;
        Result.Ended = Outcome::Invalid;
        Result.Position = Pos;
        Stopped = true;
        Ch = '\0';
    }

    // Makes a binary node that takes the subtree now in slot as its left
    // operand and puts itself in slot; returns the new node, or 0 when the
    // table is full.
    TNodeIndex BuildOperator(TNodeIndex& slot) {
        const TNodeIndex n = NewNode(2);
        if (n == 0) {
            return 0;
        }
        TNode& node = Table.Nodes[n];
        node.LeftChild = slot;
        Steps.Write(n, Field::Left, slot);
        slot = n;
        Steps.SlotWrite(Table, slot, n);
        node.Op = Ch;
        Steps.Write(n, Field::Op, Ch);
        NextChar();
        return n;
    }

    // expression = term { ("+" | "-") term }
    void ParseExpression(TNodeIndex& slot) {
        const unsigned first = Pos;
        TNodeIndex* cur = &slot;
        for (TNodeIndex n = 0;; cur = &Table.Nodes[n].RightChild) {
            Descend<&Parser::ParseTerm>(Rule::Term, *cur);
            if (n != 0) {
                Spans.Finish(n, first);
            }
            if (Ch != '+' && Ch != '-') {
                return;
            }
            n = BuildOperator(slot);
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
            Descend<&Parser::ParseSigned>(Rule::Signed, *cur);
            if (n != 0) {
                Spans.Finish(n, first);
            }
            if (Ch != '*' && Ch != '/') {
                return;
            }
            n = BuildOperator(slot);
            if (n == 0) {
                return;
            }
        }
    }

    // signed = ("+" | "-") signed | power
    void ParseSigned(TNodeIndex& slot) {
        if (Ch != '+' && Ch != '-') {
            Descend<&Parser::ParsePower>(Rule::Power, slot);
            return;
        }
        const unsigned first = Pos;
        const TNodeIndex n = NewNode(1);
        if (n == 0) {
            return;
        }
        slot = n;
        Steps.SlotWrite(Table, slot, n);
        TNode& node = Table.Nodes[n];
        node.Op = Ch;
        Steps.Write(n, Field::Op, Ch);
        NextChar();
        Descend<&Parser::ParseSigned>(Rule::Signed, node.RightChild);
        Spans.Finish(n, first);
    }

    // power = primary { "^" signed }
    void ParsePower(TNodeIndex& slot) {
        const unsigned first = Pos;
        Descend<&Parser::ParsePrimary>(Rule::Primary, slot);
        while (Ch == '^') {
            const TNodeIndex n = BuildOperator(slot);
            if (n == 0) {
                return;
            }
            Descend<&Parser::ParseSigned>(Rule::Signed, Table.Nodes[n].RightChild);
            Spans.Finish(n, first);
        }
    }

    // primary = "(" expression ")" | number
    void ParsePrimary(TNodeIndex& slot) {
        if (Ch == '(') {
            NextChar();
            Descend<&Parser::ParseExpression>(Rule::Expression, slot);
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
            Steps.SlotWrite(Table, slot, n);
            const unsigned first = Pos;
            Table.Nodes[n].Value = ReadNumber();
            Steps.Value(Table, n, Stopped);
            Spans.Finish(n, first);
        } else {
            ReportInvalidChar();
        }
    }

    NodeTable& Table;
    std::string_view Source;
    // Below this position the next byte is the text's own and short of the
    // position limit, so that moving on to it needs no other test.
    unsigned Readable;
    unsigned Pos = 0;
    char Ch = '\0';
    // Written in place in what Convert returns: kept here and moved out, its
    // text was one more string made and freed for every conversion.
    ConvertResult& Result;
    // Whether an invalid character or a limit has stopped the parse.
    bool Stopped = false;
    [[no_unique_address]] SpanKeeper<WithSpans> Spans;
    [[no_unique_address]] StepRecorder<WithSteps> Steps;
};

// Off, the keeper and the recorder take no room in the parser.
static_assert(std::is_empty_v<SpanKeeper<false>> && std::is_empty_v<StepRecorder<false>>);

// The conversions that record their steps, apart from the plain ones, so
// that those compile as they would on their own.
[[gnu::noinline]] void ConvertRecording(NodeTable& table, std::string_view text, SpanTable* spans,
                                        StepList* steps, ConvertResult& result) {
    steps->clear();
    if (spans != nullptr) {
        Parser<true, true>(table, text, spans, steps, result).Run();
    } else {
        Parser<false, true>(table, text, nullptr, steps, result).Run();
    }
}

} // namespace

ConvertResult Convert(NodeTable& table, std::string_view text, SpanTable* spans, StepList* steps) {
    ConvertResult result;
    if (steps != nullptr) {
        ConvertRecording(table, text, spans, steps, result);
    } else if (spans != nullptr) {
        Parser<true, false>(table, text, spans, nullptr, result).Run();
    } else {
        Parser<false, false>(table, text, nullptr, nullptr, result).Run();
    }
    return result;
}

} // namespace exprtree
