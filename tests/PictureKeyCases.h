#pragma once

#include "PictureKeys.h"

#include <string>
#include <vector>

namespace exprtree::test {

// One row of fixtures/picture-keys.txt, where the picture's keys go, which
// the core's, the page's and the window's tests all read.
struct PictureKeyCase {
    // "Row12Right": the fixture's line and the key, for the test's name.
    std::string name;
    std::string text;
    // The steps shown, or -1 for the finished conversion.
    int step = -1;
    // The views' line chosen, or -1 for none.
    int line = -1;
    std::string keyName;
    PictureKey key = PictureKey::Left;
    // The node chosen after the key, 0 for none.
    int to = 0;
};

std::vector<PictureKeyCase> PictureKeyCases();

} // namespace exprtree::test
