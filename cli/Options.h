#pragma once

#include "Narration.h"
#include "PracticeFiles.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace exprtree {

enum class Format { Text, Json, Dot, Steps, Trace, Narration, Svg, Prefix, Postfix, Infix };

// Whether the format writes records that carry the messages and the text,
// rather than views and messages on standard error.
inline bool WritesRecords(Format format) {
    return format == Format::Json || format == Format::Steps;
}

// Whether the format shows the parser's steps.
inline bool ShowsSteps(Format format) {
    return format == Format::Steps || format == Format::Trace || format == Format::Narration;
}

struct Options {
    bool Help = false;
    bool Version = false;
    Format OutputFormat = Format::Text;
    bool FormatGiven = false;
    // The language of --format=narration and of a practice set; only they
    // speak one.
    Language NarrationLanguage = Language::Japanese;
    bool LanguageGiven = false;
    // The practice set to write instead of converting, 0 for none, and the
    // format it is written in: --format=gift and --format=moodle are a
    // practice set's alone.
    std::uint32_t PracticeSet = 0;
    std::optional<PracticeFormat> PracticeOutput;
    // The expression texts; none means that standard input is read.
    std::vector<std::string> Texts;
    // What is wrong with the arguments, or empty: then nothing is converted.
    std::string UsageError;
};

// One stream holds one SVG document, of one text.
inline constexpr const char* OneSvgOnly = "--format=svg draws one TEXT, not more";
inline constexpr const char* NoSvgText = "no text: --format=svg draws one TEXT";
inline constexpr const char* LanguageOfNarration = "option '--lang' is for --format=narration only";
// A practice set is written for a course's quiz, in one of its formats.
inline constexpr const char* PracticeFormats =
    "--practice writes --format=json, --format=gift or --format=moodle";
inline constexpr const char* PracticeOnly =
    "--format=gift and --format=moodle are for --practice only";
inline constexpr const char* PracticeWithoutText = "--practice writes a set and converts no TEXT";

// Up to "--", an argument that starts with "--" or "-" followed by a
// letter is an option, written in full; no such text could convert, since
// it is always invalid at its second or third character. Every other
// argument is a text, also one that starts with a sign: "-1+2", "--1",
// "-(1)".
Options ParseOptions(const std::vector<std::string>& arguments);

} // namespace exprtree
