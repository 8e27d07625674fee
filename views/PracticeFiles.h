#pragma once

#include "Narration.h"
#include "PracticeSets.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace exprtree {

// The set as the page reads it: one object per question, {"number",
// "level", "kind", "text", "at": null for none, "side": null for none,
// "order": null for none, "choices": null for none, "answer": {"positions"}
// or {"choice"}, "step", "said": {language: {"asked", "why"}}}.
std::string PracticeSetJson(const std::vector<PracticeQuestion>& set);

// A question as a multiple choice for a course's quiz: what is offered in
// words, and which of them the page judges right.
struct PracticeChoices {
    std::vector<std::string> Said;
    std::size_t Right = 0;
};
PracticeChoices ChoicesOf(const PracticeQuestion& question, Language language);

// The files of a set for a course's quiz, each question a multiple choice
// with the page's explanation as its feedback: JSON Lines, one object per
// question; Moodle's GIFT text; Moodle XML.
enum class PracticeFormat : std::uint8_t { Json, Gift, Moodle };
std::string PracticeFile(std::uint32_t n, PracticeFormat format, Language language);

// GIFT gives ~ = # { } : a meaning of their own, and \ escapes them.
std::string GiftEscaped(std::string_view text);

} // namespace exprtree
