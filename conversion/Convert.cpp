#include "Convert.h"

#include "SpanKeeper.h"
#include "StepRecorder.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <limits>
#include <type_traits>

namespace exprtree {
namespace {

bool IsDigit(char ch) {
    return ch >= '0' && ch <= '9';
}

// The word-at-a-time reading below takes a text's first byte as the
// word's lowest.
static_assert(std::endian::native == std::endian::little);

// Eight bytes of the text, read as one word, are all digits: every byte's
// upper half is 3, and is still 3 with 6 added, which carries into it from
// any byte above '9'. Only a byte of 0xFA or more carries on into the next
// byte, and its own upper half already fails.
bool AreEightDigits(std::uint64_t word) {
    constexpr std::uint64_t Upper = 0xF0F0F0F0F0F0F0F0;
    return ((word & Upper) | (((word + 0x0606060606060606) & Upper) >> 4)) == 0x3333333333333333;
}

// The number eight digits make, the first the leading one: each digit
// times 10 plus the next makes the pairs in every other byte, and two more
// multiplications put each pair where its place value lifts it, summed in
// the word's upper half.
std::uint32_t EightDigitsValue(std::uint64_t word) {
    word -= 0x3030303030303030;
    word = word * 10 + (word >> 8);
    constexpr std::uint64_t Pairs = 0x000000FF000000FF;
    constexpr std::uint64_t FirstAndThird = 1000000 * (std::uint64_t{1} << 32) + 100;
    constexpr std::uint64_t SecondAndFourth = 10000 * (std::uint64_t{1} << 32) + 1;
    return static_cast<std::uint32_t>(
        ((word & Pairs) * FirstAndThird + ((word >> 16) & Pairs) * SecondAndFourth) >> 32);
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
    //
    // A number of eight digits or more, in the plain conversion, has its
    // first eight read as one word: no eight digits can overflow, and read
    // one by one, each digit's step waited for the one before. The recording
    // conversions take every digit as a step of its own.
    [[gnu::always_inline]] std::int32_t ReadNumber() {
        std::int64_t value = 0;
        if constexpr (!WithSpans && !WithSteps) {
            // Ch stands at Pos - 1. The word stands for seven Advances, each
            // of which would read a byte of the text, the last at Pos + 6,
            // short of Readable; the eighth, after it, meets the end marker
            // or the position limit as the loop would. A number of one
            // digit, the most common, is kept off the word by its second
            // byte.
            if (Pos + 7 <= Readable && IsDigit(Source[Pos])) {
                std::uint64_t word;
                std::memcpy(&word, Source.data() + Pos - 1, sizeof word);
                if (AreEightDigits(word)) {
                    value = EightDigitsValue(word);
                    Pos += 7;
                    Advance();
                    if (!IsDigit(Ch)) {
                        return static_cast<std::int32_t>(value);
                    }
                }
            }
        }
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

    // The recursion runs through two procedures only, each called, never
    // inlined: ParseExpression, once a level of parentheses, and
    // ParseInnerSigned, for a sign's operand and an exponent. Every other
    // grammar procedure is always inlined into them. Left to the compiler,
    // what it inlined changed with the procedures' size, and the nest took
    // three times as long recursing through two calls a level.
    // ParseExpression starts on a 64-byte boundary: the nest's time moved by
    // a tenth with where the code before it left it.
    //
    // expression = term { ("+" | "-") term }
    [[gnu::noinline, gnu::aligned(64)]] void ParseExpression(TNodeIndex& slot) {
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
    [[gnu::always_inline]] void ParseTerm(TNodeIndex& slot) {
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
    [[gnu::always_inline]] void ParseSigned(TNodeIndex& slot) {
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
        Descend<&Parser::ParseInnerSigned>(Rule::Signed, node.RightChild);
        Spans.Finish(n, first);
    }

    // A signed within a signed or a power, as the recursion's second call.
    [[gnu::noinline]] void ParseInnerSigned(TNodeIndex& slot) { ParseSigned(slot); }

    // power = primary { "^" signed }
    [[gnu::always_inline]] void ParsePower(TNodeIndex& slot) {
        const unsigned first = Pos;
        Descend<&Parser::ParsePrimary>(Rule::Primary, slot);
        while (Ch == '^') {
            const TNodeIndex n = BuildOperator(slot);
            if (n == 0) {
                return;
            }
            Descend<&Parser::ParseInnerSigned>(Rule::Signed, Table.Nodes[n].RightChild);
            Spans.Finish(n, first);
        }
    }

    // primary = "(" expression ")" | number
    [[gnu::always_inline]] void ParsePrimary(TNodeIndex& slot) {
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
