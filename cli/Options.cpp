#include "Options.h"

#include <array>
#include <optional>
#include <string_view>
#include <utility>

namespace exprtree {
namespace {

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

constexpr std::string_view FormatOption = "--format=";
constexpr std::string_view LanguageOption = "--lang=";
constexpr std::string_view KnownLanguages = "ja, en";

bool IsLetter(char ch) {
    return (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z');
}

bool IsOption(std::string_view argument) {
    const std::string_view name = argument.substr(0, 2) == "--"  ? argument.substr(2)
                                  : argument.substr(0, 1) == "-" ? argument.substr(1)
                                                                 : std::string_view();
    return !name.empty() && IsLetter(name.front());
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
        for (const auto& [name, format] : Formats) {
            if (value == name) {
                options.OutputFormat = format;
                return {};
            }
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
        if (optionsEnded) {
            options.Texts.push_back(argument);
        } else if (argument == "--") {
            optionsEnded = true;
        } else if (!IsOption(argument)) {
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
    if (options.OutputFormat == Format::Svg && options.Texts.size() > 1) {
        options.UsageError = OneSvgOnly;
    } else if (options.LanguageGiven && options.OutputFormat != Format::Narration) {
        options.UsageError = LanguageOfNarration;
    }
    return options;
}

} // namespace exprtree
