#include "Convert.h"

#include "RunTimeError.h"

#include <string>

namespace exprtree {
namespace {

constexpr unsigned MaxPos = 255;

bool IsDigit(char ch) {
    return ch >= '0' && ch <= '9';
}

// The working state of one conversion, made fresh for each text. The
// grammar procedures hand their result back by writing the index of the
// subtree they build into the slot they were given.
class Parser {
public:
    Parser(NodeTable& table, std::string_view text, const MessageService& showMessage)
        : Table(table), Source(text), ShowMessage(showMessage) {}

    void Run() {
        Table.ErrorFlag = false;
        Table.NodeCount = 0;
        Pos = 0;
        Table.Root = 0;
        NextChar();
        ParseExpression(Table.Root);
        if (!Table.ErrorFlag && !AtEndMarker()) {
            ReportInvalidChar();
        }
    }

private:
    // The text is followed by an end marker, the NUL at position size + 1.
    // Only that marker ends the text: a NUL typed or pasted into the text is
    // an ordinary invalid character at its own position.
    bool AtEndMarker() const { return Pos == Source.size() + 1; }

    // The scanner never moves past the end marker, since no rule accepts it.
    void Step() {
        if (Pos == MaxPos) {
            throw OverflowError();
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
    // literal that converts lies 48 below the largest 32-bit value.
    std::int32_t ReadNumber() {
        std::int32_t value = 0;
        do {
            if (__builtin_mul_overflow(value, 10, &value) ||
                __builtin_add_overflow(value, static_cast<unsigned char>(Ch), &value) ||
                __builtin_sub_overflow(value, '0', &value)) {
                throw OverflowError();
            }
            Step();
        } while (IsDigit(Ch));
        return value;
    }

    void ReportInvalidChar() {
        ShowMessage(std::to_string(Pos) + "文字目が不適当です");
        Table.ErrorFlag = true;
    }

    // Makes a binary node that takes the subtree now in slot as its left
    // operand and puts itself in slot; returns the new node's operand slot.
    TNodeIndex& TakeOperator(TNodeIndex& slot) {
        const TNodeIndex old = slot;
        const TNodeIndex n = Table.NewNode(2);
        slot = n;
        TNode& node = Table.Nodes[n];
        node.LeftChild = old;
        node.Op = Ch;
        NextChar();
        return node.RightChild;
    }

    // expression = term { ("+" | "-") term }
    void ParseExpression(TNodeIndex& slot) {
        TNodeIndex* cur = &slot;
        while (true) {
            ParseTerm(*cur);
            if (Table.ErrorFlag || (Ch != '+' && Ch != '-')) {
                return;
            }
            cur = &TakeOperator(slot);
        }
    }

    // term = signed { ("*" | "/") signed }
    void ParseTerm(TNodeIndex& slot) {
        TNodeIndex* cur = &slot;
        while (true) {
            ParseSigned(*cur);
            if (Table.ErrorFlag || (Ch != '*' && Ch != '/')) {
                return;
            }
            cur = &TakeOperator(slot);
        }
    }

    // signed = ("+" | "-") signed | power
    void ParseSigned(TNodeIndex& slot) {
        if (Ch != '+' && Ch != '-') {
            ParsePower(slot);
            return;
        }
        const TNodeIndex n = Table.NewNode(1);
        slot = n;
        TNode& node = Table.Nodes[n];
        node.Op = Ch;
        NextChar();
        ParseSigned(node.RightChild);
    }

    // power = primary { "^" signed }
    void ParsePower(TNodeIndex& slot) {
        ParsePrimary(slot);
        while (!Table.ErrorFlag && Ch == '^') {
            ParseSigned(TakeOperator(slot));
        }
    }

    // primary = "(" expression ")" | number
    void ParsePrimary(TNodeIndex& slot) {
        if (Ch == '(') {
            NextChar();
            ParseExpression(slot);
            if (Table.ErrorFlag) {
                return;
            }
            if (Ch == ')') {
                NextChar();
            } else {
                ReportInvalidChar();
            }
        } else if (IsDigit(Ch)) {
            const TNodeIndex n = Table.NewNode(0);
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
};

} // namespace

void Convert(NodeTable& table, std::string_view text, const MessageService& showMessage) {
    Parser(table, text, showMessage).Run();
}

} // namespace exprtree
