#include "Companion.h"

#include "Convert.h"
#include "DotGraph.h"
#include "DrawTree.h"
#include "JsonRecord.h"
#include "ListNodes.h"

namespace exprtree {

void Companion::WriteMessage(std::string_view message) {
    if (Flushes.EachText) {
        Out.Flush();
    }
    Err.WriteLine(message);
    if (Flushes.EachText || Flushes.EachMessage) {
        Err.Flush();
    }
}

void Companion::Run(std::string_view text, bool cut) {
    // A record carries the messages; the other formats report them on
    // standard error at once, as the window does.
    const bool records = WritesRecords(OutputFormat);
    const MessageService showMessage = [this, records](std::string_view message) {
        if (!records) {
            WriteMessage(message);
        }
    };
    // Only a record carries the spans, and only the steps format the steps.
    const ConvertResult result = Convert(Table, text, showMessage, records ? &Spans : nullptr,
                                         OutputFormat == Format::Steps ? &Steps : nullptr);
    const bool failed = result.Error != RunTimeError::None;
    SawInvalidChar = SawInvalidChar || Table.ErrorFlag;
    SawRunTimeError = SawRunTimeError || failed;

    if (failed) {
        showMessage(ErrorBoxText(MessageOf(result.Error)));
    }

    const LineSink toOut = [this](std::string_view line) { Out.WriteLine(line); };
    switch (OutputFormat) {
    case Format::Text:
        if (!failed) {
            ListNodes(Table, toOut);
            DrawTree(Table, toOut);
        }
        toOut("");
        break;
    case Format::Json:
        toOut(JsonRecord(text, cut, Table, result, &Spans));
        break;
    case Format::Steps:
        toOut(JsonRecord(text, cut, Table, result, &Spans, &Steps));
        break;
    case Format::Dot:
        static const NodeTable Empty;
        DotGraph(failed ? Empty : Table, toOut);
        break;
    }
    if (Flushes.EachText) {
        Out.Flush();
    }
}

int Companion::ExitStatus() const {
    if (SawRunTimeError) {
        return 2;
    }
    return SawInvalidChar ? 1 : 0;
}

} // namespace exprtree
