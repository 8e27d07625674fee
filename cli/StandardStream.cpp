/*
 * Gathers output in a block and turns a failed write, flush or close into an IoError. Write
 * reaches the stream only when the block would overflow; no destructor flushes, so the last bytes
 * need Flush or Close.
 */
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

void OutputStream::WritePending() {
    // Cleared so that Fail cannot report an error left by an earlier call.
    errno = 0;
    if (std::fwrite(Pending.data(), 1, Pending.size(), File) != Pending.size()) {
        Fail();
    }
    Pending.clear();
}

void OutputStream::Write(std::string_view bytes) {
    // A piece larger than the block is still appended whole, so Pending can outgrow BlockSize.
    if (Pending.size() + bytes.size() > BlockSize) {
        WritePending();
    }
    Pending.append(bytes);
}

void OutputStream::WriteLine(std::string_view line) {
    Write(line);
    Pending.push_back('\n');
}

void OutputStream::Flush() {
    WritePending();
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
