// The core's practice sets against sets recorded while the page still drew
// them itself: a link to a set keeps giving the class the same questions,
// but for the one that asks of a walk's order in place of one of the
// middle levels, about the same text.

#include "ConversionSupport.h"
#include "PracticeFiles.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <string>

namespace {

using Json = nlohmann::ordered_json;

TEST(PracticeSetsTest, SetsAreThoseRecorded) {
    const std::vector<std::string> lines = exprtree::test::ReadFixture("practice-sets.txt");
    ASSERT_GE(lines.size(), 10U);
    for (const std::string& line : lines) {
        const std::size_t blank = line.find(' ');
        const auto n = static_cast<std::uint32_t>(std::stoul(line.substr(0, blank)));
        const Json recorded = Json::parse(line.substr(blank + 1));
        const Json drawn = Json::parse(exprtree::PracticeSetJson(exprtree::PracticeSet(n)));
        ASSERT_EQ(drawn.size(), recorded.size()) << "set " << n;
        std::size_t walks = 0;
        for (std::size_t i = 0; i < drawn.size(); ++i) {
            Json question = drawn[i];
            if (question["kind"] == "order") {
                ++walks;
                EXPECT_GE(i, 4U);
                EXPECT_LE(i, 7U);
                for (const char* kept : {"number", "level", "text"}) {
                    EXPECT_EQ(question[kept], recorded[i][kept]) << "set " << n;
                }
                continue;
            }
            EXPECT_EQ(question["order"], nullptr);
            question.erase("order");
            EXPECT_EQ(question, recorded[i]) << "set " << n << ", question " << i + 1;
        }
        EXPECT_EQ(walks, 1U) << "set " << n;
    }
}

// What a file for a course's quiz marks right is what the page judges
// right: the token whose every character the page takes, the character
// reported, the choice the page takes; every other choice is one the page
// turns down.
TEST(PracticeSetsTest, FilesMarkRightWhatThePageJudgesRight) {
    using exprtree::PracticeKind;
    for (std::uint32_t n = 1; n <= 300; ++n) {
        for (const exprtree::PracticeQuestion& question : exprtree::PracticeSet(n)) {
            const exprtree::PracticeChoices choices =
                exprtree::ChoicesOf(question, exprtree::Language::English);
            const std::string where =
                "set " + std::to_string(n) + ", question " + std::to_string(question.Number);
            ASSERT_LT(choices.Right, choices.Said.size()) << where;
            if (question.Kind == PracticeKind::Stack || question.Kind == PracticeKind::Expected) {
                EXPECT_EQ(choices.Said.size(), question.Choices.size()) << where;
                EXPECT_EQ(question.Choices[choices.Right], question.Choice) << where;
                continue;
            }
            if (question.Kind == PracticeKind::Invalid) {
                EXPECT_EQ(choices.Said.size(), question.Text.size() + 1) << where;
                EXPECT_TRUE(exprtree::JudgedRight(question, choices.Right + 1)) << where;
                continue;
            }
            const auto tokens = exprtree::PracticeTokens(question.Text);
            ASSERT_EQ(tokens.size(), choices.Said.size()) << where;
            for (std::size_t i = 0; i < tokens.size(); ++i) {
                for (const unsigned at : tokens[i]) {
                    EXPECT_EQ(exprtree::JudgedRight(question, at), i == choices.Right)
                        << where << ", position " << at;
                }
            }
        }
    }
}

} // namespace
