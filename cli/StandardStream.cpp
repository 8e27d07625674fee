#include "StandardStream.h"

#include <cerrno>
#include <cstring>

namespace exprtree {

IoError::IoError(const char* stream, const char* operation, int errorNumber)
    : std::runtime_error(std::string(stream) + ": " + operation +
                         " error: " + std::strerror(errorNumber)),
      Number(errorNumber) {}

void OutputStream::Fail() {
    // Some C libraries report a failed write through the stream's error
    // indicator alone.
    throw IoError(Name, "write", errno != 0 ? errno : EIO);
}

void OutputStream::Write(std::string_view bytes) {
    errno = 0;
    if (std::fwrite(bytes.data(), 1, bytes.size(), File) != bytes.size()) {
        Fail();
    }
}

void OutputStream::WriteLine(std::string_view line) {
    Write(line);
    errno = 0;
    if (std::fputc('\n', File) == EOF) {
        Fail();
    }
}

void OutputStream::Flush() {
    errno = 0;
    if (std::fflush(File) != 0) {
        Fail();
    }
}

void OutputStream::Close() {
    Flush();
    errno = 0;
    if (std::fclose(File) != 0) {
        Fail();
    }
}

} // namespace exprtree
