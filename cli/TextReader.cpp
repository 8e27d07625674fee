#include "TextReader.h"

#include "StandardStream.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace exprtree {
namespace {

constexpr std::size_t KeptBytes = 256;

} // namespace

bool TextReader::Fill() {
    if (Begin < End) {
        return true;
    }
    errno = 0;
    End = std::fread(Block, 1, sizeof Block, In);
    Begin = 0;
    if (End == 0 && std::ferror(In)) {
        throw IoError("standard input", "read", errno != 0 ? errno : EIO);
    }
    return End > 0;
}

bool TextReader::Next(std::string& text) {
    if (!Fill()) {
        return false;
    }
    // One byte beyond those kept tells whether a final "\r" belongs to the
    // line end or lies in the part that is cut off anyway.
    char kept[KeptBytes + 1];
    std::size_t length = 0;
    bool cut = false;
    bool endsInReturn = false;
    do {
        const char* begin = Block + Begin;
        const char* end = Block + End;
        const auto* newline = static_cast<const char*>(std::memchr(begin, '\n', end - begin));
        const char* stop = newline != nullptr ? newline : end;
        if (stop > begin) {
            const std::size_t size = stop - begin;
            const std::size_t taken = std::min(size, sizeof kept - length);
            std::memcpy(kept + length, begin, taken);
            length += taken;
            cut = cut || taken < size;
            endsInReturn = stop[-1] == '\r';
        }
        Begin = stop - Block;
        if (newline != nullptr) {
            ++Begin;
            break;
        }
    } while (Fill());
    if (endsInReturn && !cut) {
        --length;
    }
    text.assign(kept, std::min(length, KeptBytes));
    return true;
}

} // namespace exprtree
