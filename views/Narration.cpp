/*
 * Turns recorded steps and conversion results into sentences in the chosen language. Each fact is
 * first put into a Sentence, a key with the values its wording needs, and Say hands that to the
 * Japanese or the English words. Narrate words the steps, rewords neighbours that would sound
 * alike, and tracks the active procedures for the call lines and the explanation of a message.
 * Expected characters first become a list of Standers in WhatCouldStand, which the sentences,
 * CompactList and WantedKinds then read.
 */
#include "Narration.h"

#include "NarrationWords.h"
#include "Utf8.h"

#include <nlohmann/json.hpp>

namespace exprtree {
namespace {

// WhatCouldStand looks for this exact run, and WantedKinds compares its argument with the whole
// string to ask for digits, so the order and the completeness both matter.
constexpr std::string_view Digits = "0123456789";

bool IsDigit(char ch) {
    return ch >= '0' && ch <= '9';
}

// The bytes as a record writes them, where they are not UTF-8: each part
// that is not made U+FFFD, exactly as the JSON writer makes it, so that a
// character is named as the page, which reads the record, names it.
std::string WellFormed(std::string_view bytes) {
    bool ascii = true;
    for (const char ch : bytes) {
        ascii = ascii && static_cast<unsigned char>(ch) < 0x80;
    }
    // ASCII is already valid UTF-8, so the trip through the JSON writer would give the same bytes
    // back.
    if (ascii) {
        return std::string(bytes);
    }
    using Json = nlohmann::json;
    const std::string written =
        Json(std::string(bytes)).dump(-1, ' ', false, Json::error_handler_t::replace);
    // The JSON string's quotes off and its escapes undone: only ASCII is
    // escaped, so each escape is one byte.
    static constexpr std::string_view Escaped = "\"\\/bfnrt";
    // Paired with Escaped by position, so both must keep the same length and order: n is at index
    // 5 there and the line feed at index 5 here.
    static constexpr std::string_view Meant = "\"\\/\b\f\n\r\t";
    std::string text;
    for (std::size_t i = 1; i + 1 < written.size(); ++i) {
        if (written[i] != '\\') {
            text += written[i];
        } else if (written[i + 1] == 'u') {
            text += static_cast<char>(std::stoi(written.substr(i + 2, 4), nullptr, 16));
            i += 5;
        } else {
            text += Meant[Escaped.find(written[i + 1])];
            ++i;
        }
    }
    return text;
}

// The code point of the character that starts the bytes; U+FFFD for a
// byte that starts none, which is no full-width character.
char32_t FirstCodePoint(std::string_view bytes) {
    std::size_t length = 0;
    return Decode(bytes, 0, length);
}

// Where the wide characters begin; the replacement for a broken byte is
// none of them.
bool IsFullWidth(char32_t code) {
    return code >= 0x1100 && code != ReplacementCharacter;
}

std::string CodeName(unsigned code) {
    static constexpr char Hex[] = "0123456789ABCDEF";
    std::string name = "U+";
    // Shifts of 12, 8, 4 and 0 pick four digits from the highest down, so 0x1B gives U+001B. A
    // code above 0xFFFF would lose its upper digits; ShownCharacter passes only controls, up to
    // 0x9F.
    for (int shift = 12; shift >= 0; shift -= 4) {
        name += Hex[(code >> shift) & 0xF];
    }
    return name;
}

// The other fields keep their defaults, and the caller fills in those that the key's wording
// reads.
Sentence Of(Sentence::Key key) {
    Sentence sentence;
    sentence.What = key;
    return sentence;
}

Sentence Placed(Sentence sentence, Sentence::Place place, unsigned position) {
    sentence.Where = place;
    sentence.PlacePosition = position;
    return sentence;
}

// The stepper's lines at a message: the character, a hint for a full-width
// one, the procedure looking at it, and what could have stood there.
std::vector<std::string> ExplainMessage(std::string_view text, const Step& message,
                                        const std::vector<Rule>& active, Language language) {
    Sentence character = Of(Sentence::Key::Character);
    // Positions count from 1 and byte indices from 0, hence the subtraction.
    character.Character = ShownCharacter(CharacterAt(text, message.Position - 1));
    std::vector<std::string> lines{Say(character, language)};
    const Shown::Kind kind = character.Character.What;
    if (kind == Shown::Kind::FullWidth || kind == Shown::Kind::FullWidthBlank) {
        lines.push_back(Say(Of(Sentence::Key::HalfWidthOnly), language));
    }
    // The innermost procedure is last. When none has been entered there is nobody to name, and the
    // line is left out.
    if (!active.empty()) {
        Sentence looked = Of(Sentence::Key::LookedAt);
        looked.Procedure = active.back();
        lines.push_back(Say(looked, language));
    }
    Sentence could = Of(Sentence::Key::CouldStand);
    could.Standers = WhatCouldStand(message.Expected, message.End);
    lines.push_back(Say(could, language));
    return lines;
}

Sentence EndingOf(const ConvertResult& result, const NodeTable& table) {
    switch (result.Ended) {
    case Outcome::Invalid: {
        Sentence stopped = Of(Sentence::Key::StoppedAt);
        stopped.Position = result.Position;
        return stopped;
    }
    case Outcome::Halted: {
        Sentence halted = Of(Sentence::Key::HaltedBy);
        halted.Error = result.Error;
        halted.Passed = result.Passed;
        return halted;
    }
    // An accepted text leaves the switch for the closing sentence below; the other outcomes return
    // from their own case and say nothing of the table.
    case Outcome::Accepted:
        break;
    }
    Sentence ended = Of(Sentence::Key::Ended);
    ended.Count = table.NodeCount;
    ended.Node = table.Root;
    return ended;
}

} // namespace

namespace words {

// The words for a blank and for the end come from the caller, so each language can pass its own,
// while digits and single characters read the same in both. Digits followed by a parenthesis give
// "0 1 2 3 4 5 6 7 8 9 )".
std::string EachStander(const std::vector<Stander>& standers, std::string_view blank,
                        std::string_view end) {
    std::string items;
    for (const Stander& stander : standers) {
        if (!items.empty()) {
            items += ' ';
        }
        switch (stander.What) {
        case Stander::Kind::Blank:
            items += blank;
            break;
        case Stander::Kind::Digits:
            items += "0 1 2 3 4 5 6 7 8 9";
            break;
        case Stander::Kind::Character:
            items += stander.Char;
            break;
        case Stander::Kind::End:
            items += end;
            break;
        }
    }
    return items;
}

// A write to Op carries the character's code, so 42 is said as "*"; for another field it is said
// as "42".
std::string ValueWritten(const Sentence& write) {
    return write.Target == Field::Op ? std::string(1, static_cast<char>(write.Value))
                                     : std::to_string(write.Value);
}

} // namespace words

// The match is exact, so "JA" or "en-US" names no language and gives nullopt, which the caller
// must handle.
std::optional<Language> LanguageNamed(std::string_view name) {
    if (name == "ja") {
        return Language::Japanese;
    }
    if (name == "en") {
        return Language::English;
    }
    return std::nullopt;
}

std::vector<Stander> WhatCouldStand(std::string_view expected, bool end) {
    std::vector<Stander> standers;
    for (std::size_t i = 0; i < expected.size(); ++i) {
        if (expected[i] == ' ') {
            // A blank gets a kind of its own because a bare space would be invisible in a list
            // whose items are separated by spaces.
            standers.push_back({Stander::Kind::Blank});
        } else if (expected.substr(i, Digits.size()) == Digits) {
            standers.push_back({Stander::Kind::Digits});
            // Ten digits in a row become one stander. For "0123456789)" i goes from 0 to 9, and
            // the loop's step then reaches the parenthesis at 10. A shorter or reordered run does
            // not match and is listed digit by digit.
            i += Digits.size() - 1;
        } else {
            standers.push_back({Stander::Kind::Character, expected[i]});
        }
    }
    // The end goes last, which WantedKinds relies on when it looks only at the back of the list.
    if (end) {
        standers.push_back({Stander::Kind::End});
    }
    return standers;
}

// Each item brings its own separator unless it is the first, so digits, a closing parenthesis and
// the end give "0-9 ) or the end", while the end alone gives "the end".
std::string CompactList(const std::vector<Stander>& standers) {
    std::string list;
    for (const Stander& stander : standers) {
        switch (stander.What) {
        case Stander::Kind::Blank:
            list += list.empty() ? "blank" : " blank";
            break;
        case Stander::Kind::Digits:
            list += list.empty() ? "0-9" : " 0-9";
            break;
        case Stander::Kind::Character:
            list += list.empty() ? "" : " ";
            list += stander.Char;
            break;
        case Stander::Kind::End:
            list += list.empty() ? "the end" : " or the end";
            break;
        }
    }
    return list.empty() ? "nothing" : list;
}

std::vector<Wanted> WantedKinds(const std::vector<Stander>& standers) {
    // True if at least one stander matches one of the characters, so "+-" is met by either sign.
    const auto has = [&standers](std::string_view characters) {
        for (const Stander& stander : standers) {
            const bool digits = stander.What == Stander::Kind::Digits ||
                                (stander.What == Stander::Kind::Character && IsDigit(stander.Char));
            // A folded run of digits holds no character to search for, so it counts only when the
            // question is the whole of Digits. A single digit listed as a character counts then
            // too.
            if ((digits && characters == Digits) ||
                (stander.What == Stander::Kind::Character &&
                 characters.find(stander.Char) != std::string_view::npos)) {
                return true;
            }
        }
        return false;
    };
    std::vector<Wanted> kinds;
    const auto add = [&kinds](bool wanted, Wanted kind) {
        if (wanted) {
            kinds.push_back(kind);
        }
    };
    if (has("(")) {
        add(has(Digits), Wanted::Number);
        add(true, Wanted::Open);
        add(has("+-"), Wanted::Sign);
    } else {
        add(has("+-*/^"), Wanted::Operator);
        add(has(Digits), Wanted::Digit);
        add(has(")"), Wanted::Close);
        add(!standers.empty() && standers.back().What == Stander::Kind::End, Wanted::End);
    }
    return kinds;
}

Shown ShownCharacter(std::string_view bytes) {
    // No bytes means the position is past the last character, so this must come before the bytes
    // are decoded.
    if (bytes.empty()) {
        return {Shown::Kind::End, {}};
    }
    std::string text = WellFormed(bytes);
    if (text == " ") {
        return {Shown::Kind::Blank, {}};
    }
    // Decoded from the original bytes, where a broken one gives U+FFFD. That is neither a control
    // nor full-width, so it ends up Plain, with the replacement character as its text.
    const char32_t code = FirstCodePoint(bytes);
    // The C1 controls too: a terminal acts on them as it does on C0.
    if (code < 0x20 || (code >= 0x7F && code <= 0x9F)) {
        return {Shown::Kind::Control, CodeName(code)};
    }
    // The ideographic space lies above 0x1100 as well, so it has to be picked out before
    // IsFullWidth would take it for an ordinary full-width character.
    if (code == 0x3000) {
        return {Shown::Kind::FullWidthBlank, {}};
    }
    return {IsFullWidth(code) ? Shown::Kind::FullWidth : Shown::Kind::Plain, std::move(text)};
}

std::string Say(const Sentence& sentence, Language language) {
    return language == Language::Japanese ? words::Japanese(sentence) : words::English(sentence);
}

std::string_view RuleName(Rule rule, Language language) {
    return language == Language::Japanese ? words::JapaneseRule(rule) : words::EnglishRule(rule);
}

// The fields are copied whatever the kind of step, and the key chosen below tells the wording
// which of them to read. Only a scan needs more work, as its character must be made fit to show.
Sentence StepSentence(const Step& step) {
    Sentence sentence;
    sentence.Procedure = step.Procedure;
    sentence.Position = step.Position;
    sentence.Node = step.Node;
    sentence.Target = step.Target;
    sentence.Value = step.Value;
    sentence.Error = step.Error;
    switch (step.What) {
    case Step::Kind::Enter:
        sentence.What = Sentence::Key::Enter;
        break;
    case Step::Kind::Leave:
        sentence.What = Sentence::Key::Leave;
        break;
    case Step::Kind::Scan:
        sentence.What = Sentence::Key::Scan;
        sentence.Character = ShownCharacter(step.Char);
        break;
    case Step::Kind::Write:
        // The root and the branch count have sentences of their own; writes to the remaining
        // fields share one, which names the field through Target.
        sentence.What = step.Target == Field::Root       ? Sentence::Key::WriteRoot
                        : step.Target == Field::Branches ? Sentence::Key::WriteKind
                                                         : Sentence::Key::WriteField;
        break;
    case Step::Kind::Message:
        sentence.What = Sentence::Key::Message;
        break;
    case Step::Kind::Halt:
        sentence.What = Sentence::Key::Halt;
        break;
    }
    return sentence;
}

Narration Narrate(std::string_view text, const StepList& steps, const ConvertResult& result,
                  const NodeTable& table, Language language) {
    Narration told;
    told.Sentences.reserve(steps.size());
    // Calls runs parallel to the steps, so an index fits both. Only the entries of Enter steps are
    // filled; the others stay empty.
    told.Calls.resize(steps.size());
    // All the plain sentences are made before the second pass, because that pass compares each one
    // with the sentence after it.
    for (const Step& step : steps) {
        told.Sentences.push_back(Say(StepSentence(step), language));
    }
    // Where the step before or after says the very same, a step also says
    // where it stands, so that two steps in a row never sound alike: a
    // procedure entered or left by where it began (a nest of them is left
    // at one place), any other step by the scanner's position.
    std::vector<unsigned> began;
    // Pushed and popped together with began, so the check that began is not empty guards both
    // stacks.
    std::vector<Rule> active;
    unsigned scanner = 0;
    // The plain wording of the step before is kept aside because its entry in Sentences may have
    // had a place added, and comparing with that would miss a repeat.
    std::string before;
    for (std::size_t i = 0; i < steps.size(); ++i) {
        const Step& step = steps[i];
        // Updated before the sentence is reworded, so a scan or message is placed at its own
        // position and a write or halt at the latest one seen.
        if (step.What == Step::Kind::Scan || step.What == Step::Kind::Message) {
            scanner = step.Position;
        }
        std::string& said = told.Sentences[i];
        // In a run of three equal sentences all three are placed: the first matches the one after
        // it, the last the one before it, and the middle one both.
        const bool alike =
            (i > 0 && before == said) || (i + 1 < steps.size() && told.Sentences[i + 1] == said);
        std::string plain = said;
        if (alike) {
            Sentence::Place place = Sentence::Place::At;
            unsigned position = scanner;
            if (step.What == Step::Kind::Enter || step.What == Step::Kind::Leave) {
                place = Sentence::Place::From;
                // An Enter is not on the stack yet and gives its own position, while a Leave is
                // still on it and finds where it began. If a procedure entered at 1 and again at 3
                // is left twice in a row with the same words, the first Leave says 3 and the
                // second 1.
                position = step.What == Step::Kind::Enter ? step.Position
                           : began.empty()                ? 0
                                                          : began.back();
            }
            said = Say(Placed(StepSentence(step), place, position), language);
        }
        before = std::move(plain);
        // The stacks change only after the sentence is settled; popping earlier would make a Leave
        // name the start of its caller.
        if (step.What == Step::Kind::Enter) {
            Sentence called = Of(Sentence::Key::CalledAt);
            called.Procedure = step.Procedure;
            called.Position = step.Position;
            told.Calls[i] = Say(called, language);
            began.push_back(step.Position);
            active.push_back(step.Procedure);
        } else if (step.What == Step::Kind::Leave && !began.empty()) {
            began.pop_back();
            active.pop_back();
        } else if (step.What == Step::Kind::Message) {
            // Steps are counted from 1 here, so a message at index 4 is step 5. A later message
            // would replace both this number and the explanation.
            told.MessageStep = i + 1;
            // The procedures still active at this step are passed on, the last of them being the
            // one that was looking at the character.
            told.Explanation = ExplainMessage(text, step, active, language);
        }
    }
    // Without recorded steps there is no story to close, so the ending stays empty whatever the
    // result.
    if (!steps.empty()) {
        told.Ending = Say(EndingOf(result, table), language);
    }
    return told;
}

// Gives one sentence on the place and what could stand there, and at most one hint after it. The
// result must be that of an invalid text, as its position is used without a check.
std::vector<std::string> ExplainInvalid(std::string_view text, const ConvertResult& result,
                                        Language language) {
    Sentence here = Of(Sentence::Key::InvalidHere);
    here.Position = result.Position;
    here.Standers = WhatCouldStand(result.Expected, result.CouldEnd);
    std::vector<std::string> said{Say(here, language)};
    const std::size_t index = result.Position - 1;
    const std::string_view character = CharacterAt(text, index);
    if (character.empty()) {
        Sentence atEnd = Of(Sentence::Key::AtEnd);
        atEnd.Position = result.Position;
        said.push_back(Say(atEnd, language));
    } else if (character == " " && index > 0 && IsDigit(text[index - 1])) {
        said.push_back(Say(Of(Sentence::Key::BlankAfterNumber), language));
    } else if (IsFullWidth(FirstCodePoint(character))) {
        said.push_back(Say(Of(Sentence::Key::HalfWidthOnly), language));
    }
    return said;
}

std::string LimitPassed(Limit passed, Language language) {
    Sentence limit = Of(Sentence::Key::LimitPassed);
    limit.Passed = passed;
    return Say(limit, language);
}

// The limit travels in Passed here too; the key alone tells the wording that it was kept.
std::string LimitKept(Limit limit, Language language) {
    Sentence kept = Of(Sentence::Key::LimitKept);
    kept.Passed = limit;
    return Say(kept, language);
}

// Takes the node count and the root as plain values, so the caller needs no table at hand to have
// the picture described.
std::string PictureSaid(std::size_t nodes, TNodeIndex root, Limit passed, Language language) {
    Sentence picture = Of(Sentence::Key::Picture);
    picture.Count = nodes;
    picture.Node = root;
    picture.Passed = passed;
    return Say(picture, language);
}

} // namespace exprtree
