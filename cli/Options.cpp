/*
 * Turns the command-line arguments into an Options record, or into a record with one usage error.
 * A single pass separates texts from options and hands each option to TakeOption, which updates
 * the record or returns a message, an empty one meaning success. Combinations are checked only
 * after the pass, so options may come in any order.
 */
#include "Options.h"

#include "PracticeSets.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>
#include <utility>

namespace exprtree {
namespace {

// The order here is the order in which error messages list the names. Keep the count equal to the
// entries: a larger one would leave empty names at the end, which a bare --format= would match.
constexpr std::array<std::pair<std::string_view, Format>, 10> Formats = {{
    {"text", Format::Text},
    {"json", Format::Json},
    {"dot", Format::Dot},
    {"steps", Format::Steps},
    {"trace", Format::Trace},
    {"narration", Format::Narration},
    {"svg", Format::Svg},
    {"prefix", Format::Prefix},
    {"postfix", Format::Postfix},
    {"infix", Format::Infix},
}};

// The formats of a practice set alone, not listed with those of a text.
constexpr std::array<std::pair<std::string_view, PracticeFormat>, 2> PracticeOnlyFormats = {{
    {"gift", PracticeFormat::Gift},
    {"moodle", PracticeFormat::Moodle},
}};

// The equals sign belongs to the prefix, so --format alone falls through to its own message and
// --formats=x is an unknown option.
constexpr std::string_view FormatOption = "--format=";
constexpr std::string_view PracticeOption = "--practice=";
constexpr std::string_view LanguageOption = "--lang=";
constexpr std::string_view KnownLanguages = "ja, en";

bool IsLetter(char ch) {
    return (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z');
}

// A letter must follow the one or two dashes, because an expression may start with a sign: -1+2,
// --5 and a lone - are texts, while -h and --help are options.
bool IsOption(std::string_view argument) {
    const std::string_view name = argument.substr(0, 2) == "--"  ? argument.substr(2)
                                  : argument.substr(0, 1) == "-" ? argument.substr(1)
                                                                 : std::string_view();
    return !name.empty() && IsLetter(name.front());
}

constexpr std::string_view SetNumbers = "1 to 999999999";

// The set a decimal number names, 0 for none. A leading zero names none,
// as in the page's link.
std::uint32_t SetNumber(std::string_view digits) {
    if (digits.substr(0, 1) == "0") {
        return 0;
    }
    // Empty digits skip the loop and also give 0, the value for no set.
    std::uint32_t n = 0;
    for (const char ch : digits) {
        // The size test comes before the multiplication, so n cannot wrap round. With a limit of
        // 999999999, 99999999 may take one more digit, but 999999999 followed by another digit is
        // refused.
        if (ch < '0' || ch > '9' || n > MaxPracticeSet / 10) {
            return 0;
        }
        n = n * 10 + static_cast<std::uint32_t>(ch - '0');
    }
    return n <= MaxPracticeSet ? n : 0;
}

// Matches the whole name, case included. The result type comes from the table, so one template
// serves both format tables.
template <typename Formats>
auto FormatNamed(std::string_view value, const Formats& formats)
    -> std::optional<typename Formats::value_type::second_type> {
    for (const auto& [name, format] : formats) {
        if (value == name) {
            return format;
        }
    }
    return std::nullopt;
}

std::string KnownFormats() {
    std::string known;
    for (const auto& [name, format] : Formats) {
        known += (known.empty() ? "" : ", ") + std::string(name);
    }
    return known;
}

// Sets the option's effect, or says what is wrong with it.
std::string TakeOption(std::string_view argument, Options& options) {
    if (argument == "--help" || argument == "-h") {
        options.Help = true;
    } else if (argument == "--version") {
        options.Version = true;
    } else if (argument.substr(0, FormatOption.size()) == FormatOption) {
        const std::string_view value = argument.substr(FormatOption.size());
        options.FormatGiven = true;
        if (const std::optional<Format> format = FormatNamed(value, Formats)) {
            options.OutputFormat = *format;
            // The last format given wins: after --format=gift --format=json no practice format is
            // left over from the first.
            options.PracticeOutput.reset();
            return {};
        }
        if (const std::optional<PracticeFormat> format = FormatNamed(value, PracticeOnlyFormats)) {
            // OutputFormat keeps its earlier value, which does no harm because ParseOptions looks
            // at PracticeOutput first.
            options.PracticeOutput = *format;
            return {};
        }
        return "unknown format '" + std::string(value) + "' (known: " + KnownFormats() + ")";
    } else if (argument.substr(0, LanguageOption.size()) == LanguageOption) {
        const std::string_view value = argument.substr(LanguageOption.size());
        const std::optional<Language> language = LanguageNamed(value);
        if (!language) {
            return "unknown language '" + std::string(value) +
                   "' (known: " + std::string(KnownLanguages) + ")";
        }
        options.NarrationLanguage = *language;
        options.LanguageGiven = true;
    } else if (argument.substr(0, PracticeOption.size()) == PracticeOption) {
        const std::string_view value = argument.substr(PracticeOption.size());
        options.PracticeSet = SetNumber(value);
        // Zero also stands for no practice option at all, so it is refused here; later a nonzero
        // set means that one was asked for.
        if (options.PracticeSet == 0) {
            return "invalid set number '" + std::string(value) + "' (" + std::string(SetNumbers) +
                   ")";
        }
    } else if (argument == "--practice") {
        // A value is read only after an equals sign, never from the next argument, so --practice 5
        // ends here too.
        return "option '--practice' needs a set number: --practice=N (" + std::string(SetNumbers) +
               ")";
    } else if (argument == "--lang") {
        return "option '--lang' needs a language: --lang=LANG (" + std::string(KnownLanguages) +
               ")";
    } else if (argument == "--format") {
        return "option '--format' needs a format: --format=FORMAT (" + KnownFormats() + ")";
    } else {
        return "unknown option '" + std::string(argument) + "'";
    }
    return {};
}

} // namespace

Options ParseOptions(const std::vector<std::string>& arguments) {
    Options options;
    bool optionsEnded = false;
    for (const std::string& argument : arguments) {
        // After the first -- everything is a text, even a second -- or --help.
        if (optionsEnded) {
            options.Texts.push_back(argument);
        } else if (argument == "--") {
            optionsEnded = true;
        } else if (!IsOption(argument)) {
            // Once there is an error, later options are not read, so a --help after a mistake has
            // no effect, though texts are still collected.
            options.Texts.push_back(argument);
        } else if (options.UsageError.empty()) {
            // The first mistake is the one told.
            options.UsageError = TakeOption(argument, options);
        }
    }
    // Help and the version are given whatever else was asked for, as long
    // as every option was understood.
    if (!options.UsageError.empty() || options.Help || options.Version) {
        return options;
    }
    if (options.PracticeSet != 0) {
        // A set with no format, or with json, becomes practice JSON. FormatGiven tells a default
        // format from a typed one: --practice=5 passes, but --practice=5 --format=dot is an error.
        if (!options.PracticeOutput &&
            (!options.FormatGiven || options.OutputFormat == Format::Json)) {
            options.PracticeOutput = PracticeFormat::Json;
        }
        if (!options.PracticeOutput) {
            options.UsageError = PracticeFormats;
        } else if (!options.Texts.empty()) {
            options.UsageError = PracticeWithoutText;
        }
    } else if (options.PracticeOutput) {
        options.UsageError = PracticeOnly;
    } else if (options.OutputFormat == Format::Svg && options.Texts.size() > 1) {
        options.UsageError = OneSvgOnly;
    } else if (options.LanguageGiven && options.OutputFormat != Format::Narration) {
        // LanguageGiven is needed because a typed language may equal the default. This check is
        // not reached with a practice set, so --practice=5 --lang=en passes.
        options.UsageError = LanguageOfNarration;
    }
    return options;
}

} // namespace exprtree
