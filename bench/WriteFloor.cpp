// The floor for the companion with only standard error at a terminal: the
// same bytes it writes, the views to standard output in 64 KiB blocks and
// each message line to standard error in a write of its own, spread
// evenly among the blocks.
//
//     write-floor OUTPUT_FILE MESSAGES_FILE

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <string>
#include <string_view>
#include <unistd.h>
#include <vector>

namespace {

std::string ReadAll(const char* path) {
    std::ifstream file(path, std::ios::binary | std::ios::ate);
    std::string bytes(static_cast<std::size_t>(file.tellg()), '\0');
    file.seekg(0);
    file.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return bytes;
}

bool WriteAll(int fd, const char* bytes, std::size_t size) {
    while (size > 0) {
        const ssize_t written = write(fd, bytes, size);
        if (written < 0) {
            return false;
        }
        bytes += written;
        size -= static_cast<std::size_t>(written);
    }
    return true;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fputs("usage: write-floor OUTPUT_FILE MESSAGES_FILE\n", stderr);
        return 2;
    }
    const std::string output = ReadAll(argv[1]);
    const std::string messages = ReadAll(argv[2]);
    std::vector<std::string_view> lines;
    for (std::size_t begin = 0; begin < messages.size();) {
        const std::size_t end = messages.find('\n', begin);
        const std::size_t stop = end == std::string::npos ? messages.size() : end + 1;
        lines.emplace_back(messages.data() + begin, stop - begin);
        begin = stop;
    }
    constexpr std::size_t Block = 1 << 16;
    const std::size_t blocks = std::max<std::size_t>(1, (output.size() + Block - 1) / Block);
    std::size_t line = 0;
    for (std::size_t block = 0; block < blocks; ++block) {
        const std::size_t begin = block * Block;
        const std::size_t size = std::min(Block, output.size() - begin);
        if (!WriteAll(STDOUT_FILENO, output.data() + begin, size)) {
            return 3;
        }
        for (const std::size_t due = lines.size() * (block + 1) / blocks; line < due; ++line) {
            if (!WriteAll(STDERR_FILENO, lines[line].data(), lines[line].size())) {
                return 3;
            }
        }
    }
    return 0;
}
