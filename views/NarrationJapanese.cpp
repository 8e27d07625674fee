/*
 * Turns one Sentence record into Japanese text, with the same flow as the English side: Japanese
 * takes the wording from Unplaced and adds a place if the record has one. Word order differs, so
 * whole sentences are built per key instead of filling a shared pattern. The helpers share names
 * with the English ones and stay apart because they sit in an unnamed namespace. A key added to
 * Sentence needs a case here as well as there.
 */
#include "NarrationWords.h"

#include <array>
#include <cstddef>

namespace exprtree::words {
namespace {

using Key = Sentence::Key;

std::string N(long long number) {
    return std::to_string(number);
}

// Corner brackets take the place of quotes. For a control character Text is the code point, so it
// is left bare.
std::string Named(const Shown& shown) {
    switch (shown.What) {
    case Shown::Kind::End:
        return "数式の終わり";
    case Shown::Kind::Blank:
        return "空白";
    case Shown::Kind::Control:
        return "制御文字 " + shown.Text;
    case Shown::Kind::FullWidthBlank:
        return "全角の空白";
    case Shown::Kind::FullWidth:
        return "全角の「" + shown.Text + "」";
    case Shown::Kind::Plain:
        break;
    }
    return "「" + shown.Text + "」";
}

// The position in the table is the enumerator's number, so a change to the order of Field must be
// repeated here and in the English table.
std::string_view FieldName(Field field) {
    static constexpr std::array<std::string_view, 6> Names = {"根", "左",     "右",
                                                              "枝", "演算子", "値"};
    return Names[static_cast<std::size_t>(field)];
}

// Follows the order of Wanted. Number is 数 and Digit is 数字, so the two stay distinct when both
// appear in one list.
std::string_view WantedName(Wanted wanted) {
    static constexpr std::array<std::string_view, 7> Names = {
        "数", "「(」", "符号", "演算子", "数字", "「)」", "数式の終わり"};
    return Names[static_cast<std::size_t>(wanted)];
}

// Ends with 。 where there is a limit and is empty for None. The position limit takes two
// sentences: where reading stopped, then the longest expression that converts, one less because
// the end also takes a position.
std::string Limited(Limit passed) {
    switch (passed) {
    case Limit::Nodes:
        return "節点が " + N(MaxNodes) + " 個を超えるところでした。";
    case Limit::Position:
        return N(MaxPosition) + " 文字目より先を読もうとしました。変換できるのは " +
               N(MaxPosition - 1) + " 文字までの数式です。";
    case Limit::Literal:
        return "数が " + N(LargestLiteral) + " を超えました。";
    case Limit::None:
        break;
    }
    return {};
}

// Where a visit writes its node's token: a number at once, an operation
// before, between or after its operands.
std::string Written(const Sentence& visit) {
    // Japanese does not mark the plural, so Count matters just for telling a number (0) from an
    // operation, and for infix with two operands. A sign in infix has one operand and is written
    // before it, as in prefix.
    if (visit.Count == 0) {
        return "数をそのまま書く";
    }
    if (visit.Order == Notation::Postfix) {
        return "被演算子の後に書く";
    }
    return visit.Order == Notation::Infix && visit.Count == 2 ? "2 つの被演算子の間に書く"
                                                              : "被演算子の前に書く";
}

// Sentences for steps end without 。, since Japanese may still put a place in parentheses after
// them.
std::string Unplaced(const Sentence& s) {
    switch (s.What) {
    case Key::Enter:
        return std::string(JapaneseRule(s.Procedure)) + "を読み始める";
    case Key::Leave:
        return std::string(JapaneseRule(s.Procedure)) + "を読み終える";
    case Key::Scan:
        // The position leads the sentence here. At the end of the text there is no character to
        // show, so the end itself is named.
        if (s.Character.What == Shown::Kind::End) {
            return N(s.Position) + "文字目で数式の終わりを見る";
        }
        return N(s.Position) + "文字目の " +
               (s.Character.What == Shown::Kind::Plain ? s.Character.Text : Named(s.Character)) +
               " を見る";
    case Key::WriteRoot:
        return "根に " + N(s.Value) + " を書く";
    case Key::WriteKind: {
        // Indexed by the number of branches: 0 gives 数, 1 gives 符号, 2 gives 演算子. The remainder
        // keeps the unchecked index within the three names.
        static constexpr std::array<std::string_view, 3> Kinds = {"数", "符号", "演算子"};
        return "節点 " + N(s.Node) + " の枝に " + N(s.Value) + " (" +
               std::string(Kinds[static_cast<std::size_t>(s.Value) % Kinds.size()]) + ") を書く";
    }
    case Key::WriteField:
        return "節点 " + N(s.Node) + " の" + std::string(FieldName(s.Target)) + "に " +
               ValueWritten(s) + " を書く";
    case Key::Message:
        return N(s.Position) + "文字目は文法に合わない";
    case Key::Halt:
        return std::string(MessageOf(s.Error)) + "で変換が止まる";
    case Key::Ended:
        return "変換が終わる: 節点は " + N(static_cast<long long>(s.Count)) + " 個、根は節点 " +
               N(s.Node);
    case Key::StoppedAt:
        return N(s.Position) + "文字目で変換が止まる: 文法に合わない文字";
    // The limit's sentence can follow the colon unchanged, since Japanese has no capital letter to
    // lower.
    case Key::HaltedBy:
        return std::string(MessageOf(s.Error)) + "で変換が止まる: " + Limited(s.Passed);
    case Key::Character:
        return Named(s.Character);
    case Key::HalfWidthOnly:
        return "全角の文字は使えません。半角で入力してください。";
    case Key::LookedAt:
        return std::string(JapaneseRule(s.Procedure)) + " (" + std::string(NameOf(s.Procedure)) +
               ") が見ていた";
    case Key::CouldStand:
        return s.Standers.empty()
                   ? "ここには何も置けなかった"
                   : "ここに置けたもの: " + EachStander(s.Standers, "空白", "数式の終わり");
    case Key::InvalidHere: {
        std::string list;
        for (const Wanted wanted : WantedKinds(s.Standers)) {
            // An empty list means this is the first kind, so it gets no 、 before it; number, open
            // and sign give 数、「(」、符号. That works because no name in the table is empty. The same
            // test after the loop detects that nothing could stand here.
            list += (list.empty() ? "" : "、") + std::string(WantedName(wanted));
        }
        return list.empty()
                   ? N(s.Position) + "文字目が文法に合いません。ここには何も置けませんでした"
                   : N(s.Position) + "文字目が文法に合いません。ここに置けたもの: " + list;
    }
    case Key::AtEnd:
        return N(s.Position) + "文字目は数式の終わりです。";
    case Key::BlankAfterNumber:
        return "数の直後には空白を置けません。";
    case Key::LimitPassed:
        return Limited(s.Passed);
    case Key::LimitKept:
        // Short phrases for a list, without 。, unlike the sentences Limited gives for the same
        // limits.
        switch (s.Passed) {
        case Limit::Nodes:
            return "節点は " + N(MaxNodes) + " 個まで";
        case Limit::Position:
            return "変換できるのは " + N(MaxPosition - 1) + " 文字までの数式";
        case Limit::Literal:
            return "数は " + N(LargestLiteral) + " まで";
        case Limit::None:
            break;
        }
        return {};
    case Key::Picture:
        // Tested first because a picture without nodes has no root to name; a passed limit then
        // follows as the reason.
        if (s.Count == 0) {
            return s.Passed == Limit::None ? "節点はありません"
                                           : "節点はありません。" + Limited(s.Passed);
        }
        return "節点は " + N(static_cast<long long>(s.Count)) + " 個、根は節点 " + N(s.Node);
    case Key::CalledAt:
        return std::string(GrammarOf(s.Procedure)) + "　(" + N(s.Position) + "文字目から)";
    case Key::Visit:
        // Catches a node whose token is still a blank before Written can describe it by its
        // operand count.
        if (s.Token == " ") {
            return "節点 " + N(s.Node) + " を訪れる: まだ何も書いていない";
        }
        return "節点 " + N(s.Node) + " (" + s.Token + ") を訪れる: " + Written(s);
    }
    return {};
}

} // namespace

// In the order of Rule's enumerators, without a particle: the caller adds を or が to suit its
// sentence.
std::string_view JapaneseRule(Rule rule) {
    static constexpr std::array<std::string_view, 5> Names = {"式", "項", "符号付きの因子", "べき",
                                                              "一次式"};
    return Names[static_cast<std::size_t>(rule)];
}

// At ends in で, where the scanner stands; From ends in から, where the procedure began. An Enter for
// 項 placed From 3 reads 項を読み始める (3文字目から).
std::string Japanese(const Sentence& sentence) {
    std::string said = Unplaced(sentence);
    switch (sentence.Where) {
    case Sentence::Place::At:
        return said + " (" + N(sentence.PlacePosition) + "文字目で)";
    case Sentence::Place::From:
        return said + " (" + N(sentence.PlacePosition) + "文字目から)";
    case Sentence::Place::None:
        break;
    }
    return said;
}

} // namespace exprtree::words
