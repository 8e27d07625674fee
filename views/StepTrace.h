#pragma once

#include "LineSink.h"
#include "Steps.h"

#include <string_view>

namespace exprtree {

// Writes a conversion's recorded steps for a reader at a terminal: the text
// itself, then one line per step, numbered from 1 and indented two blanks
// for each procedure active, in short words. For "1+":
//
//     1+
//      1 scan 1 "1"
//      2 enter expression at 1
//      3   enter term at 1
//     ...
//     24           message at 3 "3文字目が不適当です": expected blank ( + - 0-9
//
// The text's line is its ShownLine; what a terminal would act on, in it and
// in the characters scanned, is written as \xNN as PutVisible writes it.
void StepTrace(std::string_view text, const StepList& steps, const LineSink& appendLine);

} // namespace exprtree
