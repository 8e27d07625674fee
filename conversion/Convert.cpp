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

// Where the scanner stands. Pos is the 1-based position of the current
// character Ch, which is also the index of the next byte of the text; Ch is
// NUL at the end marker and once the parse has stopped.
//
// The cursor is not kept in the parser: the grammar procedures hand it on,
// and the calls the recursion runs through take it and give it back by
// value, which on x86-64 Linux is in registers. Kept in the parser object,
// the position went through memory at every character. Ch is set a word
// apart so that the two travel in two registers: packed into one, every
// test of the character first took it apart.
struct Cursor {
    unsigned Pos;
    alignas(8) char Ch;
};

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
//
// The recursion runs through two calls only, each of Recurse: one for an
// expression, from Run and at every opening parenthesis, and one for a
// signed, at a sign and after "^". Every procedure that takes the cursor by
// reference is inlined into them, so that the cursor stays in registers
// there; one left out of line would hold it in memory through the whole
// procedure. The [[likely]] marks lay out the usual way through as straight
// code and send the jumps to a sign, a missing parenthesis and the last
// positions.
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
        Table.Root = 0;
        Cursor at{0, '\0'};
        NextChar(at);
        Descend<&Parser::ParseInnerExpression>(Rule::Expression, Table.Root, at);
        if (!AtEndMarker(at.Pos)) {
            ReportInvalidChar(at);
        }
    }

private:
    // Runs a grammar procedure as one step deeper, recording its entry and
    // its leaving. Without steps it must be the plain call, so it is always
    // inlined: a wrapper left for the inliner to weigh, or a guard object
    // alive across a procedure's body, changes how the compiler inlines the
    // recursion, and the plain conversion would pay for the steps.
    template <void (Parser::*Procedure)(TNodeIndex&, Cursor&)>
    [[gnu::always_inline]] void Descend(Rule rule, TNodeIndex& slot, Cursor& at) {
        Steps.Edge(Step::Kind::Enter, rule, at.Pos, Result.Ended == Outcome::Halted);
        (this->*Procedure)(slot, at);
        Steps.Edge(Step::Kind::Leave, rule, at.Pos, Result.Ended == Outcome::Halted);
    }

    // Out of line: inlined, its stores and their constants took registers
    // that every level of a nest then saved and restored.
    [[gnu::noinline, gnu::cold]] void RecordHalt(RunTimeError error, Limit passed) {
        if (!Stopped) {
            Result.Ended = Outcome::Halted;
            Result.Error = error;
            Result.Passed = passed;
            Stopped = true;
            Steps.Halt(Result.Error);
        }
    }

    // The NUL makes every procedure up the recursion return.
    [[gnu::always_inline]] void Fail(Cursor& at, RunTimeError error, Limit passed) {
        RecordHalt(error, passed);
        at.Ch = '\0';
    }

    // The text is followed by an end marker, the NUL at position size + 1.
    // Only that marker ends the text: a NUL typed or pasted into the text is
    // an ordinary invalid character at its own position.
    bool AtEndMarker(unsigned pos) const { return pos == Source.size() + 1; }

    // Moves the scanner one byte on. It never moves past the end marker,
    // since no rule accepts it. A byte of the text short of the last
    // position, as nearly every one is, takes one test.
    [[gnu::always_inline]] void Advance(Cursor& at) {
        if (at.Pos < Readable) [[likely]] {
            at.Ch = Source[at.Pos++];
            return;
        }
        if (at.Pos == MaxPosition) {
            Fail(at, RunTimeError::Overflow, Limit::Position);
            return;
        }
        ++at.Pos;
        at.Ch = '\0';
    }

    // Blanks are skipped before a token, never after a number. The first
    // step stands apart from the loop over blanks: as one loop, a token with
    // no blank before it, as most are, took three jumps.
    [[gnu::always_inline]] void NextChar(Cursor& at) {
        Spans.MarkTaken(at.Pos);
        Advance(at);
        while (at.Ch == ' ') {
            Advance(at);
        }
        Steps.Scan(Source, at.Pos, AtEndMarker(at.Pos), Stopped);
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
    [[gnu::always_inline]] std::int32_t ReadNumber(Cursor& at) {
        std::int64_t value = 0;
        if constexpr (!WithSpans && !WithSteps) {
            // Ch is the byte before Pos. The word stands for seven Advances, each
            // of which would read a byte of the text, the last at Pos + 6,
            // short of Readable; the eighth, after it, meets the end marker
            // or the position limit as the loop would. A number of one
            // digit, the most common, is kept off the word by its second
            // byte.
            if (at.Pos + 7 <= Readable && IsDigit(Source[at.Pos])) {
                std::uint64_t word;
                std::memcpy(&word, Source.data() + at.Pos - 1, sizeof word);
                if (AreEightDigits(word)) {
                    value = EightDigitsValue(word);
                    at.Pos += 7;
                    Advance(at);
                    if (!IsDigit(at.Ch)) {
                        return static_cast<std::int32_t>(value);
                    }
                }
            }
        }
        do {
            const std::int64_t withCode = value * 10 + static_cast<unsigned char>(at.Ch);
            // Past 32 bits as a shift tests it: a comparison with the
            // largest value kept that constant in a register through the
            // whole recursion.
            if ((withCode >> 31) != 0) {
                Fail(at, RunTimeError::Overflow, Limit::Literal);
                return 0;
            }
            value = withCode - '0';
            Spans.MarkTaken(at.Pos);
            Advance(at);
            Steps.Scan(Source, at.Pos, AtEndMarker(at.Pos), Stopped);
        } while (IsDigit(at.Ch));
        return static_cast<std::int32_t>(value);
    }

    // 0, no node, once the table is full.
    [[gnu::always_inline]] TNodeIndex NewNode(std::uint8_t branches, Cursor& at) {
        const TNodeIndex n = Table.NewNode(branches);
        if (n == 0) {
            Fail(at, RunTimeError::Range, Limit::Nodes);
        }
        Steps.NewNode(n, branches);
        return n;
    }

    // An invalid character or a run-time error may have stopped the parse
    // before, as at every level an unclosed nest returns through: the
    // character is NUL then, and the first report stands.
    [[gnu::always_inline]] void ReportInvalidChar(Cursor& at) {
        if (!Stopped) {
            RecordInvalidChar(at.Pos);
        }
        at.Ch = '\0';
    }

    // Apart from the cursor, so that the compiler may leave it out of line.
    void RecordInvalidChar(unsigned pos) {
        Steps.Message(Source, pos, Result);
        Table.ErrorFlag = true;
        Result.Ended = Outcome::Invalid;
        Result.Position = pos;
        Stopped = true;
    }

    // Makes a binary node that takes the subtree now in slot as its left
    // operand and puts itself in slot; returns the new node, or 0 when the
    // table is full.
    [[gnu::always_inline]] TNodeIndex BuildOperator(TNodeIndex& slot, Cursor& at) {
        const TNodeIndex n = NewNode(2, at);
        if (n == 0) {
            return 0;
        }
        TNode& node = Table.Nodes[n];
        node.LeftChild = slot;
        Steps.Write(n, Field::Left, slot);
        slot = n;
        Steps.SlotWrite(Table, slot, n);
        node.Op = at.Ch;
        Steps.Write(n, Field::Op, at.Ch);
        NextChar(at);
        return n;
    }

    // A grammar procedure called out of line, the cursor taken and given
    // back by value. Left to the compiler, what it inlined changed with the
    // procedures' size, and the nest took three times as long recursing
    // through two calls a level. Both calls start on a 64-byte boundary: the
    // nest's time moved by a tenth with where the code before it left it.
    template <void (Parser::*Procedure)(TNodeIndex&, Cursor&)>
    [[gnu::noinline, gnu::aligned(64)]] Cursor Recurse(TNodeIndex& slot, Cursor at) {
        (this->*Procedure)(slot, at);
        return at;
    }

    // The two calls into the recursion are left to the inliner, which
    // inlines them; marked always inlined, they made the compiler lay out
    // a sign's recursion at nearly twice the instructions a sign.
    //
    // The whole text, or an expression within parentheses.
    void ParseInnerExpression(TNodeIndex& slot, Cursor& at) {
        at = Recurse<&Parser::ParseExpression>(slot, at);
    }

    // A sign's operand, or an exponent.
    void ParseInnerSigned(TNodeIndex& slot, Cursor& at) {
        at = Recurse<&Parser::ParseSigned>(slot, at);
    }

    // expression = term { ("+" | "-") term }
    [[gnu::always_inline]] void ParseExpression(TNodeIndex& slot, Cursor& at) {
        const unsigned first = at.Pos;
        TNodeIndex* cur = &slot;
        for (TNodeIndex n = 0;; cur = &Table.Nodes[n].RightChild) {
            Descend<&Parser::ParseTerm>(Rule::Term, *cur, at);
            if (n != 0) {
                Spans.Finish(n, first);
            }
            if (at.Ch != '+' && at.Ch != '-') {
                return;
            }
            n = BuildOperator(slot, at);
            if (n == 0) {
                return;
            }
        }
    }

    // term = signed { ("*" | "/") signed }
    [[gnu::always_inline]] void ParseTerm(TNodeIndex& slot, Cursor& at) {
        const unsigned first = at.Pos;
        TNodeIndex* cur = &slot;
        for (TNodeIndex n = 0;; cur = &Table.Nodes[n].RightChild) {
            Descend<&Parser::ParseSigned>(Rule::Signed, *cur, at);
            if (n != 0) {
                Spans.Finish(n, first);
            }
            if (at.Ch != '*' && at.Ch != '/') {
                return;
            }
            n = BuildOperator(slot, at);
            if (n == 0) {
                return;
            }
        }
    }

    // signed = ("+" | "-") signed | power
    [[gnu::always_inline]] void ParseSigned(TNodeIndex& slot, Cursor& at) {
        if (at.Ch != '+' && at.Ch != '-') [[likely]] {
            Descend<&Parser::ParsePower>(Rule::Power, slot, at);
            return;
        }
        const unsigned first = at.Pos;
        const TNodeIndex n = NewNode(1, at);
        if (n == 0) {
            return;
        }
        slot = n;
        Steps.SlotWrite(Table, slot, n);
        TNode& node = Table.Nodes[n];
        node.Op = at.Ch;
        Steps.Write(n, Field::Op, at.Ch);
        NextChar(at);
        Descend<&Parser::ParseInnerSigned>(Rule::Signed, node.RightChild, at);
        Spans.Finish(n, first);
    }

    // power = primary { "^" signed }
    [[gnu::always_inline]] void ParsePower(TNodeIndex& slot, Cursor& at) {
        const unsigned first = at.Pos;
        Descend<&Parser::ParsePrimary>(Rule::Primary, slot, at);
        while (at.Ch == '^') {
            const TNodeIndex n = BuildOperator(slot, at);
            if (n == 0) {
                return;
            }
            Descend<&Parser::ParseInnerSigned>(Rule::Signed, Table.Nodes[n].RightChild, at);
            Spans.Finish(n, first);
        }
    }

    // primary = "(" expression ")" | number
    [[gnu::always_inline]] void ParsePrimary(TNodeIndex& slot, Cursor& at) {
        if (at.Ch == '(') {
            NextChar(at);
            Descend<&Parser::ParseInnerExpression>(Rule::Expression, slot, at);
            if (at.Ch == ')') [[likely]] {
                NextChar(at);
            } else {
                ReportInvalidChar(at);
            }
        } else if (IsDigit(at.Ch)) {
            const TNodeIndex n = NewNode(0, at);
            if (n == 0) {
                return;
            }
            slot = n;
            Steps.SlotWrite(Table, slot, n);
            const unsigned first = at.Pos;
            Table.Nodes[n].Value = ReadNumber(at);
            Steps.Value(Table, n, Stopped);
            Spans.Finish(n, first);
        } else {
            ReportInvalidChar(at);
        }
    }

    NodeTable& Table;
    std::string_view Source;
    // Below this position the next byte is the text's own and short of the
    // position limit, so that moving on to it needs no other test.
    unsigned Readable;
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
