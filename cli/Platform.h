#pragma once

#include <cstdio>
#include <string>
#include <vector>

// What the companion needs of the operating system, with a POSIX and a
// Windows side. Everything else is standard C++.
namespace exprtree::platform {

// Makes the standard streams pass bytes unchanged (no "\r\n" for "\n", no
// end of input at Ctrl-Z) and a console show UTF-8.
void PrepareStandardStreams();

bool IsTerminal(std::FILE* stream);

// Whether both streams lead to one file, as after "2>&1".
bool SameFile(std::FILE* a, std::FILE* b);

// The arguments after the program's name, in UTF-8.
std::vector<std::string> Arguments(int argc, char** argv);

} // namespace exprtree::platform
