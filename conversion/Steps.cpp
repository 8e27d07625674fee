/*
 * Names the parts of a recorded conversion and rebuilds, from its write steps alone, the table as
 * it stood after any number of steps. The names are looked up by enumerator value, so each array
 * must keep the order of its enum. Writes have to be applied in list order, because the one that
 * takes a slot wipes what the slot held.
 */
#include "Steps.h"

#include <array>

namespace exprtree {

std::string_view NameOf(Rule rule) {
    static constexpr std::array<std::string_view, 5> Names = {"expression", "term", "signed",
                                                              "power", "primary"};
    return Names[static_cast<std::size_t>(rule)];
}

std::string_view GrammarOf(Rule rule) {
    static constexpr std::array<std::string_view, 5> Lines = {
        R"rule(expression = term { ("+" | "-") term })rule",
        R"rule(term = signed { ("*" | "/") signed })rule",
        R"rule(signed = ("+" | "-") signed | power)rule",
        R"rule(power = primary { "^" signed })rule",
        R"rule(primary = "(" expression ")" | number)rule",
    };
    return Lines[static_cast<std::size_t>(rule)];
}

std::string_view NameOf(Field field) {
    static constexpr std::array<std::string_view, 6> Names = {"root",     "left", "right",
                                                              "branches", "op",   "value"};
    return Names[static_cast<std::size_t>(field)];
}

std::string_view NameOf(Step::Kind kind) {
    static constexpr std::array<std::string_view, 6> Names = {"enter", "leave",   "scan",
                                                              "write", "message", "halt"};
    return Names[static_cast<std::size_t>(kind)];
}

void Replay(const Step& write, NodeTable& table) {
    // A root write carries node 0, so this refers to the unused slot 0, which that case leaves
    // alone.
    TNode& node = table.Nodes[write.Node];
    switch (write.Target) {
    case Field::Root:
        table.Root = static_cast<TNodeIndex>(write.Value);
        break;
    case Field::Branches:
        // The parser takes free slots in order.
        table.NodeCount = write.Node;
        // No step records the links starting at 0, so the whole slot is cleared here; otherwise a
        // reused table would keep its old links.
        node = TNode{};
        node.Branches = static_cast<std::uint8_t>(write.Value);
        node.Op = ' ';
        break;
    case Field::Left:
        node.LeftChild = static_cast<TNodeIndex>(write.Value);
        break;
    case Field::Right:
        node.RightChild = static_cast<TNodeIndex>(write.Value);
        break;
    case Field::Op:
        node.Op = static_cast<char>(write.Value);
        break;
    case Field::Value:
        node.Value = write.Value;
        break;
    }
}

// Each call replays from the first step, so asking for every prefix of a list takes quadratic
// time.
NodeTable TableAfter(const StepList& steps, std::size_t count) {
    NodeTable table;
    for (std::size_t i = 0; i < count && i < steps.size(); ++i) {
        if (steps[i].What == Step::Kind::Write) {
            Replay(steps[i], table);
        }
    }
    return table;
}

PendingValues ValuesPending(const StepList& steps, std::size_t count) {
    PendingValues pending{};
    for (std::size_t i = 0; i < count && i < steps.size(); ++i) {
        const Step& step = steps[i];
        if (step.What != Step::Kind::Write) {
            continue;
        }
        if (step.Target == Field::Branches) {
            // Only a number, kind 0, waits for a value. For the text "7", the write of branches 0
            // sets pending[1] and the write of value 7 clears it; a literal that overflows gets no
            // value write and stays pending.
            pending[step.Node] = step.Value == 0;
        } else if (step.Target == Field::Value) {
            pending[step.Node] = false;
        }
    }
    return pending;
}

} // namespace exprtree
