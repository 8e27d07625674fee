// The companion's practice sets for a course's quiz: its GIFT text read
// back by a small reader of GIFT, its JSON Lines, and what each marks
// right held against what the page judges right.

#include "ConversionSupport.h"
#include "PracticeFiles.h"
#include "PracticeWords.h"
#include "RunProgram.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace exprtree::test {
namespace {

ProgramRun RunCli(const std::vector<std::string>& args) {
    return RunProgram(EXPRTREE_CLI_PATH, args, Streams{});
}

// One question of GIFT's multiple choice as a reader takes it apart.
struct GiftQuestion {
    std::string Title;
    std::string Stem;
    std::vector<std::string> Choices;
    std::optional<std::size_t> Right;
    std::string Feedback;
};

// Reads GIFT's multiple-choice questions: "::title::stem {", then one
// line "=right" or "~wrong" per choice, "####general feedback" and "}".
// A special character not escaped where it could not stand is an error,
// as Moodle's reader would take it for markup.
class GiftReader {
public:
    explicit GiftReader(std::string text) : Text(std::move(text)) {}

    std::vector<GiftQuestion> Questions() {
        std::vector<GiftQuestion> questions;
        while (SkipBlanksAndComments()) {
            GiftQuestion question;
            Expect("::");
            question.Title = Until(":");
            Expect("::");
            question.Stem = Until("{");
            EXPECT_EQ(question.Stem.back(), ' ');
            question.Stem.pop_back();
            Expect("{\n");
            while (Peek() == '=' || Peek() == '~') {
                if (Text[At++] == '=') {
                    EXPECT_FALSE(question.Right) << "one right answer";
                    question.Right = question.Choices.size();
                }
                question.Choices.push_back(Until("\n"));
                Expect("\n");
            }
            Expect("####");
            question.Feedback = Until("\n");
            Expect("\n}\n");
            questions.push_back(std::move(question));
        }
        return questions;
    }

private:
    char Peek() const { return At < Text.size() ? Text[At] : '\0'; }

    void Expect(std::string_view what) {
        ASSERT_EQ(Text.substr(At, what.size()), what) << "at byte " << At;
        At += what.size();
    }

    bool SkipBlanksAndComments() {
        while (At < Text.size()) {
            if (Text[At] == '\n') {
                ++At;
            } else if (Text.compare(At, 2, "//") == 0) {
                At = Text.find('\n', At);
            } else {
                return true;
            }
        }
        return false;
    }

    // The unescaped text up to the first special character not escaped,
    // which must be one of ends.
    std::string Until(std::string_view ends) {
        std::string out;
        while (At < Text.size()) {
            const char ch = Text[At];
            if (ch == '\\') {
                out += Text.at(At + 1);
                At += 2;
                continue;
            }
            if (ends.find(ch) != std::string_view::npos) {
                return out;
            }
            EXPECT_EQ(std::string_view("~=#{}:").find(ch), std::string_view::npos)
                << "a special character not escaped at byte " << At;
            out += ch;
            ++At;
        }
        return out;
    }

    std::string Text;
    std::size_t At = 0;
};

struct PracticeRun {
    const char* name;
    std::uint32_t set;
    const char* language;
};

const PracticeRun PracticeRuns[] = {
    {"FirstSet", 1, "ja"},
    {"SetSevenInEnglish", 7, "en"},
    {"Set424242", 424242, "ja"},
    {"LastSetInEnglish", 999999999, "en"},
};

class PracticeFiles : public testing::TestWithParam<PracticeRun> {
protected:
    Language Speaking() const { return *LanguageNamed(GetParam().language); }
    std::vector<PracticeQuestion> Set() const { return PracticeSet(GetParam().set); }

    ProgramRun Run(std::string_view format) const {
        return RunCli({"--practice=" + std::to_string(GetParam().set),
                       "--format=" + std::string(format),
                       "--lang=" + std::string(GetParam().language)});
    }
};

TEST_P(PracticeFiles, GiftReadsBackAsTheSetsQuestions) {
    const ProgramRun run = Run("gift");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "");
    const std::vector<GiftQuestion> read = GiftReader(run.out).Questions();
    const std::vector<PracticeQuestion> set = Set();
    ASSERT_EQ(read.size(), PracticeSetLength);
    for (std::size_t i = 0; i < set.size(); ++i) {
        const PracticeChoices choices = ChoicesOf(set[i], Speaking());
        EXPECT_NE(read[i].Title.find(PracticeSetTitle(GetParam().set, Speaking())),
                  std::string::npos);
        EXPECT_NE(read[i].Stem.find(set[i].Text), std::string::npos);
        // The stem ends with the question as a quiz asks it, with no word of
        // a character to choose in a box the quiz has not.
        EXPECT_TRUE(std::string_view(read[i].Stem)
                        .ends_with(PracticeAsked(set[i], Speaking(), PracticeAnswering::ByChoice)))
            << read[i].Stem;
        EXPECT_EQ(read[i].Choices, choices.Said) << "question " << i + 1;
        EXPECT_EQ(read[i].Right, choices.Right) << "question " << i + 1;
        EXPECT_EQ(read[i].Feedback, PracticeWhy(set[i], Speaking()));
    }
}

TEST_P(PracticeFiles, JsonLinesHoldTheChoicesAndTheRightOne) {
    const ProgramRun run = Run("json");
    EXPECT_EQ(run.status, 0);
    std::istringstream lines(run.out);
    const std::vector<PracticeQuestion> set = Set();
    std::string line;
    std::size_t count = 0;
    for (; std::getline(lines, line); ++count) {
        ASSERT_LT(count, set.size());
        const PracticeQuestion& question = set[count];
        const nlohmann::json object = nlohmann::json::parse(line);
        const PracticeChoices choices = ChoicesOf(question, Speaking());
        EXPECT_EQ(object.at("set"), GetParam().set);
        EXPECT_EQ(object.at("number"), count + 1);
        EXPECT_EQ(object.at("kind"), NameOf(question.Kind));
        EXPECT_EQ(object.at("text"), question.Text);
        EXPECT_EQ(object.at("question"),
                  PracticeAsked(question, Speaking(), PracticeAnswering::ByChoice));
        EXPECT_EQ(object.at("choices"), choices.Said);
        EXPECT_EQ(object.at("right"), choices.Right);
        EXPECT_EQ(object.at("feedback"), PracticeWhy(question, Speaking()));
    }
    EXPECT_EQ(count, PracticeSetLength);
}

INSTANTIATE_TEST_SUITE_P(Cli, PracticeFiles, testing::ValuesIn(PracticeRuns), RowName());

struct GiftEscape {
    const char* name;
    const char* raw;
    const char* escaped;
};

const GiftEscape GiftEscapes[] = {
    {"Tilde", "a~b", "a\\~b"},       {"Equals", "1=1", "1\\=1"},
    {"Hash", "#1", "\\#1"},          {"OpeningBrace", "{1", "\\{1"},
    {"ClosingBrace", "1}", "1\\}"},  {"Colon", "set 1: 2", "set 1\\: 2"},
    {"Backslash", "1\\2", "1\\\\2"}, {"NothingSpecial", "(1+2)*3", "(1+2)*3"},
};

class PracticeGift : public testing::TestWithParam<GiftEscape> {};

// Each of GIFT's special characters escaped, and read back as it was as
// a question's title, stem, choice and feedback.
TEST_P(PracticeGift, EscapesEachSpecialCharacter) {
    const std::string escaped = GiftEscaped(GetParam().raw);
    EXPECT_EQ(escaped, GetParam().escaped);
    const std::vector<GiftQuestion> read =
        GiftReader("::" + escaped + "::" + escaped + " {\n=" + escaped + "\n####" + escaped +
                   "\n}\n")
            .Questions();
    ASSERT_EQ(read.size(), 1U);
    EXPECT_EQ(read[0].Title, GetParam().raw);
    EXPECT_EQ(read[0].Stem, GetParam().raw);
    EXPECT_EQ(read[0].Choices, std::vector<std::string>{GetParam().raw});
    EXPECT_EQ(read[0].Right, std::optional<std::size_t>{0});
    EXPECT_EQ(read[0].Feedback, GetParam().raw);
}

INSTANTIATE_TEST_SUITE_P(Cli, PracticeGift, testing::ValuesIn(GiftEscapes), RowName());

} // namespace
} // namespace exprtree::test
