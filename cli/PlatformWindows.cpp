#include "Platform.h"

#include <atomic>
#include <cerrno>
#include <fcntl.h>
#include <io.h>
#include <iterator>
#include <windows.h>

// After windows.h, whose types it uses.
#include <shellapi.h>

namespace exprtree::platform {
namespace {

HANDLE HandleOf(std::FILE* stream) {
    return reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(stream)));
}

bool IsConsole(HANDLE handle) {
    DWORD mode = 0;
    return GetConsoleMode(handle, &mode) != 0;
}

std::string ToUtf8(const wchar_t* text) {
    const int size = WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
    if (size <= 1) {
        return {};
    }
    std::string bytes(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text, -1, bytes.data(), size, nullptr, nullptr);
    bytes.pop_back();
    return bytes;
}

// The console's own output code page, 0 while it has not been changed.
// Atomic, since the console's control handler runs on a thread of its own.
std::atomic<UINT> SavedOutputCodePage{0};

// Ctrl+C, Ctrl+Break or a closed console end the program without running
// destructors, so the console gets its code page back here; the default
// handler then ends the program as before.
BOOL WINAPI RestoreCodePageOnInterrupt(DWORD) {
    const UINT saved = SavedOutputCodePage.load();
    if (saved != 0) {
        SetConsoleOutputCP(saved);
    }
    return FALSE;
}

// The first half of a character that a console read split, held for the
// next read.
wchar_t HeldHighSurrogate = 0;

// A console hands out what is typed in UTF-16 whatever its input code page,
// which ReadFile would convert to that code page and lose the rest.
long ReadConsoleUtf8(HANDLE console, char* buffer, std::size_t size) {
    // Three bytes of UTF-8 at most for each unit of UTF-16.
    wchar_t units[4096];
    const DWORD room =
        static_cast<DWORD>(size / 3 < std::size(units) ? size / 3 : std::size(units));
    DWORD count = 0;
    if (HeldHighSurrogate != 0) {
        units[count++] = HeldHighSurrogate;
        HeldHighSurrogate = 0;
    }
    DWORD read = 0;
    if (!ReadConsoleW(console, units + count, room - count, &read, nullptr)) {
        errno = EIO;
        return -1;
    }
    count += read;
    if (count > 0 && units[0] == 0x1A) {
        return 0;
    }
    if (count > 1 && IS_HIGH_SURROGATE(units[count - 1])) {
        HeldHighSurrogate = units[--count];
    }
    return WideCharToMultiByte(CP_UTF8, 0, units, static_cast<int>(count), buffer,
                               static_cast<int>(size), nullptr, nullptr);
}

} // namespace

// Text mode would turn "\n" into "\r\n" and end the input at 0x1A; the
// console shows the output's UTF-8 only in code page 65001.
StandardStreams::StandardStreams() {
    for (std::FILE* stream : {stdin, stdout, stderr}) {
        _setmode(_fileno(stream), _O_BINARY);
    }
    if (IsTerminal(stdout) || IsTerminal(stderr)) {
        SavedOutputCodePage = GetConsoleOutputCP();
        SetConsoleCtrlHandler(RestoreCodePageOnInterrupt, TRUE);
        SetConsoleOutputCP(CP_UTF8);
    }
}

StandardStreams::~StandardStreams() {
    if (SavedOutputCodePage != 0) {
        SetConsoleCtrlHandler(RestoreCodePageOnInterrupt, FALSE);
        SetConsoleOutputCP(SavedOutputCodePage);
    }
}

long ReadSome(std::FILE* stream, char* buffer, std::size_t size) {
    const HANDLE handle = HandleOf(stream);
    if (IsConsole(handle)) {
        return ReadConsoleUtf8(handle, buffer, size);
    }
    DWORD read = 0;
    if (!ReadFile(handle, buffer, static_cast<DWORD>(size), &read, nullptr)) {
        // The writing end of a pipe was closed: the end of the input.
        if (GetLastError() == ERROR_BROKEN_PIPE) {
            return 0;
        }
        errno = EIO;
        return -1;
    }
    return static_cast<long>(read);
}

// _isatty also holds for NUL and other character devices; only a console
// has a console mode.
bool IsTerminal(std::FILE* stream) {
    return IsConsole(HandleOf(stream));
}

bool SameFile(std::FILE* a, std::FILE* b) {
    BY_HANDLE_FILE_INFORMATION first{};
    BY_HANDLE_FILE_INFORMATION second{};
    return GetFileInformationByHandle(HandleOf(a), &first) &&
           GetFileInformationByHandle(HandleOf(b), &second) &&
           first.dwVolumeSerialNumber == second.dwVolumeSerialNumber &&
           first.nFileIndexHigh == second.nFileIndexHigh &&
           first.nFileIndexLow == second.nFileIndexLow;
}

// argv holds the arguments in the ANSI code page, where characters outside
// it arrive as best-fit look-alikes ("１" as "1"); the wide command line
// holds them as typed.
std::vector<std::string> Arguments(int, char**) {
    int count = 0;
    wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &count);
    std::vector<std::string> arguments;
    for (int i = 1; i < count; ++i) {
        arguments.push_back(ToUtf8(wide[i]));
    }
    LocalFree(wide);
    return arguments;
}

} // namespace exprtree::platform
