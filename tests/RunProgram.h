#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace exprtree::test {

struct ProgramRun {
    std::string out;
    std::string err;
    int status;
};

// Where a run's standard streams lead. By default standard input is read
// from a file holding input, and both outputs are caught in files of their
// own; a path given here takes the place of such a file.
struct Streams {
    std::string input;
    std::filesystem::path inputPath;
    std::filesystem::path outputPath;
    std::filesystem::path errorPath;
    // Standard error into the same file as standard output, as "2>&1".
    bool sharedOutput = false;
};

// Runs program with args through the system's command processor, in a
// fresh temporary folder that is removed afterwards.
ProgramRun RunProgram(const std::filesystem::path& program, const std::vector<std::string>& args,
                      const Streams& streams = {});

// A new, empty folder under the system's temporary folder.
std::filesystem::path MakeTemporaryFolder();

std::string ReadFile(const std::filesystem::path& path);

// The quoted argument for the system's command processor.
std::string Quoted(const std::string& argument);

// The exit status of a std::system call.
int ExitStatusOf(int systemResult);

} // namespace exprtree::test
