#pragma once

#include "Narration.h"
#include "PracticeSets.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace exprtree {

// What is said of a practice question in each language: the page's
// sentences, and the files for a course's quiz, which say the same.

// How a question is answered: on the page with a character of the text,
// in a course's quiz with one of the choices listed.
enum class PracticeAnswering { ByCharacter, ByChoice };

// The sentence that asks the question.
std::string PracticeAsked(const PracticeQuestion& question, Language language,
                          PracticeAnswering answering);

// Why the right answer is right, as the core's record says.
std::string PracticeWhy(const PracticeQuestion& question, Language language);

// A token of the text by its positions, a number whole or one character:
// "3〜4文字目の数 12", "the "*" at character 4".
std::string PracticeTokenSaid(std::string_view text, const std::vector<unsigned>& positions,
                              Language language);

// One character of the text as a choice, the end of it too: "* (4文字目)".
std::string PracticeCharacterSaid(std::string_view text, unsigned at, Language language);

// A choice of a question answered by one: a procedure with its name, or a
// character.
std::string PracticeChoiceSaid(const PracticeQuestion& question, std::string_view choice,
                               Language language);

// "練習問題 7", "Practice set 7"; "問 1 / 10", "Question 1 of 10".
std::string PracticeSetTitle(std::uint32_t n, Language language);
std::string PracticeNumbered(std::size_t number, Language language);

} // namespace exprtree
