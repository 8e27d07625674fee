#pragma once

#include "Convert.h"
#include "NodeTable.h"
#include "Notation.h"
#include "Steps.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace exprtree {

// The languages exprtree speaks in, besides its messages, which are the
// core's and never translated.
enum class Language : std::uint8_t { Japanese, English };

// "ja" and "en"; none for any other name.
std::optional<Language> LanguageNamed(std::string_view name);

// One thing that could have stood at an invalid character: a printable
// character, the blank, the ten digits together, or the end of the text.
struct Stander {
    enum class Kind : std::uint8_t { Character, Blank, Digits, End };
    Kind What = Kind::Character;
    char Char = 0;
};

// What a message step says could have stood there, in its order, the end
// last: the one list that both the trace's short words and the sentences
// are written from.
std::vector<Stander> WhatCouldStand(std::string_view expected, bool end);

// The trace's short words for it: "blank ( + - 0-9", "* + - / 0-9 ^ or the
// end", "the end", "nothing".
std::string CompactList(const std::vector<Stander>& standers);

// The kinds of token in it, as a learner names them: an operand to start
// (a number, "(", a sign), or, after one, an operator, a further digit,
// ")" or the end.
enum class Wanted : std::uint8_t { Number, Open, Sign, Operator, Digit, Close, End };
std::vector<Wanted> WantedKinds(const std::vector<Stander>& standers);

// A character as a learner can see it: a blank, a control or a full-width
// character by name, the rest as it is.
struct Shown {
    enum class Kind : std::uint8_t { Plain, End, Blank, Control, FullWidthBlank, FullWidth };
    Kind What = Kind::End;
    // Plain and FullWidth: the character, its bytes made well-formed UTF-8
    // as a record writes them; Control: its code point, "U+0001".
    std::string Text;
};

// The character of these bytes, empty for the end of the text.
Shown ShownCharacter(std::string_view bytes);

// One sentence as data: what it tells (its key) and what it tells it of.
// Each language writes it in its own words.
struct Sentence {
    enum class Key : std::uint8_t {
        // What a step did.
        Enter,      // Procedure
        Leave,      // Procedure
        Scan,       // Position, Character (End: the end of the text)
        WriteRoot,  // Value
        WriteKind,  // Node, Value: the node's branches, which are its kind
        WriteField, // Node, Target, Value
        Message,    // Position
        Halt,       // Error
        // How the run ended.
        Ended,     // Count nodes, Node the root
        StoppedAt, // Position
        HaltedBy,  // Error, Passed
        // What the stepper says at a message.
        Character,     // Character
        HalfWidthOnly, // a full-width character
        LookedAt,      // Procedure
        CouldStand,    // Standers, none: nothing could
        // What the page says under the message.
        InvalidHere,      // Position, Standers (their kinds; none: nothing could)
        AtEnd,            // Position
        BlankAfterNumber, // a blank right after a number
        // The limit a run-time error passed, and the picture.
        LimitPassed, // Passed
        LimitKept,   // Passed: a limit as the guide lists it
        Picture,     // Count nodes, Node the root, Passed after a run-time error
        // A procedure being called, with its line of the grammar.
        CalledAt, // Procedure, Position
        // A node visited in a walk of the tree.
        Visit, // Node, Token (a blank: none written yet), Count its operands, Order
    };
    // Where two sentences in a row would sound alike, this one also says
    // where it stands: the scanner's position, or where its procedure
    // began.
    enum class Place : std::uint8_t { None, At, From };

    Key What = Key::Enter;
    Rule Procedure = Rule::Expression;
    unsigned Position = 0;
    std::size_t Count = 0;
    TNodeIndex Node = 0;
    Field Target = Field::Root;
    std::int32_t Value = 0;
    Shown Character;
    RunTimeError Error = RunTimeError::None;
    Limit Passed = Limit::None;
    std::vector<Stander> Standers;
    Place Where = Place::None;
    unsigned PlacePosition = 0;
    std::string Token;
    Notation Order = Notation::Prefix;
};

// The sentence in a language.
std::string Say(const Sentence& sentence, Language language);

// The sentence for what one step did, said without a place.
Sentence StepSentence(const Step& step);

// A grammar procedure's name in a language: 式, "the term".
std::string_view RuleName(Rule rule, Language language);

// What the stepper says of a recorded conversion: a sentence for each step,
// two alike in a row each also saying where they stand; at the message,
// what the character is and what could have stood there; after the last
// step, how the run ended; and for each step that enters a procedure, the
// call stack's line for it (empty for the other steps).
struct Narration {
    std::vector<std::string> Sentences;
    std::size_t MessageStep = 0; // 1-based, 0 for none
    std::vector<std::string> Explanation;
    std::string Ending;
    std::vector<std::string> Calls;
};

// Of text, converted on table into result with steps recorded.
Narration Narrate(std::string_view text, const StepList& steps, const ConvertResult& result,
                  const NodeTable& table, Language language);

// The sentences under an invalid character's message: what the parser
// wanted there, then what the character is, if that helps.
std::vector<std::string> ExplainInvalid(std::string_view text, const ConvertResult& result,
                                        Language language);

// The limit a run-time error passed, in a sentence.
std::string LimitPassed(Limit passed, Language language);

// A limit the parser keeps, as the page's guide lists it: "at most 100
// nodes".
std::string LimitKept(Limit limit, Language language);

// What the picture shows: its count of nodes and its root, or, with no
// node after a run-time error, why.
std::string PictureSaid(std::size_t nodes, TNodeIndex root, Limit passed, Language language);

} // namespace exprtree
