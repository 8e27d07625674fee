#pragma once

#include "Convert.h"
#include "ExpectedSet.h"
#include "KeptIf.h"
#include "NodeTable.h"
#include "Steps.h"
#include "Utf8.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

namespace exprtree {

// How the parser's steps are written down, as the parser tells of them.
// Off, it holds nothing and each call is empty, so that the plain
// conversion compiles as if it made none.
template <bool On> class StepRecorder {
public:
    explicit StepRecorder(StepList* steps) : Steps(steps) {}

    // A grammar procedure begins or returns. A run-time error abandons the
    // conversion at once: the procedures that return after it are no steps
    // of the parse.
    void Edge(Step::Kind kind, Rule rule, unsigned position, bool halted) {
        if constexpr (On) {
            if (halted) {
                return;
            }
            Step step;
            step.What = kind;
            step.Procedure = rule;
            step.Position = position;
            Steps->push_back(std::move(step));
        }
    }

    // The scanner has come to position, in text or at its end marker.
    void Scan(std::string_view text, unsigned position, bool atEnd, bool stopped) {
        if constexpr (On) {
            if (stopped) {
                return;
            }
            Step step;
            step.What = Step::Kind::Scan;
            step.Position = position;
            if (!atEnd) {
                step.Char = CharacterAt(text, position - 1);
            }
            Steps->push_back(std::move(step));
        }
    }

    void Write(TNodeIndex node, Field field, std::int32_t value) {
        if constexpr (On) {
            Step step;
            step.What = Step::Kind::Write;
            step.Node = node;
            step.Target = field;
            step.Value = value;
            Steps->push_back(std::move(step));
        }
    }

    // Taking a slot for a node writes its kind; a full table takes none.
    void NewNode(TNodeIndex n, std::uint8_t branches) {
        if constexpr (On) {
            if (n != 0) {
                Write(n, Field::Branches, branches);
            }
        }
    }

    // A literal that overflowed is no value the table keeps.
    void Value(const NodeTable& table, TNodeIndex n, bool stopped) {
        if constexpr (On) {
            if (!stopped) {
                Write(n, Field::Value, table.Nodes[n].Value);
            }
        }
    }

    // A slot is the root or a node's left or right link, which the
    // procedures write through a reference.
    void SlotWrite(const NodeTable& table, const TNodeIndex& slot, TNodeIndex value) {
        if constexpr (On) {
            if (&slot == &table.Root) {
                Write(0, Field::Root, value);
                return;
            }
            for (TNodeIndex n = 1; n <= table.NodeCount; ++n) {
                const TNode& node = table.Nodes[n];
                if (&slot == &node.LeftChild || &slot == &node.RightChild) {
                    Write(n, &slot == &node.LeftChild ? Field::Left : Field::Right, value);
                    return;
                }
            }
        }
    }

    // The invalid character at position of text, with what could have
    // stood there instead, which the result tells too.
    void Message(std::string_view text, unsigned position, ConvertResult& result) {
        if constexpr (On) {
            ExpectedSet expected = ExpectedAt(text, position);
            Step step;
            step.What = Step::Kind::Message;
            step.Position = position;
            step.Expected = expected.Characters;
            step.End = expected.End;
            result.Expected = std::move(expected.Characters);
            result.CouldEnd = expected.End;
            Steps->push_back(std::move(step));
        }
    }

    void Halt(RunTimeError error) {
        if constexpr (On) {
            Step step;
            step.What = Step::Kind::Halt;
            step.Error = error;
            Steps->push_back(std::move(step));
        }
    }

private:
    [[no_unique_address]] KeptIf<On, StepList*> Steps;
};

} // namespace exprtree
