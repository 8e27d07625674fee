// The core's practice sets against sets recorded while the page still drew
// them itself: a link to a set keeps giving the class the same questions.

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
        for (std::size_t i = 0; i < drawn.size(); ++i) {
            EXPECT_EQ(drawn[i], recorded[i]) << "set " << n << ", question " << i + 1;
        }
    }
}

} // namespace
