/*
 * Converts one text after another and writes each result in the chosen format, remembering
 * failures for the exit status. Every run reuses the same table, span and step storage, so the
 * output for a text has to be written before the next run. A failure flag, once set, stays set,
 * which makes the status cover all the texts run so far.
 */
#include "Companion.h"

#include "Convert.h"
#include "DotGraph.h"
#include "JsonRecord.h"
#include "Narration.h"
#include "NarrationLines.h"
#include "Notation.h"
#include "ResultViews.h"
#include "StepTrace.h"
#include "TreeLayout.h"
#include "TreeSvg.h"

namespace exprtree {

void Companion::WriteMessage(std::string_view message) {
    // Pending output goes first, so that where both streams end in one place the message lands
    // after the earlier texts' output.
    if (Flushes.EachText) {
        Out.Flush();
    }
    Err.WriteLine(message);
    if (Flushes.EachText || Flushes.EachMessage) {
        Err.Flush();
    }
}

void Companion::Run(std::string_view text, bool cut) {
    // Only a record carries the spans, and only the formats of the steps
    // record them.
    const bool records = WritesRecords(OutputFormat);
    const ConvertResult result = Convert(Table, text, records ? &Spans : nullptr,
                                         ShowsSteps(OutputFormat) ? &Steps : nullptr);
    SawInvalidChar = SawInvalidChar || result.Ended == Outcome::Invalid;
    SawRunTimeError = SawRunTimeError || result.Ended == Outcome::Halted;

    // A record carries the messages; the other formats report them on
    // standard error before the views, as the window does.
    if (!records && result.Ended != Outcome::Accepted) {
        WriteMessage(StatusText(result));
    }

    const LineSink toOut = [this](std::string_view line) { Out.WriteLine(line); };
    switch (OutputFormat) {
    case Format::Text:
        // Both sinks are standard output here, so the views share one stream, and an empty line
        // closes every text.
        WriteViews(Table, result, toOut, toOut);
        toOut("");
        break;
    case Format::Json:
        toOut(JsonRecord(text, cut, Table, result, &Spans));
        break;
    case Format::Steps:
        toOut(JsonRecord(text, cut, Table, result, &Spans, &Steps));
        break;
    case Format::Dot:
        DotGraph(TableShown(Table, result), toOut);
        break;
    case Format::Svg:
        TreeSvg(text, LayOut(TableShown(Table, result)), toOut);
        break;
    case Format::Prefix:
        toOut(NotationLine(TableShown(Table, result), Notation::Prefix));
        break;
    case Format::Postfix:
        toOut(NotationLine(TableShown(Table, result), Notation::Postfix));
        break;
    case Format::Infix:
        toOut(NotationLine(TableShown(Table, result), Notation::Infix));
        break;
    case Format::Trace:
    case Format::Narration:
        // The empty line goes between texts, not after each: two texts get one separator.
        if (!FirstText) {
            toOut("");
        }
        // Both branches read Steps, so ShowsSteps has to hold for these formats; otherwise Convert
        // gets a null pointer instead of the list.
        if (OutputFormat == Format::Trace) {
            StepTrace(text, Steps, toOut);
        } else {
            NarrationLines(text, Narrate(text, Steps, result, Table, Speaking), toOut);
        }
        break;
    }
    FirstText = false;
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
