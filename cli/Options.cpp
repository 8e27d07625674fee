#include "Options.h"

namespace exprtree {

Options ParseOptions(const std::vector<std::string>& arguments) {
    Options options;
    bool optionsEnded = false;
    for (const std::string& argument : arguments) {
        if (optionsEnded) {
            options.Texts.push_back(argument);
        } else if (argument == "--") {
            optionsEnded = true;
        } else if (argument == "--help") {
            options.Help = true;
        } else if (argument == "--version") {
            options.Version = true;
        } else if (argument == "--format=text") {
            options.OutputFormat = Format::Text;
        } else if (argument == "--format=json") {
            options.OutputFormat = Format::Json;
        } else if (argument == "--format=dot") {
            options.OutputFormat = Format::Dot;
        } else if (argument == "--format=steps") {
            options.OutputFormat = Format::Steps;
        } else {
            options.Texts.push_back(argument);
        }
    }
    return options;
}

} // namespace exprtree
