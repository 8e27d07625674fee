#include "ReadText.h"

#include <algorithm>

namespace exprtree {
namespace {

constexpr std::size_t KeptBytes = 256;

} // namespace

bool ReadText(std::FILE* in, std::string& text) {
    int ch = getc_unlocked(in);
    if (ch == EOF) {
        return false;
    }
    // One byte beyond those kept tells whether a final "\r" belongs to the
    // line end or lies in the part that is cut off anyway.
    char kept[KeptBytes + 1];
    std::size_t length = 0;
    bool cut = false;
    bool endsInReturn = false;
    for (; ch != EOF && ch != '\n'; ch = getc_unlocked(in)) {
        if (length < sizeof kept) {
            kept[length++] = static_cast<char>(ch);
        } else {
            cut = true;
        }
        endsInReturn = ch == '\r';
    }
    if (endsInReturn && !cut) {
        --length;
    }
    text.assign(kept, std::min(length, KeptBytes));
    return true;
}

} // namespace exprtree
