/*
 * Hands the lines to appendLine in reading order, building those after the first in one string
 * that is refilled for each line.
 */
#include "NarrationLines.h"

#include "ShownText.h"

#include <string>

namespace exprtree {

void NarrationLines(std::string_view text, const Narration& told, const LineSink& appendLine) {
    appendLine(ShownLine(text));
    const std::size_t count = told.Sentences.size();
    // The last number sets the column: with 29 sentences width is 2, so step 1 gets one blank in
    // front and the indent is three.
    const std::size_t width = std::to_string(count).size();
    const std::string indent(width + 1, ' ');
    std::string line;
    const auto besides = [&](const std::string& said) {
        line = indent;
        line += said;
        appendLine(line);
    };
    for (std::size_t k = 1; k <= count; ++k) {
        const std::string number = std::to_string(k);
        line.assign(width - number.size(), ' ');
        line += number;
        line += ' ';
        line += told.Sentences[k - 1];
        appendLine(line);
        if (k == told.MessageStep) {
            for (const std::string& said : told.Explanation) {
                besides(said);
            }
        }
        // Tested inside the loop, so without sentences no ending is written.
        if (k == count) {
            besides(told.Ending);
        }
    }
}

} // namespace exprtree
