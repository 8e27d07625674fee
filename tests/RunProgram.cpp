#include "RunProgram.h"

#include <cstdlib>
#include <fstream>
#include <iostream>
#include <iterator>
#include <random>
#include <stdexcept>
#include <system_error>
#ifndef _WIN32
#include <sys/wait.h>
#endif

namespace exprtree::test {
std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), {}};
}

std::filesystem::path MakeTemporaryFolder() {
    std::random_device random;
    for (int attempt = 0; attempt < 100; ++attempt) {
        const auto folder =
            std::filesystem::temp_directory_path() / ("exprtree-test-" + std::to_string(random()));
        if (std::filesystem::create_directory(folder)) {
            return folder;
        }
    }
    throw std::runtime_error("cannot make a temporary folder");
}

#ifdef _WIN32
// cmd.exe takes everything between double quotes literally but for "%";
// the texts of the tests hold neither quotes nor percent signs.
std::string Quoted(const std::string& argument) {
    return '"' + argument + '"';
}

int ExitStatusOf(int systemResult) {
    return systemResult;
}

// cmd.exe's status when it could not start the program. Under wine a start
// now and then fails so, once in some thousands of runs, and the same
// command run again starts; no program the tests run ends with this status,
// so a program that cannot start at all still fails its test.
constexpr int CouldNotStart = 9009;
constexpr int StartAttempts = 3;

static int RunCommand(const std::string& command) {
    int status = ExitStatusOf(std::system(command.c_str()));
    for (int attempt = 1; status == CouldNotStart && attempt < StartAttempts; ++attempt) {
        std::cerr << "cmd.exe could not start " << command << "; trying again\n";
        status = ExitStatusOf(std::system(command.c_str()));
    }
    return status;
}

// Windows can hold a file of a program that has just ended a moment
// longer; a folder left in the temporary folder then is no failure of the
// program's.
static void RemoveRunFolder(const std::filesystem::path& folder) {
    std::error_code leftBehind;
    std::filesystem::remove_all(folder, leftBehind);
}
#else
std::string Quoted(const std::string& argument) {
    std::string quoted = "'";
    for (const char ch : argument) {
        quoted += ch == '\'' ? std::string("'\\''") : std::string(1, ch);
    }
    return quoted + "'";
}

int ExitStatusOf(int systemResult) {
    return WIFEXITED(systemResult) ? WEXITSTATUS(systemResult) : -1;
}

static int RunCommand(const std::string& command) {
    return ExitStatusOf(std::system(command.c_str()));
}

static void RemoveRunFolder(const std::filesystem::path& folder) {
    std::filesystem::remove_all(folder);
}
#endif

ProgramRun RunProgram(const std::filesystem::path& program, const std::vector<std::string>& args,
                      const Streams& streams) {
    const std::filesystem::path folder = MakeTemporaryFolder();
    const auto pick = [&](const std::filesystem::path& given, const char* name) {
        return given.empty() ? folder / name : given;
    };
    const std::filesystem::path in = pick(streams.inputPath, "in");
    const std::filesystem::path out = pick(streams.outputPath, "out");
    const std::filesystem::path err = pick(streams.errorPath, "err");
    if (streams.inputPath.empty()) {
        std::ofstream(in, std::ios::binary) << streams.input;
    }

    std::string command = Quoted(program.string());
    for (const std::string& arg : args) {
        command += ' ' + Quoted(arg);
    }
    command += " <" + Quoted(in.string()) + " >" + Quoted(out.string());
    command += streams.sharedOutput ? std::string(" 2>&1") : " 2>" + Quoted(err.string());
#ifdef _WIN32
    // cmd.exe drops the first and the last quote of a command that starts
    // with one; a pair around the whole keeps those of the program's path.
    command = '"' + command + '"';
#endif
    const int status = RunCommand(command);

    ProgramRun run{streams.outputPath.empty() ? ReadFile(out) : "",
                   streams.errorPath.empty() && !streams.sharedOutput ? ReadFile(err) : "", status};
    RemoveRunFolder(folder);
    return run;
}

} // namespace exprtree::test
