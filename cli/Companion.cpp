#include "Companion.h"

#include "Convert.h"
#include "DrawTree.h"
#include "ListNodes.h"
#include "RunTimeError.h"

namespace exprtree {

void Companion::WriteLine(std::FILE* stream, std::string_view line) {
    std::fwrite(line.data(), 1, line.size(), stream);
    std::fputc('\n', stream);
}

void Companion::WriteMessage(std::string_view message) {
    if (FlushBeforeMessages) {
        std::fflush(Out);
    }
    WriteLine(Err, message);
}

void Companion::Run(std::string_view text) {
    const LineSink toOut = [this](std::string_view line) { WriteLine(Out, line); };
    try {
        Convert(Table, text, [this](std::string_view message) { WriteMessage(message); });
        SawInvalidChar = SawInvalidChar || Table.ErrorFlag;
        ListNodes(Table, toOut);
        DrawTree(Table, toOut);
    } catch (const RunTimeError& error) {
        SawRunTimeError = true;
        WriteMessage(ErrorBoxText(error.what()));
    }
    toOut("");
}

int Companion::ExitStatus() const {
    if (SawRunTimeError) {
        return 2;
    }
    return SawInvalidChar ? 1 : 0;
}

} // namespace exprtree
