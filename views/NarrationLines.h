#pragma once

#include "LineSink.h"
#include "Narration.h"

#include <string_view>

namespace exprtree {

// Writes what the stepper says of a conversion for a reader at a terminal:
// the text as the trace writes it, then the sentence of each step, numbered
// from 1 as the trace numbers them, and under its step, indented to the
// sentences, what the stepper says besides: the explanation at the
// message, how the run ended after the last step. For "1+":
//
//     1+
//      1 1文字目の 1 を見る
//     ...
//     24 3文字目は文法に合わない
//        数式の終わり
//        一次式 (primary) が見ていた
//        ここに置けたもの: 空白 ( + - 0 1 2 3 4 5 6 7 8 9
//     ...
//     29 式を読み終える
//        3文字目で変換が止まる: 文法に合わない文字
void NarrationLines(std::string_view text, const Narration& told, const LineSink& appendLine);

} // namespace exprtree
