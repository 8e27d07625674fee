/*
 * Puts a practice question, its answer and its numbering into Japanese or English sentences.
 * PracticeAsked and PracticeWhy each switch on the question's kind and build their sentence from
 * the same small helpers, which turn 1-based positions and blanks into words. An answer that is a
 * token goes through PracticeTokenSaid, while the name of a procedure is first matched to its
 * rule. Nothing is kept between calls, and positions index the bytes of the text directly.
 */
#include "PracticeWords.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace exprtree {

namespace {

using std::to_string;

bool InJapanese(Language language) {
    return language == Language::Japanese;
}

// The character at a 1-based position, empty past the end, a blank by name.
std::string Described(std::string_view text, unsigned at, Language language) {
    // Zero has to be ruled out before at - 1, which would wrap round to the largest unsigned
    // value. PracticeCharacterSaid takes the empty result to mean the end of the text.
    if (at == 0 || at > text.size()) {
        return "";
    }
    const char ch = text[at - 1];
    return ch == ' ' ? std::string(InJapanese(language) ? "空白" : "a blank") : std::string(1, ch);
}

std::string Quoted(std::string_view said, Language language) {
    return InJapanese(language) ? "「" + std::string(said) + "」" : "\"" + std::string(said) + "\"";
}

// The character at a position as a sentence names it after "the": quoted,
// or a blank by name, which no quotes hold: "「*」", "空白"; "the "*"",
// "the blank".
std::string TheCharacter(std::string_view text, unsigned at, Language language) {
    // A blank is caught before the quoting below, which would otherwise quote the words "a blank".
    // Past the end the result is an empty pair of quotes, so the Invalid and Expected sentences
    // deal with the end of the text before they call this.
    if (at != 0 && at <= text.size() && text[at - 1] == ' ') {
        return InJapanese(language) ? "空白" : "the blank";
    }
    return (InJapanese(language) ? "" : "the ") + Quoted(Described(text, at, language), language);
}

// The stored side is already the English word. In Japanese whatever is not "left" is said as
// right, so this is only for operand questions, where Side is set.
std::string SideSaid(const PracticeQuestion& question, Language language) {
    if (InJapanese(language)) {
        return question.Side == "left" ? "左" : "右";
    }
    return question.Side;
}

// "1st", "2nd", "3rd", "11th".
std::string Ordinal(unsigned n) {
    // The last two digits are tested before the last one: 112 leaves 12 and gives "112th", while
    // 122 leaves 22, falls through to ones == 2 and gives "122nd".
    const unsigned tens = n % 100;
    const unsigned ones = n % 10;
    const char* suffix = tens >= 11 && tens <= 13 ? "th"
                         : ones == 1              ? "st"
                         : ones == 2              ? "nd"
                         : ones == 3              ? "rd"
                                                  : "th";
    return to_string(n) + suffix;
}

// Here At is the count of a visit, not a position: "pre" with 3 gives "3rd in pre-order". Any
// Order but "pre" is said as post-order.
std::string OrderSaid(const PracticeQuestion& question, Language language) {
    const bool pre = question.Order == "pre";
    if (InJapanese(language)) {
        return std::string(pre ? "行きがけ順" : "帰りがけ順") + "で" + to_string(question.At) +
               "番目";
    }
    return Ordinal(question.At) + (pre ? " in pre-order" : " in post-order");
}

// The name must be the one NameOf gives for a rule in this array, because the iterator found is
// dereferenced directly. A further rule offered as a choice has to be added here too.
Rule RuleNamed(std::string_view name) {
    constexpr std::array Rules = {Rule::Expression, Rule::Term, Rule::Signed, Rule::Power,
                                  Rule::Primary};
    return *std::find_if(Rules.begin(), Rules.end(),
                         [name](Rule rule) { return NameOf(rule) == name; });
}

// For English sentences that open with what TheCharacter returns: "the blank" becomes "The blank".
// Only a to z change; any other first byte stays as it is.
std::string Capitalised(std::string said) {
    if (!said.empty() && said[0] >= 'a' && said[0] <= 'z') {
        said[0] = static_cast<char>(said[0] - 'a' + 'A');
    }
    return said;
}

// Only for the kinds whose answer is a token, as it needs Positions filled.
std::string AnswerToken(const PracticeQuestion& question, Language language) {
    return PracticeTokenSaid(question.Text, question.Positions, language);
}

} // namespace

std::string PracticeTokenSaid(std::string_view text, const std::vector<unsigned>& positions,
                              Language language) {
    // The positions must be neither empty nor out of order, since only the first and last are read
    // and all between them is taken as the token. In "1+12" the positions 3 and 4 give substr(2,
    // 2), which is "12".
    const unsigned first = positions.front();
    const unsigned last = positions.back();
    const std::string token(text.substr(first - 1, last - first + 1));
    const bool number =
        std::all_of(token.begin(), token.end(), [](char ch) { return ch >= '0' && ch <= '9'; });
    // A token with anything but digits in it is named by the character at its first position
    // alone.
    if (!number) {
        const std::string ch = TheCharacter(text, first, language);
        return InJapanese(language) ? to_string(first) + "文字目の" + ch
                                    : ch + " at character " + to_string(first);
    }
    if (InJapanese(language)) {
        // A number of one digit is given one position and a longer one its range, such as "the
        // number 12 at characters 3 to 4".
        return (first == last ? to_string(first) : to_string(first) + "〜" + to_string(last)) +
               "文字目の数 " + token;
    }
    return "the number " + token +
           (first == last ? " at character " + to_string(first)
                          : " at characters " + to_string(first) + " to " + to_string(last));
}

std::string PracticeCharacterSaid(std::string_view text, unsigned at, Language language) {
    std::string ch = Described(text, at, language);
    // For "1+2" position 4 has no character, so the choice reads "end (character 4)".
    if (ch.empty()) {
        ch = InJapanese(language) ? "終わり" : "end";
    }
    return InJapanese(language) ? ch + " (" + to_string(at) + "文字目)"
                                : ch + " (character " + to_string(at) + ")";
}

std::string PracticeChoiceSaid(const PracticeQuestion& question, std::string_view choice,
                               Language language) {
    // The choices of a Stack question are the names NameOf gives, so the reader's name for the
    // procedure is put in front and the choice itself kept in parentheses.
    if (question.Kind == PracticeKind::Stack) {
        return std::string(RuleName(RuleNamed(choice), language)) + " (" + std::string(choice) +
               ")";
    }
    return std::string(choice);
}

std::string PracticeAsked(const PracticeQuestion& question, Language language,
                          PracticeAnswering answering) {
    const bool ja = InJapanese(language);
    const std::string at = to_string(question.At);
    // Added only for the kinds answered by a token. The English sentence brings its own leading
    // space because it follows the question directly.
    const std::string token = answering == PracticeAnswering::ByChoice ? ""
                              : ja ? "その字句の文字を選んでください。"
                                   : " Choose a character of its token.";
    // At may be one past the text, where substr gives an empty string; beyond that it would throw.
    // For an Order question At is a count, so ch has no meaning there and that case leaves it
    // unused.
    const std::string ch(question.At == 0 ? "" : question.Text.substr(question.At - 1, 1));
    switch (question.Kind) {
    case PracticeKind::Root:
        return ja ? "根になるのはどれですか。" + token : "Which becomes the root?" + token;
    case PracticeKind::Operand:
        return ja ? at + "文字目の " + ch + " の" + SideSaid(question, language) +
                        "の被演算子はどれですか。" + token
                  : "What is the " + question.Side + " operand of the " + ch + " at character " +
                        at + "?" + token;
    case PracticeKind::Invalid:
        return ja ? "不適当と報告されるのはどの文字ですか。数式の終わりも選べます。"
                  : "Which character will be reported? The end of the expression is a choice too.";
    // The braces give named a scope of its own, as the jump to a later case may not pass over its
    // initialisation.
    case PracticeKind::Stack: {
        const std::string named = TheCharacter(question.Text, question.At, language);
        return ja ? at + "文字目の" + named + "を読み取るのはどの手続きですか。"
                  : "Which procedure takes " + named + " at character " + at + "?";
    }
    // What stands there now is said: a blank is not seen, and a quiz file
    // has no box that marks the place.
    case PracticeKind::Expected:
        // For "1+" an At of 3 is beyond the size of 2, so there is no character to name and the
        // end is named instead.
        if (question.At > question.Text.size()) {
            return ja ? at + "文字目、数式の終わりに置けば、変換がその先へ進むのはどれですか。"
                      : "Which of these could stand at character " + at +
                            ", the end of the expression, so that the conversion goes on past it?";
        }
        return ja ? at + "文字目の" + TheCharacter(question.Text, question.At, language) +
                        "の代わりに置けば、変換がその先へ進むのはどれですか。"
                  : "Which of these could stand instead of " +
                        TheCharacter(question.Text, question.At, language) + " at character " + at +
                        ", so that the conversion goes on past it?";
    case PracticeKind::Order:
        return ja ? OrderSaid(question, language) + "に訪れる節点はどれですか。" + token
                  : "Which node is visited " + OrderSaid(question, language) + "?" + token;
    }
    // Each kind returns within the switch. With no default there, a compiler can warn when a new
    // kind has no sentence.
    return "";
}

std::string PracticeWhy(const PracticeQuestion& question, Language language) {
    const bool ja = InJapanese(language);
    const std::string at = to_string(question.At);
    const std::string ch(question.At == 0 ? "" : question.Text.substr(question.At - 1, 1));
    switch (question.Kind) {
    case PracticeKind::Root:
        return ja ? "根は" + AnswerToken(question, language) + "です。"
                  : "The root is " + AnswerToken(question, language) + ".";
    case PracticeKind::Operand:
        return ja ? at + "文字目の " + ch + " の" + SideSaid(question, language) + "の被演算子は" +
                        AnswerToken(question, language) + "です。"
                  : "The " + question.Side + " operand of the " + ch + " at character " + at +
                        " is " + AnswerToken(question, language) + ".";
    case PracticeKind::Invalid: {
        // The reported place comes from Positions, not from At. For "1+" with position 3 it lies
        // past the size of 2, and the end of the expression is named.
        const unsigned position = question.Positions.front();
        const std::string where = to_string(position);
        if (position > question.Text.size()) {
            return ja ? where + "文字目、数式の終わりが報告されます。"
                      : "Character " + where + ", the end of the expression, is reported.";
        }
        const std::string reported = TheCharacter(question.Text, position, language);
        return ja ? where + "文字目の" + reported + "が報告されます。"
                  : Capitalised(reported) + " at character " + where + " is reported.";
    }
    case PracticeKind::Stack: {
        const std::string named = TheCharacter(question.Text, question.At, language);
        // Choice must be the name of a rule, as RuleNamed requires.
        const std::string rule(RuleName(RuleNamed(question.Choice), language));
        return ja ? at + "文字目の" + named + "を読み取るのは" + rule + " (" + question.Choice +
                        ") です。"
                  : Capitalised(named) + " at character " + at + " is taken by " + rule + " (" +
                        question.Choice + ").";
    }
    // Another character than those offered might stand there too: "9" of
    // "9", "(" and "^", where any digit would do.
    case PracticeKind::Expected:
        return ja ? "選択肢のうち、" + at + "文字目に置けるのは「" + question.Choice +
                        "」だけです。ほかの選択肢ではそこで変換が止まります。"
                  : "Of these, only \"" + question.Choice + "\" can stand at character " + at +
                        "; with the others the conversion stops there.";
    // The count of the visit comes from At and the node from Positions.
    case PracticeKind::Order:
        return ja ? OrderSaid(question, language) + "に訪れるのは" +
                        AnswerToken(question, language) + "です。"
                  : "The node visited " + OrderSaid(question, language) + " is " +
                        AnswerToken(question, language) + ".";
    }
    return "";
}

std::string PracticeSetTitle(std::uint32_t n, Language language) {
    return (InJapanese(language) ? "練習問題 " : "Practice set ") + to_string(n);
}

std::string PracticeNumbered(std::size_t number, Language language) {
    return InJapanese(language)
               ? "問 " + to_string(number) + " / " + to_string(PracticeSetLength)
               : "Question " + to_string(number) + " of " + to_string(PracticeSetLength);
}

} // namespace exprtree
