/*
 * Turns a recorded conversion into lines of text, handed one by one to a sink. StepTrace builds
 * each step's number and indentation in one reused string, and PutStep appends the wording for
 * that step's kind. The nesting depth is followed from the Enter and Leave steps alone.
 */
#include "StepTrace.h"

#include "Convert.h"
#include "Narration.h"
#include "ShownText.h"

#include <string>

namespace exprtree {
namespace {

void PutQuoted(std::string& line, std::string_view text) {
    line += '"';
    PutVisible(line, text);
    line += '"';
}

void PutStep(std::string& line, const Step& step) {
    line += NameOf(step.What);
    switch (step.What) {
    case Step::Kind::Enter:
        line += ' ';
        line += NameOf(step.Procedure);
        line += " at " + std::to_string(step.Position);
        break;
    case Step::Kind::Leave:
        line += ' ';
        line += NameOf(step.Procedure);
        break;
    case Step::Kind::Scan:
        line += ' ' + std::to_string(step.Position) + ' ';
        if (step.Char.empty()) {
            line += "end";
        } else {
            PutQuoted(line, step.Char);
        }
        break;
    case Step::Kind::Write:
        line += ' ';
        if (step.Target == Field::Root) {
            line += "root";
        } else {
            line += "node " + std::to_string(step.Node) + ' ';
            line += NameOf(step.Target);
        }
        line += " = ";
        if (step.Target == Field::Op) {
            // An operator is recorded as its character code, so 43 is written as "+" and not as a
            // number.
            PutQuoted(line, std::string(1, static_cast<char>(step.Value)));
        } else {
            line += std::to_string(step.Value);
        }
        break;
    case Step::Kind::Message:
        line += " at " + std::to_string(step.Position) + ' ';
        PutQuoted(line, InvalidCharMessage(step.Position));
        line += ": expected ";
        line += CompactList(WhatCouldStand(step.Expected, step.End));
        break;
    case Step::Kind::Halt:
        line += ' ';
        line += MessageOf(step.Error);
        break;
    }
}

} // namespace

void StepTrace(std::string_view text, const StepList& steps, const LineSink& appendLine) {
    appendLine(ShownLine(text));
    std::string line;
    // The last number is the longest, so it sets the column: with 24 steps the width is 2 and step
    // 3 gets one blank before it.
    const std::size_t width = std::to_string(steps.size()).size();
    std::size_t depth = 0;
    for (std::size_t i = 0; i < steps.size(); ++i) {
        const Step& step = steps[i];
        // Depth falls before a Leave is written and rises after an Enter is, so both lines of a
        // procedure share one indentation. The check keeps the unsigned depth from wrapping on an
        // unmatched Leave.
        if (step.What == Step::Kind::Leave && depth > 0) {
            --depth;
        }
        const std::string number = std::to_string(i + 1);
        line.assign(width - number.size(), ' ');
        line += number;
        line += ' ';
        line.append(2 * depth, ' ');
        PutStep(line, step);
        appendLine(line);
        if (step.What == Step::Kind::Enter) {
            ++depth;
        }
    }
}

} // namespace exprtree
