// What the core says of a conversion, in both languages: the sentences of
// each kind of step, the rule for two alike in a row, the end of a run, the
// explanations of an invalid character, the stack's lines and the picture.

#include "Narration.h"

#include "ConversionSupport.h"
#include "Convert.h"

#include <gtest/gtest.h>

namespace exprtree::test {
namespace {

// Converts the text into a table of its own while recording the steps, then narrates that run.
// Each call starts from an empty table and step list, so the two languages of a row are told from
// separate but equal runs.
Narration Told(std::string_view text, Language language) {
    NodeTable table;
    StepList steps;
    const ConvertResult result = Convert(table, text, nullptr, &steps);
    return Narrate(text, steps, result, table, language);
}

// One row serves two suites: StepSentences gives the step whose sentence is expected, while
// Endings leaves the step 0, because its sentence belongs to the run as a whole.
struct Said {
    const char* name;
    std::string text;
    // 1-based.
    std::size_t step;
    std::string japanese;
    std::string english;
};

// Step numbers count from the start of the run, so a step added to or taken from the parser shifts
// the rows behind it. In "1+" the number is node 1 and the operator node 2: step 7 writes the
// branches of node 1, step 8 makes it the root and step 10 stores its value. Steps 15, 16 and 18
// fill in node 2, step 19 meets the end at character 3, and step 24 says that it does not fit.
const Said StepSentences[] = {
    {"Enter", "1+", 2, "式を読み始める", "Start reading the expression"},
    {"EnterSigned", "--1", 4, "符号付きの因子を読み始める", "Start reading the signed factor"},
    {"Leave", "1+", 11, "一次式を読み終える", "Finish reading the primary"},
    {"Scan", "1+", 9, "2文字目の + を見る", "Look at +, character 2"},
    {"ScanEnd", "1+", 19, "3文字目で数式の終わりを見る",
     "Look at the end of the expression, character 3"},
    {"ScanBlank", "12 +3", 10, "3文字目の 空白 を見る", "Look at a blank, character 3"},
    {"ScanControl", "1\x01", 9, "2文字目の 制御文字 U+0001 を見る",
     "Look at the control character U+0001, character 2"},
    // A C1 control is one too, as a terminal reads it.
    {"ScanC1Control", "1\u009B", 9, "2文字目の 制御文字 U+009B を見る",
     "Look at the control character U+009B, character 2"},
    {"ScanFullWidthBlank", "1+\u3000", 19, "3文字目の 全角の空白 を見る",
     "Look at a full-width blank, character 3"},
    {"ScanFullWidth", "\uFF11", 1, "1文字目の 全角の「\uFF11」 を見る",
     "Look at the full-width \"\uFF11\", character 1"},
    // A byte that is no UTF-8 is named as the record writes it.
    // A byte that starts no character is one of its own, and no full-width
    // character: the digits after it are read on their own.
    {"ScanBrokenCharacter", "\xE3\x81", 1, "1文字目の \uFFFD を見る",
     "Look at \uFFFD, character 1"},
    {"ScanBrokenLeadBeforeDigits",
     "1+\xE9"
     "12",
     19, "3文字目の \uFFFD を見る", "Look at \uFFFD, character 3"},
    {"WriteRoot", "1+", 8, "根に 1 を書く", "Write 1 as the root"},
    {"WriteNumberKind", "1+", 7, "節点 1 の枝に 0 (数) を書く",
     "Write 0 (a number) into the branches of node 1"},
    {"WriteSignKind", "--1", 5, "節点 1 の枝に 1 (符号) を書く",
     "Write 1 (a sign) into the branches of node 1"},
    {"WriteOperatorKind", "1+", 15, "節点 2 の枝に 2 (演算子) を書く",
     "Write 2 (an operator) into the branches of node 2"},
    {"WriteOp", "1+", 18, "節点 2 の演算子に + を書く", "Write + into the operator of node 2"},
    {"WriteValue", "1+", 10, "節点 1 の値に 1 を書く", "Write 1 into the value of node 1"},
    {"WriteLeft", "1+", 16, "節点 2 の左に 1 を書く", "Write 1 into the left of node 2"},
    {"WriteRight", "--1", 11, "節点 1 の右に 2 を書く", "Write 2 into the right of node 1"},
    {"Message", "1+", 24, "3文字目は文法に合わない", "Character 3 does not fit the grammar"},
    {"Halt", "2147483600", 18, "整数のオーバーフローで変換が止まる",
     "The conversion stops: 整数のオーバーフロー"},
    // The inner signs are left one after another: each by where it began.
    {"AlikeLeftInnermost", "--1", 23, "符号付きの因子を読み終える (3文字目から)",
     "Finish reading the signed factor (from character 3)"},
    {"AlikeLeftOutermost", "--1", 25, "符号付きの因子を読み終える (1文字目から)",
     "Finish reading the signed factor (from character 1)"},
    {"UnlikeNeighbours", "--1", 26, "項を読み終える", "Finish reading the term"},
};

class StepSaid : public testing::TestWithParam<Said> {};

// Both languages are checked at the same step, so a row also proves that the two narrations run in
// parallel.
TEST_P(StepSaid, IsTheSteppersInBothLanguages) {
    const Said& row = GetParam();
    // The row counts from 1 and the vector from 0. The access with at throws when a run is shorter
    // than the row expects, which fails the test instead of reading past the end.
    EXPECT_EQ(Told(row.text, Language::Japanese).Sentences.at(row.step - 1), row.japanese);
    EXPECT_EQ(Told(row.text, Language::English).Sentences.at(row.step - 1), row.english);
}

INSTANTIATE_TEST_SUITE_P(Narration, StepSaid, testing::ValuesIn(StepSentences), RowName());

// No two steps in a row sound alike, in either language, also in a deep
// nest of parentheses and signs.
TEST(Narration, NoTwoStepsInARowSayTheSame) {
    // "--1" ends two signed factors one straight after the other, the case where a place is added
    // to tell the sentences apart. "((1" breaks off inside two parentheses, and the last two texts
    // nest signs and parentheses deeper.
    for (const std::string text : {"--1", "((1", "1+(-(2*-3))^-4", "-(-(-(1)))"}) {
        for (const Language language : {Language::Japanese, Language::English}) {
            const Narration told = Told(text, language);
            // Starts at 1 so that each sentence has one before it. The k printed on failure is the
            // zero-based index of the later of the two.
            for (std::size_t k = 1; k < told.Sentences.size(); ++k) {
                EXPECT_NE(told.Sentences[k], told.Sentences[k - 1]) << text << " step " << k;
            }
        }
    }
}

// A place said of a step that is no procedure's, and of an entry.
TEST(Narration, APlaceIsSaidAtTheScannerOrWhereAProcedureBegan) {
    // The steps are built by hand, because the place is put on sentences that a conversion need
    // not say with one.
    Step write;
    write.What = Step::Kind::Write;
    write.Node = 3;
    write.Target = Field::Right;
    write.Value = 4;
    // StepSentence is given a single step and cannot see its neighbours, so the place is set here
    // afterwards; Say then adds it in parentheses behind the unchanged sentence.
    Sentence said = StepSentence(write);
    said.Where = Sentence::Place::At;
    said.PlacePosition = 7;
    EXPECT_EQ(Say(said, Language::Japanese), "節点 3 の右に 4 を書く (7文字目で)");
    EXPECT_EQ(Say(said, Language::English), "Write 4 into the right of node 3 (at character 7)");
    // Only the procedure is set: the expected sentence relies on a new Step being an entry by
    // default.
    Step enter;
    enter.Procedure = Rule::Power;
    said = StepSentence(enter);
    said.Where = Sentence::Place::From;
    said.PlacePosition = 2;
    EXPECT_EQ(Say(said, Language::Japanese), "べきを読み始める (2文字目から)");
    EXPECT_EQ(Say(said, Language::English), "Start reading the power (from character 2)");
}

// "1+2" makes node 1 for 1, node 2 for + and node 3 for 2, with the operator as the root. The
// failing rows pass their limits: 2147483600 is one above the largest number, a hundred "1+" and a
// last 1 would need 201 nodes, and 255 blanks put the 1 at character 256. The English sentences
// keep the name of the error in Japanese, as the error box words it.
const Said Endings[] = {
    {"Accepted", "1+2", 0, "変換が終わる: 節点は 3 個、根は節点 2",
     "The conversion ends: 3 nodes, the root is node 2"},
    {"Invalid", "1+", 0, "3文字目で変換が止まる: 文法に合わない文字",
     "The conversion stops at character 3: it does not fit the grammar"},
    {"Literal", "2147483600", 0,
     "整数のオーバーフローで変換が止まる: 数が 2147483599 を超えました。",
     "The conversion stops with 整数のオーバーフロー: a number went past 2147483599."},
    {"Nodes", Repeat("1+", 100) + "1", 0,
     "範囲チェックエラーで変換が止まる: 節点が 100 個を超えるところでした。",
     "The conversion stops with 範囲チェックエラー: the table was about to take more than 100 "
     "nodes."},
    {"Position", Repeat(" ", 255) + "1", 0,
     "整数のオーバーフローで変換が止まる: 255 文字目より先を読もうとしました。変換できるのは 254 "
     "文字までの数式です。",
     "The conversion stops with 整数のオーバーフロー: the parser was about to read past character "
     "255: an expression converts only if it has at most 254 characters."},
};

class Ending : public testing::TestWithParam<Said> {};

// The ending is a field of its own and not the last of the sentences, so it is compared without
// any step number.
TEST_P(Ending, SaysHowTheRunEnded) {
    const Said& row = GetParam();
    EXPECT_EQ(Told(row.text, Language::Japanese).Ending, row.japanese);
    EXPECT_EQ(Told(row.text, Language::English).Ending, row.english);
}

INSTANTIATE_TEST_SUITE_P(Narration, Ending, testing::ValuesIn(Endings), RowName());

// The lines are compared whole and in order, so a line too many fails as surely as a wrong one. A
// name may stand twice, once for each language.
struct Explained {
    const char* name;
    std::string text;
    Language language;
    std::vector<std::string> lines;
};

// What the stepper says at the message.
const Explained AtMessage[] = {
    {"FullWidthBlank",
     "1+\u3000",
     Language::Japanese,
     {"全角の空白", "全角の文字は使えません。半角で入力してください。",
      "一次式 (primary) が見ていた", "ここに置けたもの: 空白 ( + - 0 1 2 3 4 5 6 7 8 9"}},
    {"FullWidthBlank",
     "1+\u3000",
     Language::English,
     {"a full-width blank", "Full-width characters cannot be used: type them half-width.",
      "The procedure primary was looking at it",
      "What could stand here: a blank ( + - 0 1 2 3 4 5 6 7 8 9"}},
    {"EndInParentheses",
     "(1",
     Language::English,
     {"the end of the expression", "The procedure primary was looking at it",
      "What could stand here: ) * + - / 0 1 2 3 4 5 6 7 8 9 ^"}},
    // After a whole operand no procedure is active.
    {"Control",
     "1\x01",
     Language::Japanese,
     {"制御文字 U+0001", "ここに置けたもの: * + - / 0 1 2 3 4 5 6 7 8 9 ^ 数式の終わり"}},
    {"Plain",
     "1x",
     Language::English,
     {"\"x\"", "What could stand here: * + - / 0 1 2 3 4 5 6 7 8 9 ^ the end of the expression"}},
    {"NothingCould",
     Repeat(" ", 254) + "x",
     Language::Japanese,
     {"「x」", "一次式 (primary) が見ていた", "ここには何も置けなかった"}},
    {"NothingCould",
     Repeat(" ", 254) + "x",
     Language::English,
     {"\"x\"", "The procedure primary was looking at it", "Nothing could stand here"}},
};

class MessageExplanation : public testing::TestWithParam<Explained> {};

// The lines come in a fixed order: the character, a hint if it is full-width, the procedure if one
// is active, and what could stand there. In the last rows 254 blanks put x at character 255, where
// nothing fits, because accepting a character there would mean reading past the last position.
TEST_P(MessageExplanation, NamesTheCharacterTheProcedureAndWhatCouldStand) {
    const Explained& row = GetParam();
    const Narration told = Told(row.text, row.language);
    // Ends the test of this row when the run recorded no message, since there is then no
    // explanation to compare.
    ASSERT_GT(told.MessageStep, 0u);
    EXPECT_EQ(told.Explanation, row.lines);
}

INSTANTIATE_TEST_SUITE_P(Narration, MessageExplanation, testing::ValuesIn(AtMessage),
                         [](const auto& info) {
                             // GoogleTest needs a unique name for each row of a suite, and the
                             // names repeat across languages. The suffix parts them, as in
                             // FullWidthBlankJa and FullWidthBlankEn.
                             return std::string(info.param.name) +
                                    (info.param.language == Language::Japanese ? "Ja" : "En");
                         });

// What the page says under the message.
const Explained UnderMessage[] = {
    {"OperandWanted",
     "x",
     Language::Japanese,
     {"1文字目が文法に合いません。ここに置けたもの: 数、「(」、符号"}},
    {"OperandWanted",
     "1*x",
     Language::English,
     {"Character 3 does not fit: here the parser wanted a number, \"(\" or a sign."}},
    {"EndOfText",
     "1+",
     Language::Japanese,
     {"3文字目が文法に合いません。ここに置けたもの: 数、「(」、符号",
      "3文字目は数式の終わりです。"}},
    {"EndOfText",
     "1+",
     Language::English,
     {"Character 3 does not fit: here the parser wanted a number, \"(\" or a sign.",
      "Character 3 is the end of the expression."}},
    {"BlankAfterNumber",
     "12 +3",
     Language::Japanese,
     {"3文字目が文法に合いません。ここに置けたもの: 演算子、数字、数式の終わり",
      "数の直後には空白を置けません。"}},
    {"BlankAfterNumber",
     "12 +3",
     Language::English,
     {"Character 3 does not fit: here the parser wanted an operator, another digit or the end of "
      "the expression.",
      "A blank may not follow a number."}},
    {"BlankAfterParenthesis",
     "(1) x",
     Language::English,
     {"Character 5 does not fit: here the parser wanted an operator or the end of the "
      "expression."}},
    {"InsideParentheses",
     "(1x",
     Language::English,
     {"Character 3 does not fit: here the parser wanted an operator, another digit or \")\"."}},
    {"FullWidthDigit",
     "\uFF11",
     Language::Japanese,
     {"1文字目が文法に合いません。ここに置けたもの: 数、「(」、符号",
      "全角の文字は使えません。半角で入力してください。"}},
    {"NothingAtTheLastPosition",
     Repeat(" ", 254) + "x",
     Language::English,
     {"Character 255 does not fit: nothing could stand here."}},
    {"NothingAtTheLastPosition",
     Repeat(" ", 254) + "x",
     Language::Japanese,
     {"255文字目が文法に合いません。ここには何も置けませんでした"}},
};

class InvalidExplanation : public testing::TestWithParam<Explained> {};

// The first line names the position and the kinds of thing wanted there, and a second follows only
// for a slip worth naming: the end of the text, a blank after a number, or a full-width character.
// "12 +3" gets the line about the blank, while "(1) x" does not, as its blank follows a
// parenthesis.
TEST_P(InvalidExplanation, SaysWhatWasWantedAndTheSlip) {
    const Explained& row = GetParam();
    NodeTable table;
    StepList steps;
    const ConvertResult result = Convert(table, row.text, nullptr, &steps);
    // This explanation is made from the text and the result alone; the recorded steps are not
    // handed to it.
    EXPECT_EQ(ExplainInvalid(row.text, result, row.language), row.lines);
}

INSTANTIATE_TEST_SUITE_P(Narration, InvalidExplanation, testing::ValuesIn(UnderMessage),
                         [](const auto& info) {
                             // The same suffix as above, needed because most names here stand once
                             // for each language.
                             return std::string(info.param.name) +
                                    (info.param.language == Language::Japanese ? "Ja" : "En");
                         });

// The trace's short words and the prose come from one list.
TEST(Narration, WhatCouldStandInBothForms) {
    // expected lists the characters that could stand, and end says whether the text could also
    // stop there; the end has no character of its own.
    struct Row {
        std::string expected;
        bool end;
        std::string compact;
        std::vector<Wanted> kinds;
    };
    // The kind depends on the company a character keeps. Digits beside an opening parenthesis
    // begin a Number, but beside operators they are a further Digit; + and - are a Sign in the
    // first row and an Operator in the second. A blank is written out in the compact form but adds
    // no kind. The ten digits together shrink to 0-9.
    const Row rows[] = {
        {" (+-0123456789", false, "blank ( + - 0-9", {Wanted::Number, Wanted::Open, Wanted::Sign}},
        {"*+-/0123456789^",
         true,
         "* + - / 0-9 ^ or the end",
         {Wanted::Operator, Wanted::Digit, Wanted::End}},
        {")*+-/^", false, ") * + - / ^", {Wanted::Operator, Wanted::Close}},
        {" (", false, "blank (", {Wanted::Open}},
        {"", true, "the end", {Wanted::End}},
        {"", false, "nothing", {}},
        // Digits short of all ten stand each for themselves.
        {"0123", false, "0 1 2 3", {Wanted::Digit}},
    };
    for (const Row& row : rows) {
        const std::vector<Stander> standers = WhatCouldStand(row.expected, row.end);
        EXPECT_EQ(CompactList(standers), row.compact) << row.expected;
        // The vectors are compared in order, so the kinds must come in the order in which the
        // prose lists them.
        EXPECT_EQ(WantedKinds(standers), row.kinds) << row.expected;
    }
}

// The call stack's line of each entered procedure, and nothing for the
// other steps.
TEST(Narration, TheStackSaysEachProcedureWithItsGrammarLine) {
    // Calls is indexed from 0 by step. Index 1 is step 2, which enters the expression at character
    // 1, and index 19 is step 20, which enters the term after the operator at character 3. Index 0
    // enters no procedure, so its line is empty.
    const Narration ja = Told("1+", Language::Japanese);
    const Narration en = Told("1+", Language::English);
    EXPECT_EQ(ja.Calls.at(1), std::string(GrammarOf(Rule::Expression)) + "　(1文字目から)");
    EXPECT_EQ(en.Calls.at(19), std::string(GrammarOf(Rule::Term)) + "  (from character 3)");
    EXPECT_EQ(ja.Calls.at(0), "");
    EXPECT_EQ(RuleName(Rule::Signed, Language::Japanese), "符号付きの因子");
    // The English name brings its article along, so that a sentence such as "Finish reading the
    // primary" can take it as it is.
    EXPECT_EQ(RuleName(Rule::Primary, Language::English), "the primary");
}

// The arguments are the number of nodes, the root and the limit that was passed. With no nodes the
// root goes unsaid, and a passed limit adds its reason as a second sentence.
TEST(Narration, PictureSaysItsNodesOrWhyThereAreNone) {
    EXPECT_EQ(PictureSaid(5, 2, Limit::None, Language::Japanese), "節点は 5 個、根は節点 2");
    EXPECT_EQ(PictureSaid(5, 2, Limit::None, Language::English), "5 nodes, the root is node 2");
    EXPECT_EQ(PictureSaid(0, 0, Limit::None, Language::Japanese), "節点はありません");
    EXPECT_EQ(PictureSaid(0, 0, Limit::None, Language::English), "No nodes");
    EXPECT_EQ(PictureSaid(0, 0, Limit::Nodes, Language::Japanese),
              "節点はありません。節点が 100 個を超えるところでした。");
    // Here the reason stands as a sentence and begins with a capital; in the endings above the
    // same words follow a colon in lower case.
    EXPECT_EQ(PictureSaid(0, 0, Limit::Literal, Language::English),
              "No nodes. A number went past 2147483599.");
    EXPECT_EQ(LimitPassed(Limit::Position, Language::Japanese),
              "255 文字目より先を読もうとしました。変換できるのは 254 文字までの数式です。");
}

// LimitKept words a limit as what is allowed, where LimitPassed tells what went wrong. The length
// is 254 and not 255 because the end of the expression takes up a position too: after 254
// characters it is read at 255.
TEST(Narration, TheGuideListsTheLimitsAsTheParserKeepsThem) {
    EXPECT_EQ(LimitKept(Limit::Nodes, Language::Japanese), "節点は 100 個まで");
    EXPECT_EQ(LimitKept(Limit::Position, Language::Japanese), "変換できるのは 254 文字までの数式");
    EXPECT_EQ(LimitKept(Limit::Literal, Language::Japanese), "数は 2147483599 まで");
    EXPECT_EQ(LimitKept(Limit::Nodes, Language::English), "at most 100 nodes");
    EXPECT_EQ(LimitKept(Limit::Position, Language::English),
              "an expression converts only if it has at most 254 characters");
    EXPECT_EQ(LimitKept(Limit::Literal, Language::English), "numbers up to 2147483599");
}

// Names match exactly, with case, and an unknown or empty name gives no value instead of a default
// language, so the caller has to choose one.
TEST(Narration, LanguagesByName) {
    EXPECT_EQ(LanguageNamed("ja"), Language::Japanese);
    EXPECT_EQ(LanguageNamed("en"), Language::English);
    EXPECT_EQ(LanguageNamed("EN"), std::nullopt);
    EXPECT_EQ(LanguageNamed(""), std::nullopt);
}

} // namespace
} // namespace exprtree::test
