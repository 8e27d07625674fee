// Where a stepper's moves stop: the units both the page and the window
// move by, on steps the real parser records.

#include "StepStops.h"

#include "Convert.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace exprtree::test {
namespace {

StepList StepsOf(std::string_view text) {
    NodeTable table;
    StepList steps;
    static_cast<void>(Convert(table, text, nullptr, &steps));
    return steps;
}

// The steps, 1-based, that are stops.
std::vector<std::size_t> Stops(const std::vector<bool>& stops) {
    std::vector<std::size_t> at;
    for (std::size_t k = 1; k <= stops.size(); ++k) {
        if (stops[k - 1]) {
            at.push_back(k);
        }
    }
    return at;
}

struct UnitCase {
    const char* name;
    std::string text;
    StepUnit unit;
    std::vector<std::size_t> stops;
};

void PrintTo(const UnitCase& unitCase, std::ostream* out) {
    *out << unitCase.name;
}

// "1-2" takes 32 steps: node 1 is whole at its value (10), node 2 at its
// right operand (25), written after its operator, and node 3 at its value
// (27). "1+" stops at its message, the overflow at its halt, before its
// number's value is written, so that no node is ever whole.
const UnitCase UnitCases[] = {
    {"Writes", "1-2", StepUnit::Write, {7, 8, 10, 15, 16, 17, 18, 24, 25, 27}},
    {"Nodes", "1-2", StepUnit::Node, {10, 25, 27}},
    {"Entries", "1-2", StepUnit::Enter, {2, 3, 4, 5, 6, 20, 21, 22, 23}},
    {"NoStopWithoutMessage", "1-2", StepUnit::Stop, {}},
    {"Message", "1+", StepUnit::Stop, {24}},
    {"NodeBeforeMessage", "1+", StepUnit::Node, {10}},
    {"Halt", "2147483647", StepUnit::Stop, {18}},
    {"NoNodeBeforeHalt", "2147483647", StepUnit::Node, {}},
};

class UnitStops : public testing::TestWithParam<UnitCase> {};

TEST_P(UnitStops, AreTheStepsOfTheUnit) {
    const UnitCase& unitCase = GetParam();
    EXPECT_EQ(Stops(StopsOf(StepsOf(unitCase.text), unitCase.unit)), unitCase.stops);
}

INSTANTIATE_TEST_SUITE_P(Units, UnitStops, testing::ValuesIn(UnitCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Moving by a step stops everywhere; every unit's stops are steps.
TEST(UnitStops, StepStopsEverywhereAndEveryUnitWithinTheSteps) {
    const StepList steps = StepsOf("12+3^5^(-1/2)*(67-8+912)");
    EXPECT_EQ(StopsOf(steps, StepUnit::Step), std::vector<bool>(steps.size(), true));
    for (const StepUnit unit : StepUnits) {
        EXPECT_EQ(StopsOf(steps, unit).size(), steps.size()) << NameOf(unit);
    }
}

// Every node of the sixteen is whole once: numbers at their value, the
// rest at their right operand or operator, whichever comes last.
TEST(UnitStops, EveryNodeWholeOnceAtItsLastField) {
    const StepList steps = StepsOf("12+3^5^(-1/2)*(67-8+912)");
    std::vector<int> whole(MaxNodes + 1, 0);
    for (const std::size_t k : Stops(StopsOf(steps, StepUnit::Node))) {
        const Step& step = steps[k - 1];
        ++whole[step.Node];
        EXPECT_TRUE(step.Target == Field::Value || step.Target == Field::Right ||
                    step.Target == Field::Op)
            << k;
    }
    EXPECT_EQ(std::count(whole.begin() + 1, whole.begin() + 17, 1), 16);
    EXPECT_EQ(std::count(whole.begin(), whole.end(), 0), MaxNodes + 1 - 16);
}

struct MoveCase {
    const char* name;
    std::vector<bool> stops;
    std::size_t at;
    bool forward;
    std::size_t to;
};

void PrintTo(const MoveCase& moveCase, std::ostream* out) {
    *out << moveCase.name;
}

const MoveCase MoveCases[] = {
    {"ForwardToTheNextStop", {false, true, false, true}, 0, true, 2},
    {"ForwardPastTheStopShown", {false, true, false, true}, 2, true, 4},
    {"ForwardFromTheLastStays", {false, true, false, true}, 4, true, 4},
    {"ForwardWithoutStopGoesToTheLast", {false, true, false, false}, 2, true, 4},
    {"BackToTheStopBefore", {false, true, false, true}, 4, false, 2},
    {"BackWithoutStopGoesToTheStart", {false, true, false, true}, 2, false, 0},
    {"BackFromPastTheEnd", {false, true, false, true}, 9, false, 4},
    {"BackFromJustPastTheEnd", {false, true, false, true}, 5, false, 4},
    {"NoStepsForward", {}, 0, true, 0},
    {"NoStepsBack", {}, 0, false, 0},
};

class Moves : public testing::TestWithParam<MoveCase> {};

TEST_P(Moves, GoToTheStop) {
    const MoveCase& moveCase = GetParam();
    EXPECT_EQ(MoveBy(moveCase.stops, moveCase.at, moveCase.forward), moveCase.to);
}

INSTANTIATE_TEST_SUITE_P(Stops, Moves, testing::ValuesIn(MoveCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace exprtree::test
