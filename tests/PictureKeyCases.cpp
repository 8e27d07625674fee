/*
 * Turns the tab-separated rows of picture-keys.txt into PictureKeyCase values, skipping empty
 * lines and those starting with #, and throws at the first row without five fields or with an
 * unknown key.
 */
#include "PictureKeyCases.h"

#include "ConversionSupport.h"

#include <map>
#include <sstream>
#include <stdexcept>

namespace exprtree::test {
namespace {

// A dash stands for none, -1.
int NumberOrNone(const std::string& field) {
    return field == "-" ? -1 : std::stoi(field);
}

} // namespace

std::vector<PictureKeyCase> PictureKeyCases() {
    static const std::map<std::string, PictureKey> Keys = {
        {"Left", PictureKey::Left}, {"Right", PictureKey::Right}, {"Up", PictureKey::Up},
        {"Down", PictureKey::Down}, {"Home", PictureKey::Home},   {"End", PictureKey::End}};
    std::vector<PictureKeyCase> cases;
    // Counts skipped lines too, so that a case's name and the error message give the row's place
    // in the file.
    int number = 0;
    for (const std::string& line : ReadFixture("picture-keys.txt")) {
        ++number;
        if (line.empty() || line.front() == '#') {
            continue;
        }
        std::vector<std::string> fields;
        std::istringstream columns(line);
        for (std::string field; std::getline(columns, field, '\t');) {
            fields.push_back(field);
        }
        // Checked first, so that the indexing and Keys.at below cannot fail.
        if (fields.size() != 5 || !Keys.contains(fields[3])) {
            throw std::runtime_error("picture-keys.txt:" + std::to_string(number) + ": bad row");
        }
        cases.push_back({"Row" + std::to_string(number) + fields[3], fields[0],
                         NumberOrNone(fields[1]), NumberOrNone(fields[2]), fields[3],
                         Keys.at(fields[3]), std::stoi(fields[4])});
    }
    return cases;
}

} // namespace exprtree::test
