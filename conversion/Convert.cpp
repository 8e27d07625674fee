#include "Convert.h"

#include "ExpectedSet.h"

#include <cstdint>
#include <limits>
#include <type_traits>

namespace exprtree {
namespace {

bool IsDigit(char ch) {
    return ch >= '0' && ch <= '9';
}

// The bytes of the character that starts at a byte of UTF-8 text.
std::string CharacterAt(std::string_view text, std::size_t index) {
    const auto lead = static_cast<unsigned char>(text[index]);
    const std::size_t length = lead < 0xC0 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    return std::string(text.substr(index, length));
}

// The working state of one conversion, made fresh for each text. The
// grammar procedures hand their result back by writing the index of the
// subtree they build into the slot they were given.
//
// A run-time error stops the parse the way an invalid character does: it
// sets Stopped, and the current character becomes NUL, which no rule takes,
// so every procedure returns at its next test without building, scanning or
// reporting anything more. Unwinding an exception through the
// recursion instead would cost more than the whole conversion of a text at
// the limits.
//
// WithSpans also keeps the position of the last character taken and the
// span of each node; WithSteps records each step the parser takes. Without
// them, none of that is compiled in.
template <bool WithSpans, bool WithSteps> class Parser {
public:
    Parser(NodeTable& table, std::string_view text, SpanTable* spans, StepList* steps)
        : Table(table), Source(text), Spans(spans) {
        if constexpr (WithSteps) {
            Recording.Steps = steps;
        }
    }

    ConvertResult Run() {
        Table.ErrorFlag = false;
        Table.NodeCount = 0;
        Pos = 0;
        Table.Root = 0;
        NextChar();
        Descend<&Parser::ParseExpression>(Rule::Expression, Table.Root);
        if (!Stopped && !AtEndMarker()) {
            ReportInvalidChar();
        }
        return std::move(Result);
    }

private:
    // Runs a grammar procedure as one step deeper, recording its entry and
    // its leaving. Without steps it must be the plain call, so it is always
    // inlined: a wrapper left for the inliner to weigh, or a guard object
    // alive across a procedure's body, changes how the compiler inlines the
    // recursion, and the plain conversion would pay for the steps.
    template <void (Parser::*Procedure)(TNodeIndex&)>
    [[gnu::always_inline]] void Descend(Rule rule, TNodeIndex& slot) {
        RecordEdge(exprtree::Step::Kind::Enter, rule);
        (this->*Procedure)(slot);
        RecordEdge(exprtree::Step::Kind::Leave, rule);
    }

    // A run-time error abandons the conversion at once: the procedures
    // that return after it are no steps of the parse.
    void RecordEdge(exprtree::Step::Kind kind, Rule rule) {
        if constexpr (WithSteps) {
            if (Result.Ended == Outcome::Halted) {
                return;
            }
            exprtree::Step step;
            step.What = kind;
            step.Procedure = rule;
            step.Position = Pos;
            Recording.Steps->push_back(std::move(step));
        }
    }

    void RecordScan() {
        if constexpr (WithSteps) {
            if (Stopped) {
                return;
            }
            exprtree::Step step;
            step.What = exprtree::Step::Kind::Scan;
            step.Position = Pos;
            if (!AtEndMarker()) {
                step.Char = CharacterAt(Source, Pos - 1);
            }
            Recording.Steps->push_back(std::move(step));
        }
    }

    void RecordWrite(TNodeIndex node, Field field, std::int32_t value) {
        if constexpr (WithSteps) {
            exprtree::Step step;
            step.What = exprtree::Step::Kind::Write;
            step.Node = node;
            step.Target = field;
            step.Value = value;
            Recording.Steps->push_back(std::move(step));
        }
    }

    // Taking a slot for a node writes its kind; a full table takes none.
    void RecordNewNode(TNodeIndex n, std::uint8_t branches) {
        if constexpr (WithSteps) {
            if (n != 0) {
                RecordWrite(n, Field::Branches, branches);
            }
        }
    }

    // A literal that overflowed is no value the table keeps.
    void RecordValue(TNodeIndex n) {
        if constexpr (WithSteps) {
            if (!Stopped) {
                RecordWrite(n, Field::Value, Table.Nodes[n].Value);
            }
        }
    }

    // A slot is the root or a node's left or right link, which the
    // procedures write through a reference.
    void RecordSlotWrite(const TNodeIndex& slot, TNodeIndex value) {
        if constexpr (WithSteps) {
            if (&slot == &Table.Root) {
                RecordWrite(0, Field::Root, value);
                return;
            }
            for (TNodeIndex n = 1; n <= Table.NodeCount; ++n) {
                if (&slot == &Table.Nodes[n].LeftChild || &slot == &Table.Nodes[n].RightChild) {
                    RecordWrite(n, &slot == &Table.Nodes[n].LeftChild ? Field::Left : Field::Right,
                                value);
                    return;
                }
            }
        }
    }

    // What could have stood at the invalid character is asked of the
    // parser itself, so that the grammar is stated once; the plain
    // conversions it runs cost nothing when no steps are recorded.
    void RecordMessage() {
        if constexpr (WithSteps) {
            ExpectedSet expected = ExpectedAt(Source, Pos);
            exprtree::Step step;
            step.What = exprtree::Step::Kind::Message;
            step.Position = Pos;
            step.Expected = expected.Characters;
            step.End = expected.End;
            Result.Expected = std::move(expected.Characters);
            Result.CouldEnd = expected.End;
            Recording.Steps->push_back(std::move(step));
        }
    }

    void RecordHalt() {
        if constexpr (WithSteps) {
            exprtree::Step step;
            step.What = exprtree::Step::Kind::Halt;
            step.Error = Result.Error;
            Recording.Steps->push_back(std::move(step));
        }
    }

    void Fail(RunTimeError error, Limit passed) {
        if (!Stopped) {
            Result.Ended = Outcome::Halted;
            Result.Error = error;
            Result.Passed = passed;
            Stopped = true;
            RecordHalt();
        }
        Ch = '\0';
    }

    // The text is followed by an end marker, the NUL at position size + 1.
    // Only that marker ends the text: a NUL typed or pasted into the text is
    // an ordinary invalid character at its own position.
    bool AtEndMarker() const { return Pos == Source.size() + 1; }

    // Moves the scanner one byte on. It never moves past the end marker,
    // since no rule accepts it.
    void Advance() {
        if (Pos == MaxPosition) {
            Fail(RunTimeError::Overflow, Limit::Position);
            return;
        }
        ++Pos;
        Ch = Pos <= Source.size() ? Source[Pos - 1] : '\0';
    }

    // Notes the current character as the last one taken into a node, where
    // the span of a node finished now ends. It does not move the scanner.
    void MarkTaken() {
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
        MarkTaken();
        do {
            Advance();
        } while (Ch == ' ');
        RecordScan();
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
            if (withCode > std::numeric_limits<std::int32_t>::max()) {
                Fail(RunTimeError::Overflow, Limit::Literal);
                return 0;
            }
            value = withCode - '0';
            MarkTaken();
            Advance();
            RecordScan();
        } while (IsDigit(Ch));
        return static_cast<std::int32_t>(value);
    }

    // 0, no node, once the table is full.
    TNodeIndex NewNode(std::uint8_t branches) {
        const TNodeIndex n = Table.NewNode(branches);
        if (n == 0) {
            Fail(RunTimeError::Range, Limit::Nodes);
        }
        RecordNewNode(n, branches);
        return n;
    }

    void ReportInvalidChar() {
        if (Stopped) {
            return;
        }
        RecordMessage();
        Table.ErrorFlag = true;
        Result.Ended = Outcome::Invalid;
        Result.Position = Pos;
        Stopped = true;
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
        RecordWrite(n, Field::Left, slot);
        slot = n;
        RecordSlotWrite(slot, n);
        node.Op = Ch;
        RecordWrite(n, Field::Op, Ch);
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
                SetSpan(n, first);
            }
            if (Stopped || (Ch != '+' && Ch != '-')) {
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
                SetSpan(n, first);
            }
            if (Stopped || (Ch != '*' && Ch != '/')) {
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
        RecordSlotWrite(slot, n);
        TNode& node = Table.Nodes[n];
        node.Op = Ch;
        RecordWrite(n, Field::Op, Ch);
        NextChar();
        Descend<&Parser::ParseSigned>(Rule::Signed, node.RightChild);
        SetSpan(n, first);
    }

    // power = primary { "^" signed }
    void ParsePower(TNodeIndex& slot) {
        const unsigned first = Pos;
        Descend<&Parser::ParsePrimary>(Rule::Primary, slot);
        while (!Stopped && Ch == '^') {
            const TNodeIndex n = BuildOperator(slot);
            if (n == 0) {
                return;
            }
            Descend<&Parser::ParseSigned>(Rule::Signed, Table.Nodes[n].RightChild);
            SetSpan(n, first);
        }
    }

    // primary = "(" expression ")" | number
    void ParsePrimary(TNodeIndex& slot) {
        if (Ch == '(') {
            NextChar();
            Descend<&Parser::ParseExpression>(Rule::Expression, slot);
            if (Stopped) {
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
            RecordSlotWrite(slot, n);
            const unsigned first = Pos;
            Table.Nodes[n].Value = ReadNumber();
            RecordValue(n);
            SetSpan(n, first);
        } else {
            ReportInvalidChar();
        }
    }

    NodeTable& Table;
    std::string_view Source;
    SpanTable* Spans;
    unsigned Pos = 0;
    // The position of the last character taken into a node, 0 before any.
    unsigned LastTaken = 0;
    char Ch = '\0';
    ConvertResult Result;
    // Whether an invalid character or a limit has stopped the parse.
    bool Stopped = false;
    // Where the steps go; nothing without steps.
    struct StepState {
        StepList* Steps = nullptr;
    };
    struct NoStepState {};
    [[no_unique_address]] std::conditional_t<WithSteps, StepState, NoStepState> Recording;
};

// The conversions that record their steps, apart from the plain ones, so
// that those compile as they would on their own.
[[gnu::noinline]] ConvertResult ConvertRecording(NodeTable& table, std::string_view text,
                                                 SpanTable* spans, StepList* steps) {
    steps->clear();
    if (spans != nullptr) {
        return Parser<true, true>(table, text, spans, steps).Run();
    }
    return Parser<false, true>(table, text, nullptr, steps).Run();
}

} // namespace

ConvertResult Convert(NodeTable& table, std::string_view text, SpanTable* spans, StepList* steps) {
    if (steps != nullptr) {
        return ConvertRecording(table, text, spans, steps);
    }
    if (spans != nullptr) {
        return Parser<true, false>(table, text, spans, nullptr).Run();
    }
    return Parser<false, false>(table, text, nullptr, nullptr).Run();
}

std::string InvalidCharMessage(unsigned position) {
    return std::to_string(position) + "文字目が不適当です";
}

std::string_view NameOf(Limit limit) {
    static constexpr std::array<std::string_view, 4> Names = {"", "nodes", "position", "literal"};
    return Names[static_cast<std::size_t>(limit)];
}

std::string StatusText(const ConvertResult& result) {
    switch (result.Ended) {
    case Outcome::Invalid:
        return InvalidCharMessage(result.Position);
    case Outcome::Halted:
        return ErrorBoxText(MessageOf(result.Error));
    case Outcome::Accepted:
        break;
    }
    return {};
}

} // namespace exprtree
