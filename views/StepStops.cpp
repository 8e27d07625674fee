/*
 * Picks the steps of a recorded conversion that a stepper halts at, and moves between them.
 * StopsOf turns a step list and a unit into one flag per step, and MoveBy searches such flags from
 * a position. The node unit depends on earlier writes, so NodesMadeWhole replays the list with a
 * record per slot; the other units are judged from each step alone.
 */
#include "StepStops.h"

#include <algorithm>
#include <array>

namespace exprtree {
namespace {

constexpr std::uint8_t Bit(Field field) {
    return static_cast<std::uint8_t>(1U << static_cast<unsigned>(field));
}

// The fields a node of each kind, by its branches, has written once whole.
constexpr std::array<std::uint8_t, 3> FieldsOfKind = {
    Bit(Field::Branches) | Bit(Field::Value),
    Bit(Field::Branches) | Bit(Field::Op) | Bit(Field::Right),
    Bit(Field::Branches) | Bit(Field::Left) | Bit(Field::Op) | Bit(Field::Right)};

// Whether each write makes its node whole: a slot taken again starts
// afresh.
std::vector<bool> NodesMadeWhole(const StepList& steps) {
    struct Written {
        std::uint8_t Kind = 0;
        std::uint8_t Fields = 0;
    };
    std::array<Written, MaxNodes + 1> nodes{};
    std::vector<bool> whole(steps.size(), false);
    for (std::size_t i = 0; i < steps.size(); ++i) {
        const Step& step = steps[i];
        if (step.What != Step::Kind::Write || step.Target == Field::Root ||
            step.Node >= nodes.size()) {
            continue;
        }
        Written& node = nodes[step.Node];
        if (step.Target == Field::Branches) {
            // Branches starts the slot's record over, and its own bit is added below. The clamp
            // keeps Kind a valid index into FieldsOfKind.
            node = {static_cast<std::uint8_t>(std::clamp(step.Value, 0, 2)), 0};
        }
        const std::uint8_t wanted = FieldsOfKind[node.Kind];
        const bool before = (node.Fields & wanted) == wanted;
        node.Fields |= Bit(step.Target);
        // Only the write that completes the set counts: with two branches, Left, Op and then Right
        // flags the Right write, and writing Right again flags nothing.
        whole[i] = !before && (node.Fields & wanted) == wanted;
    }
    return whole;
}

} // namespace

std::string_view NameOf(StepUnit unit) {
    switch (unit) {
    case StepUnit::Write:
        return "write";
    case StepUnit::Node:
        return "node";
    case StepUnit::Enter:
        return "enter";
    case StepUnit::Stop:
        return "stop";
    case StepUnit::Step:
        break;
    }
    return "step";
}

std::vector<bool> StopsOf(const StepList& steps, StepUnit unit) {
    if (unit == StepUnit::Node) {
        return NodesMadeWhole(steps);
    }
    std::vector<bool> stops(steps.size(), false);
    std::transform(steps.begin(), steps.end(), stops.begin(), [unit](const Step& step) {
        switch (unit) {
        case StepUnit::Write:
            return step.What == Step::Kind::Write;
        case StepUnit::Enter:
            return step.What == Step::Kind::Enter;
        case StepUnit::Stop:
            return step.What == Step::Kind::Message || step.What == Step::Kind::Halt;
        case StepUnit::Step:
        case StepUnit::Node:
            break;
        }
        return true;
    });
    return stops;
}

// Position k means k steps taken, so its flag is stops[k - 1]. With only steps 2 and 4 flagged, 2
// goes forward to 4 and back to 0.
std::size_t MoveBy(const std::vector<bool>& stops, std::size_t at, bool forward) {
    if (forward) {
        for (std::size_t k = at + 1; k <= stops.size(); ++k) {
            if (stops[k - 1]) {
                return k;
            }
        }
        return stops.size();
    }
    // The condition lowers k before the body runs, so the search starts one before at; the cap
    // makes a position past the end start at the last step.
    for (std::size_t k = std::min(at, stops.size() + 1); k-- > 1;) {
        if (stops[k - 1]) {
            return k;
        }
    }
    return 0;
}

} // namespace exprtree
