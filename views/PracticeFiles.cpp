/*
 * Turns practice questions into text: a JSON array for the page, or a quiz file in one of three
 * formats. PracticeFile draws the set from its number and hands it to the writer of the format,
 * and each writer gets its multiple choices from ChoicesOf. PracticeSetJson instead takes a set
 * already drawn and keeps the answer as positions or as a choice. Questions and choices hold plain
 * text, which a writer escapes for its own format as it joins it to the output.
 */
#include "PracticeFiles.h"

#include "JsonText.h"
#include "PracticeWords.h"
#include "TreeSvg.h"

#include <algorithm>
#include <array>
#include <utility>

namespace exprtree {

namespace {

using std::to_string;

// Write must return a std::string holding finished JSON, since nothing is quoted or escaped here.
// An out longer than its opening bracket means an item has gone before, so a comma is due; an
// empty list gives "[]".
template <typename T, typename Write>
std::string JsonArray(const std::vector<T>& items, const Write& write) {
    std::string out = "[";
    for (const T& item : items) {
        out += (out.size() > 1 ? "," : "") + write(item);
    }
    return out + "]";
}

std::string JsonStrings(const std::vector<std::string>& items) {
    return JsonArray(items, [](const std::string& item) { return JsonString(item); });
}

// Value must already be JSON, as it is returned without quoting. It is built by the caller even
// when given is false, so building it has to work for an empty field too.
std::string OrNull(bool given, const std::string& value) {
    return given ? value : "null";
}

// The names become the keys of "said", in this order.
constexpr std::array<std::pair<const char*, Language>, 2> Languages = {
    {{"ja", Language::Japanese}, {"en", Language::English}}};

// The page's question is worded for an answer by character, unlike the files, which word it for an
// answer by choice.
std::string SaidJson(const PracticeQuestion& question) {
    std::string out = "{";
    for (const auto& [name, language] : Languages) {
        out += std::string(out.size() > 1 ? "," : "") + JsonString(name) + ":{\"asked\":" +
               JsonString(PracticeAsked(question, language, PracticeAnswering::ByCharacter)) +
               ",\"why\":" + JsonString(PracticeWhy(question, language)) + "}";
    }
    return out + "}";
}

// The question as a file asks it: the expression, then the page's sentence.
std::string Stem(const PracticeQuestion& question, Language language) {
    return (language == Language::Japanese ? "数式「" + question.Text + "」: "
                                           : "Expression \"" + question.Text + "\": ") +
           PracticeAsked(question, language, PracticeAnswering::ByChoice);
}

std::string QuestionName(std::uint32_t n, const PracticeQuestion& question, Language language) {
    return PracticeSetTitle(n, language) + " " + PracticeNumbered(question.Number, language);
}

// Every object ends in a newline, the last one too, and no array encloses them, so that a reader
// can take the file line by line. The expression has its own "text" field, so "question" is the
// bare sentence and not the Stem the other two formats use. "right" counts from 0 into "choices".
std::string JsonLines(std::uint32_t n, const std::vector<PracticeQuestion>& set,
                      Language language) {
    std::string out;
    for (const PracticeQuestion& question : set) {
        const PracticeChoices choices = ChoicesOf(question, language);
        out += "{\"set\":" + to_string(n) + ",\"number\":" + to_string(question.Number) +
               ",\"level\":" + JsonString(NameOf(question.Level)) +
               ",\"kind\":" + JsonString(NameOf(question.Kind)) +
               ",\"text\":" + JsonString(question.Text) + ",\"question\":" +
               JsonString(PracticeAsked(question, language, PracticeAnswering::ByChoice)) +
               ",\"choices\":" + JsonStrings(choices.Said) +
               ",\"right\":" + to_string(choices.Right) +
               ",\"feedback\":" + JsonString(PracticeWhy(question, language)) + "}\n";
    }
    return out;
}

std::string Gift(std::uint32_t n, const std::vector<PracticeQuestion>& set, Language language) {
    std::string out = "// " + PracticeSetTitle(n, language) + "\n";
    for (const PracticeQuestion& question : set) {
        const PracticeChoices choices = ChoicesOf(question, language);
        // The blank line in front matters: GIFT separates questions by blank lines. The name
        // stands between the pairs of colons, and a colon inside it is escaped so that it cannot
        // end the name early.
        out += "\n::" + GiftEscaped(QuestionName(n, question, language)) +
               "::" + GiftEscaped(Stem(question, language)) + " {\n";
        for (std::size_t i = 0; i < choices.Said.size(); ++i) {
            // In GIFT "=" marks the right answer and "~" a wrong one. These marks stay outside
            // GiftEscaped, which would turn them into plain characters.
            out += (i == choices.Right ? "=" : "~") + GiftEscaped(choices.Said[i]) + "\n";
        }
        // "####" opens the feedback shown whichever answer was chosen, so it has to follow the
        // last choice.
        out += "####" + GiftEscaped(PracticeWhy(question, language)) + "\n}\n";
    }
    return out;
}

// Only text is escaped; element goes into both tags as it is and must be a valid XML name.
std::string XmlElement(std::string_view element, std::string_view text, std::string_view indent) {
    return std::string(indent) + "<" + std::string(element) + " format=\"plain_text\">\n" +
           std::string(indent) + "  <text>" + XmlText(text) + "</text>\n" + std::string(indent) +
           "</" + std::string(element) + ">\n";
}

std::string Moodle(std::uint32_t n, const std::vector<PracticeQuestion>& set, Language language) {
    std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<quiz>\n";
    for (const PracticeQuestion& question : set) {
        const PracticeChoices choices = ChoicesOf(question, language);
        // Shuffling is turned off so that the choices keep the order of ChoicesOf, which for
        // tokens and characters is their order in the expression.
        out += "  <question type=\"multichoice\">\n    <name>\n      <text>" +
               XmlText(QuestionName(n, question, language)) + "</text>\n    </name>\n" +
               XmlElement("questiontext", Stem(question, language), "    ") +
               XmlElement("generalfeedback", PracticeWhy(question, language), "    ") +
               "    <defaultgrade>1</defaultgrade>\n    <penalty>0</penalty>\n"
               "    <hidden>0</hidden>\n    <single>true</single>\n"
               "    <shuffleanswers>false</shuffleanswers>\n"
               "    <answernumbering>abc</answernumbering>\n";
        for (std::size_t i = 0; i < choices.Said.size(); ++i) {
            // The fraction is a percentage of the grade: the right choice earns all of it and the
            // others nothing.
            out += std::string("    <answer fraction=\"") + (i == choices.Right ? "100" : "0") +
                   "\" format=\"plain_text\">\n      <text>" + XmlText(choices.Said[i]) +
                   "</text>\n    </answer>\n";
        }
        out += "  </question>\n";
    }
    return out + "</quiz>\n";
}

} // namespace

std::string GiftEscaped(std::string_view text) {
    std::string out;
    for (const char ch : text) {
        // Going byte by byte does not harm Japanese text, as the bytes of a multibyte UTF-8
        // character are never ASCII. "a=b" becomes "a\=b".
        if (std::string_view("~=#{}:\\").find(ch) != std::string_view::npos) {
            out += '\\';
        }
        out += ch;
    }
    return out;
}

std::string PracticeSetJson(const std::vector<PracticeQuestion>& set) {
    return JsonArray(set, [](const PracticeQuestion& question) {
        // Whether choices were offered decides the form of the answer: Stack and Expected
        // questions name the right choice, the other kinds list the character positions that count
        // as right.
        const std::string answer =
            question.Choices.empty()
                ? "{\"positions\":" +
                      JsonArray(question.Positions, [](unsigned at) { return to_string(at); }) + "}"
                : "{\"choice\":" + JsonString(question.Choice) + "}";
        return "{\"number\":" + to_string(question.Number) +
               ",\"level\":" + JsonString(NameOf(question.Level)) +
               ",\"kind\":" + JsonString(NameOf(question.Kind)) +
               ",\"text\":" + JsonString(question.Text) +
               ",\"at\":" + OrNull(question.At != 0, to_string(question.At)) +
               ",\"side\":" + OrNull(!question.Side.empty(), JsonString(question.Side)) +
               ",\"order\":" + OrNull(!question.Order.empty(), JsonString(question.Order)) +
               ",\"choices\":" + OrNull(!question.Choices.empty(), JsonStrings(question.Choices)) +
               ",\"answer\":" + answer + ",\"step\":" + to_string(question.Step) +
               ",\"said\":" + SaidJson(question) + "}";
    });
}

// Said and Right have to be filled together, since Right is an index into Said. It stays 0 when
// nothing offered matches the answer.
PracticeChoices ChoicesOf(const PracticeQuestion& question, Language language) {
    PracticeChoices choices;
    switch (question.Kind) {
    case PracticeKind::Stack:
    case PracticeKind::Expected:
        for (const std::string& choice : question.Choices) {
            if (choice == question.Choice) {
                // Taken before the push, so the size is the index this choice is about to get.
                choices.Right = choices.Said.size();
            }
            choices.Said.push_back(PracticeChoiceSaid(question, choice, language));
        }
        break;
    case PracticeKind::Invalid:
        // Runs one past the last character because a conversion can also stop at the end of the
        // text. For "1+" positions 1, 2 and 3 are offered, and an answer of 3 makes Right 2.
        for (unsigned at = 1; at <= question.Text.size() + 1; ++at) {
            choices.Said.push_back(PracticeCharacterSaid(question.Text, at, language));
        }
        // Positions count from 1 and Said from 0. The question must hold a position, as front
        // needs one; QuestionOf gives this kind exactly one.
        choices.Right = question.Positions.front() - 1;
        break;
    default:
        // The remaining kinds ask for a token, and the whole position list is compared, so a
        // number matches only with all its digits. "12+3" offers {1,2}, {3} and {4}; if the answer
        // is the operator, {3}, Right becomes 1.
        for (const std::vector<unsigned>& token : PracticeTokens(question.Text)) {
            if (token == question.Positions) {
                choices.Right = choices.Said.size();
            }
            choices.Said.push_back(PracticeTokenSaid(question.Text, token, language));
        }
        break;
    }
    return choices;
}

// The set depends on n alone, so the files of one n hold the same questions in each format and
// language, and only the wording differs. What PracticeSet throws passes on to the caller.
std::string PracticeFile(std::uint32_t n, PracticeFormat format, Language language) {
    const std::vector<PracticeQuestion> set = PracticeSet(n);
    switch (format) {
    case PracticeFormat::Gift:
        return Gift(n, set, language);
    case PracticeFormat::Moodle:
        return Moodle(n, set, language);
    case PracticeFormat::Json:
        break;
    }
    return JsonLines(n, set, language);
}

} // namespace exprtree
