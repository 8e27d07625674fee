/*
 * Turns one Sentence record into English text. Control enters at English, which gets the bare
 * wording from Unplaced and then appends a place in parentheses if the record asks for one.
 * Unplaced switches on the record's key, reads the fields that key uses and leaves names, lists
 * and limits to the small helpers above it. No state is kept between calls. A new key needs its
 * own case in Unplaced, or it is said as an empty string.
 */
#include "NarrationWords.h"

#include <array>
#include <cctype>
#include <cstddef>

namespace exprtree::words {
namespace {

using Key = Sentence::Key;

// Takes the widest signed type so that positions, node indexes, values and limits of differing
// integer types go through one function without an ambiguous overload of to_string.
std::string N(long long number) {
    return std::to_string(number);
}

// A noun phrase that fits in the middle of a sentence. Plain leaves the switch and is quoted at
// the bottom; a control character stays unquoted, because its Text is a code point such as U+0001
// and not the character itself.
std::string Named(const Shown& shown) {
    switch (shown.What) {
    case Shown::Kind::End:
        return "the end of the expression";
    case Shown::Kind::Blank:
        return "a blank";
    case Shown::Kind::Control:
        return "the control character " + shown.Text;
    case Shown::Kind::FullWidthBlank:
        return "a full-width blank";
    case Shown::Kind::FullWidth:
        return "the full-width \"" + shown.Text + "\"";
    case Shown::Kind::Plain:
        break;
    }
    return "\"" + shown.Text + "\"";
}

// The enumerator's number is the index, so the names must stay in the order of Field's
// enumerators. Indexing is unchecked: a field added there needs a name here too.
std::string_view FieldName(Field field) {
    static constexpr std::array<std::string_view, 6> Names = {"root",     "left",     "right",
                                                              "branches", "operator", "value"};
    return Names[static_cast<std::size_t>(field)];
}

// Indexed like FieldName, in the order Wanted declares: Digit is 4 and gives "another digit", the
// digit that may continue a number already begun.
std::string_view WantedName(Wanted wanted) {
    static constexpr std::array<std::string_view, 7> Names = {"a number",
                                                              "\"(\"",
                                                              "a sign",
                                                              "an operator",
                                                              "another digit",
                                                              "\")\"",
                                                              "the end of the expression"};
    return Names[static_cast<std::size_t>(wanted)];
}

// "a", "a or b", "a, b or c".
std::string ListOf(const std::vector<Wanted>& kinds) {
    std::string list;
    for (std::size_t i = 0; i < kinds.size(); ++i) {
        // The separator goes before each item: none for the first, " or " for the last, a comma
        // between. With three kinds, i = 0, 1, 2 gives "a number, "(" or a sign". A single kind
        // counts as the first, so it gets no " or ".
        list += i == 0 ? "" : i + 1 == kinds.size() ? " or " : ", ";
        list += WantedName(kinds[i]);
    }
    return list;
}

// "1 node", "2 nodes".
std::string NodesCounted(std::size_t count) {
    return N(static_cast<long long>(count)) + (count == 1 ? " node" : " nodes");
}

// A whole sentence with its full stop, or an empty string for None. LimitPassed and Picture use it
// as it stands, while HaltedBy joins it on after a colon.
std::string Limited(Limit passed) {
    switch (passed) {
    case Limit::Nodes:
        return "The table was about to take more than " + N(MaxNodes) + " nodes.";
    // The end of the text takes up a position of its own, as the Scan wording shows, so the
    // longest expression is one character shorter than the last position that can be read.
    case Limit::Position:
        return "The parser was about to read past character " + N(MaxPosition) +
               ": an expression converts only if it has at most " + N(MaxPosition - 1) +
               " characters.";
    case Limit::Literal:
        return "A number went past " + N(LargestLiteral) + ".";
    case Limit::None:
        break;
    }
    return {};
}

// Where a visit writes its node's token: a number at once, an operation
// before, between or after its operands.
std::string Written(const Sentence& visit) {
    // A node without operands is a number, whatever the notation. Testing this first keeps the
    // phrases about operands below for operations.
    if (visit.Count == 0) {
        return "write the number";
    }
    const std::string_view operands = visit.Count == 1 ? "its operand" : "its operands";
    // Infix with a single operand is a sign, which has nothing to stand between, so it falls
    // through to "before": Infix with Count 1 gives "write it before its operand", with Count 2
    // "write it between its operands".
    const std::string_view where = visit.Order == Notation::Postfix                     ? "after "
                                   : visit.Order == Notation::Infix && visit.Count == 2 ? "between "
                                                                                        : "before ";
    return "write it " + std::string(where) + std::string(operands);
}

// The wording without its place. Sentences for steps carry no full stop, because English may still
// append a place in parentheses to them.
std::string Unplaced(const Sentence& s) {
    switch (s.What) {
    case Key::Enter:
        return "Start reading " + std::string(EnglishRule(s.Procedure));
    case Key::Leave:
        return "Finish reading " + std::string(EnglishRule(s.Procedure));
    case Key::Scan:
        // The end has no character to show, so it gets its own wording. A plain character is shown
        // here without the quotes that Named would add, as in "Look at +, character 2".
        if (s.Character.What == Shown::Kind::End) {
            return "Look at the end of the expression, character " + N(s.Position);
        }
        return "Look at " +
               (s.Character.What == Shown::Kind::Plain ? s.Character.Text : Named(s.Character)) +
               ", character " + N(s.Position);
    case Key::WriteRoot:
        return "Write " + N(s.Value) + " as the root";
    case Key::WriteKind: {
        // The value written is the number of branches, which is also the index: 0 is a number, 1 a
        // sign, 2 an operator. The remainder keeps the unchecked index inside the table for other
        // values.
        static constexpr std::array<std::string_view, 3> Kinds = {"a number", "a sign",
                                                                  "an operator"};
        return "Write " + N(s.Value) + " (" +
               std::string(Kinds[static_cast<std::size_t>(s.Value) % Kinds.size()]) +
               ") into the branches of node " + N(s.Node);
    }
    case Key::WriteField:
        return "Write " + ValueWritten(s) + " into the " + std::string(FieldName(s.Target)) +
               " of node " + N(s.Node);
    case Key::Message:
        return "Character " + N(s.Position) + " does not fit the grammar";
    case Key::Halt:
        return "The conversion stops: " + std::string(MessageOf(s.Error));
    case Key::Ended:
        return "The conversion ends: " + NodesCounted(s.Count) + ", the root is node " + N(s.Node);
    case Key::StoppedAt:
        return "The conversion stops at character " + N(s.Position) +
               ": it does not fit the grammar";
    case Key::HaltedBy: {
        // The limit's sentence goes on after a colon.
        std::string limit = Limited(s.Passed);
        // Lowers the first letter so that "The table was" reads on as ": the table was". The test
        // is needed because None gives an empty string, which has no first letter to replace. The
        // cast to unsigned char keeps the argument in the range tolower accepts.
        if (!limit.empty()) {
            limit[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(limit[0])));
        }
        return "The conversion stops with " + std::string(MessageOf(s.Error)) + ": " + limit;
    }
    case Key::Character:
        return Named(s.Character);
    case Key::HalfWidthOnly:
        return "Full-width characters cannot be used: type them half-width.";
    case Key::LookedAt:
        return "The procedure " + std::string(NameOf(s.Procedure)) + " was looking at it";
    case Key::CouldStand:
        return s.Standers.empty()
                   ? "Nothing could stand here"
                   : "What could stand here: " +
                         EachStander(s.Standers, "a blank", "the end of the expression");
    case Key::InvalidHere: {
        // Reduces the single characters to kinds of token, so the learner reads "an operator"
        // where CouldStand lists each stander.
        const std::vector<Wanted> kinds = WantedKinds(s.Standers);
        return kinds.empty()
                   ? "Character " + N(s.Position) + " does not fit: nothing could stand here."
                   : "Character " + N(s.Position) + " does not fit: here the parser wanted " +
                         ListOf(kinds) + ".";
    }
    case Key::AtEnd:
        return "Character " + N(s.Position) + " is the end of the expression.";
    case Key::BlankAfterNumber:
        return "A blank may not follow a number.";
    case Key::LimitPassed:
        return Limited(s.Passed);
    case Key::LimitKept:
        // Fragments for a list, without capital or full stop, so Limited's sentences cannot serve
        // here.
        switch (s.Passed) {
        case Limit::Nodes:
            return "at most " + N(MaxNodes) + " nodes";
        case Limit::Position:
            return "an expression converts only if it has at most " + N(MaxPosition - 1) +
                   " characters";
        case Limit::Literal:
            return "numbers up to " + N(LargestLiteral);
        case Limit::None:
            break;
        }
        return {};
    case Key::Picture:
        // With no nodes there is no root to name, so the count is tested before Node is used. The
        // limit is added as the reason when one was passed.
        if (s.Count == 0) {
            return s.Passed == Limit::None ? "No nodes" : "No nodes. " + Limited(s.Passed);
        }
        return NodesCounted(s.Count) + ", the root is node " + N(s.Node);
    case Key::CalledAt:
        return std::string(GrammarOf(s.Procedure)) + "  (from character " + N(s.Position) + ")";
    case Key::Visit:
        // A blank token marks a node with nothing written yet. This must come before Written,
        // which would tell the reader to write a number if Count were still 0.
        if (s.Token == " ") {
            return "Visit node " + N(s.Node) + ": nothing is written in it yet";
        }
        return "Visit node " + N(s.Node) + " (" + s.Token + "): " + Written(s);
    }
    return {};
}

} // namespace

// Each name carries its article, so it can follow "Start reading" directly. The order must match
// Rule's enumerators. The view points at static text and stays valid after the call.
std::string_view EnglishRule(Rule rule) {
    static constexpr std::array<std::string_view, 5> Names = {
        "the expression", "the term", "the signed factor", "the power", "the primary"};
    return Names[static_cast<std::size_t>(rule)];
}

// The place is added last, whatever the key. An Enter sentence for the term, with From and
// position 3, becomes "Start reading the term (from character 3)".
std::string English(const Sentence& sentence) {
    std::string said = Unplaced(sentence);
    switch (sentence.Where) {
    case Sentence::Place::At:
        return said + " (at character " + N(sentence.PlacePosition) + ")";
    case Sentence::Place::From:
        return said + " (from character " + N(sentence.PlacePosition) + ")";
    case Sentence::Place::None:
        break;
    }
    return said;
}

} // namespace exprtree::words
