#include "Companion.h"
#include "Convert.h"
#include "JsonRecord.h"
#include "Options.h"
#include "Platform.h"
#include "PracticeFiles.h"
#include "ShownText.h"
#include "StandardStream.h"
#include "TextReader.h"

#include <cerrno>
#include <cstdio>
#include <memory>
#include <new>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

namespace {

// A read or write failed, or memory ran out.
constexpr int CannotGoOnStatus = 3;

// A usage error: an unknown option or format. Nothing is converted.
constexpr int UsageErrorStatus = 2;

constexpr std::string_view Usage =
    "usage: exprtree-cli [OPTION ...] [--] [TEXT ...]\n"
    "\n"
    "Parses each arithmetic expression TEXT into its node table and prints the\n"
    "node listing, then the tree diagram, then an empty line. Without TEXT,\n"
    "every line of standard input is one expression.\n"
    "\n"
    "Options:\n"
    "  --format=text   the node listing and the tree diagram (the default)\n"
    "  --format=json   one JSON object per text (JSON Lines)\n"
    "  --format=dot    one Graphviz digraph per text, drawn top-down\n"
    "  --format=steps  the JSON object with the parser's steps (JSON Lines)\n"
    "  --format=trace  the parser's steps to read: the text, then one numbered\n"
    "                  line per step, indented by the procedures active\n"
    "  --format=narration  the parser's steps in sentences, as the page's stepper\n"
    "                  says them: the text, then one numbered sentence per step,\n"
    "                  the explanation at an invalid character and the end\n"
    "  --lang=LANG     the language of --format=narration and of --practice: ja\n"
    "                  (the default) or en\n"
    "  --format=svg    the tree drawn top-down as one SVG document, for one TEXT\n"
    "                  only, or the one line of standard input that is not empty\n"
    "  --format=prefix the tree on one line, each operator before its operands,\n"
    "                  a sign written neg or pos\n"
    "  --format=postfix\n"
    "                  the tree on one line, each operator after its operands\n"
    "  --format=infix  the tree on one line, every operation in parentheses\n"
    "  --practice=N    practice set N (1 to 999999999), the page's set #p=N, for\n"
    "                  a course's quiz: ten multiple-choice questions with the\n"
    "                  page's explanations as their feedback, in --format=json\n"
    "                  (one JSON object per question, the default), --format=gift\n"
    "                  (Moodle's GIFT text) or --format=moodle (Moodle XML); in\n"
    "                  English with --lang=en. No TEXT is converted.\n"
    "  -h, --help      print this help and exit\n"
    "  --version       print the version and exit\n"
    "  --              every argument after it is a TEXT\n"
    "\n"
    "An argument that starts with \"--\" or \"-\" followed by a letter is an\n"
    "option, and must be written in full: an unknown option or format is an\n"
    "error, and nothing is converted. Every other argument is a TEXT, also one\n"
    "that starts with a sign, such as -1+2, --1 or -(1).\n"
    "\n"
    "Invalid characters and run-time errors are reported on standard error\n"
    "(in the JSON objects with --format=json and --format=steps).\n"
    "\n"
    "For example, exprtree-cli --format=trace 1+ prints\n"
    "  1+\n"
    "   1 scan 1 \"1\"\n"
    "   2 enter expression at 1\n"
    "   3   enter term at 1\n"
    "  ...\n"
    "  24           message at 3 \"3文字目が不適当です\": expected blank ( + - 0-9\n"
    "and exprtree-cli --format=narration --lang=en 1+ prints\n"
    "  1+\n"
    "   1 Look at 1, character 1\n"
    "   2 Start reading the expression\n"
    "  ...\n"
    "  24 Character 3 does not fit the grammar\n"
    "     the end of the expression\n"
    "     The procedure primary was looking at it\n"
    "     What could stand here: a blank ( + - 0 1 2 3 4 5 6 7 8 9\n"
    "\n"
    "The notations --format=prefix, --format=postfix and --format=infix write\n"
    "for 1+2*3, -2^2, 1-2-3 and 1+, where ? is the operand missing (after a\n"
    "run-time error the line is empty):\n"
    "  + 1 * 2 3     1 2 3 * +     (1+(2*3))\n"
    "  neg ^ 2 2     2 2 ^ neg     (-(2^2))\n"
    "  - - 1 2 3     1 2 - 3 -     ((1-2)-3)\n"
    "  + 1 ?         1 ? +         (1+?)\n"
    "\n"
    "A JSON record carries at most the first 1 MiB of a text, cut where a\n"
    "character ends, and then says \"truncated\": true; the SVG title and the\n"
    "first line of --format=trace and --format=narration show at most its first\n"
    "256 bytes, cut where a character ends, and then end in \"…\".\n"
    "\n"
    "Exit status: 3 when a read or write failed or memory ran out, else 2 after\n"
    "a run-time error or for an unknown option or format, else 1 after an\n"
    "invalid character, else 0.\n";

// A mistake in what the companion was asked, found before anything is
// written.
class UsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

int ReportUsageError(const char* error) {
    std::fprintf(stderr, "exprtree-cli: %s\nTry 'exprtree-cli --help' for more information.\n",
                 error);
    return UsageErrorStatus;
}

constexpr std::string_view Version = "exprtree-cli " EXPRTREE_VERSION "\n";

int ConvertAll(const exprtree::Options& options, exprtree::OutputStream& out,
               exprtree::OutputStream& err) {
    namespace platform = exprtree::platform;
    // Output goes out in large blocks unless someone watches at a terminal
    // or both streams end in one file, where each message must still stand
    // between the views of its own text. Messages alone at a terminal leave
    // one by one, while the views still go to their file in blocks. The
    // streams gather their blocks themselves, and the companion flushes
    // them where order matters: line buffering is full buffering in some C
    // libraries.
    exprtree::Flushing flushing;
    flushing.EachText = platform::SameFile(stdout, stderr) || platform::IsTerminal(stdout);
    flushing.EachMessage = platform::IsTerminal(stderr);
    std::setvbuf(stdout, nullptr, _IONBF, 0);
    std::setvbuf(stderr, nullptr, _IONBF, 0);

    exprtree::Companion companion(out, err, options.OutputFormat, flushing,
                                  options.NarrationLanguage);
    if (!options.Texts.empty()) {
        for (const std::string& text : options.Texts) {
            companion.Run(text);
        }
    } else {
        // A record carries the line as given, up to a bound; the views
        // need only the bytes that can decide the conversion. Both keep the
        // few bytes more that end a character begun within them, so that a
        // line is shown back as the same text given as an argument is.
        const std::size_t kept = exprtree::BytesToShow(exprtree::WritesRecords(options.OutputFormat)
                                                           ? exprtree::RecordTextBytes
                                                           : exprtree::DecisiveTextBytes);
        const auto reader = std::make_unique<exprtree::TextReader>(stdin, kept);
        exprtree::TextLine line;
        if (options.OutputFormat == exprtree::Format::Svg) {
            // One stream holds one document, of its one line that is not
            // empty: the empty lines an editor leaves around it are no
            // text, and a second text converts nothing.
            bool any = false;
            exprtree::TextLine more;
            while (reader->Next(more)) {
                if (more.Text.empty()) {
                    continue;
                }
                if (any) {
                    throw UsageError(exprtree::OneSvgOnly);
                }
                std::swap(line, more);
                any = true;
            }
            if (!any) {
                throw UsageError(exprtree::NoSvgText);
            }
            companion.Run(line.Text, line.Cut);
        } else {
            while (reader->Next(line)) {
                companion.Run(line.Text, line.Cut);
            }
        }
    }
    return companion.ExitStatus();
}

void FlushQuietly(exprtree::OutputStream& stream) {
    try {
        stream.Flush();
    } catch (const exprtree::IoError&) {
    }
}

} // namespace

int main(int argc, char** argv) {
    const exprtree::platform::StandardStreams streams;
    const exprtree::Options options =
        exprtree::ParseOptions(exprtree::platform::Arguments(argc, argv));
    exprtree::OutputStream out(stdout, "standard output");
    exprtree::OutputStream err(stderr, "standard error");
    if (!options.UsageError.empty()) {
        return ReportUsageError(options.UsageError.c_str());
    }
    try {
        int status = 0;
        if (options.Help) {
            out.Write(Usage);
        } else if (options.Version) {
            out.Write(Version);
        } else if (options.PracticeSet != 0) {
            out.Write(exprtree::PracticeFile(options.PracticeSet, *options.PracticeOutput,
                                             options.NarrationLanguage));
        } else {
            status = ConvertAll(options, out, err);
        }
        out.Close();
        // Standard error stays open, so that a failure of its own last
        // write can still be reported on it, if anywhere.
        err.Flush();
        return status;
    } catch (const UsageError& error) {
        return ReportUsageError(error.what());
    } catch (const exprtree::IoError& error) {
        // The messages of the texts before the failure go first.
        FlushQuietly(err);
        // A reader that has gone away wants no more output and no complaint.
        if (error.ErrorNumber() != EPIPE) {
            std::fprintf(stderr, "exprtree-cli: %s\n", error.what());
        }
        return CannotGoOnStatus;
    } catch (const std::bad_alloc&) {
        // What the texts before it made still goes out.
        FlushQuietly(out);
        FlushQuietly(err);
        std::fputs("exprtree-cli: out of memory\n", stderr);
        return CannotGoOnStatus;
    }
}
