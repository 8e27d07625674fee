#pragma once

#include "Narration.h"

#include <string>
#include <string_view>
#include <vector>

// Each language's words for the sentences, one function each, and what
// both write alike.
namespace exprtree::words {

std::string Japanese(const Sentence& sentence);
std::string_view JapaneseRule(Rule rule);
std::string English(const Sentence& sentence);
std::string_view EnglishRule(Rule rule);

// What could stand, one by one and a blank between: the digits each, the
// blank and the end in the language's words.
std::string EachStander(const std::vector<Stander>& standers, std::string_view blank,
                        std::string_view end);

// The value a write step wrote: an operator's character, or the number.
std::string ValueWritten(const Sentence& write);

} // namespace exprtree::words
