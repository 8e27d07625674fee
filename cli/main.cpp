#include "Companion.h"
#include "Convert.h"
#include "Options.h"
#include "Platform.h"
#include "StandardStream.h"
#include "TextReader.h"

#include <cerrno>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

namespace {

constexpr int IoFailureStatus = 3;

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
    "  --help          print this help and exit\n"
    "  --version       print the version and exit\n"
    "  --              every argument after it is a TEXT\n"
    "\n"
    "Any other argument is a TEXT, also one that starts with \"-\".\n"
    "Invalid characters and run-time errors are reported on standard error\n"
    "(in the JSON objects with --format=json).\n"
    "\n"
    "Exit status: 3 when a read or write failed, else 2 after a run-time error,\n"
    "else 1 after an invalid character, else 0.\n";

constexpr std::string_view Version = "exprtree-cli " EXPRTREE_VERSION "\n";

int ConvertAll(const exprtree::Options& options, exprtree::OutputStream& out,
               exprtree::OutputStream& err) {
    namespace platform = exprtree::platform;
    // Output goes out in large blocks unless someone watches at a terminal
    // or both streams end in one file, where each message must still stand
    // between the views of its own text. The streams gather their blocks
    // themselves, and the companion flushes them where order matters: line
    // buffering is full buffering in some C libraries.
    const bool inOrder = platform::SameFile(stdout, stderr) || platform::IsTerminal(stdout) ||
                         platform::IsTerminal(stderr);
    std::setvbuf(stdout, nullptr, _IONBF, 0);
    std::setvbuf(stderr, nullptr, _IONBF, 0);

    exprtree::Companion companion(out, err, options.OutputFormat, inOrder);
    if (!options.Texts.empty()) {
        for (const std::string& text : options.Texts) {
            companion.Run(text);
        }
    } else {
        // A JSON record carries the line as given; the views need only the
        // bytes that can decide the conversion.
        const std::size_t kept = options.OutputFormat == exprtree::Format::Json
                                     ? std::string::npos
                                     : exprtree::DecisiveTextBytes;
        const auto reader = std::make_unique<exprtree::TextReader>(stdin, kept);
        std::string text;
        while (reader->Next(text)) {
            companion.Run(text);
        }
    }
    return companion.ExitStatus();
}

} // namespace

int main(int argc, char** argv) {
    const exprtree::platform::StandardStreams streams;
    const exprtree::Options options =
        exprtree::ParseOptions(exprtree::platform::Arguments(argc, argv));
    exprtree::OutputStream out(stdout, "standard output");
    exprtree::OutputStream err(stderr, "standard error");
    try {
        int status = 0;
        if (options.Help) {
            out.Write(Usage);
        } else if (options.Version) {
            out.Write(Version);
        } else {
            status = ConvertAll(options, out, err);
        }
        out.Close();
        // Standard error stays open, so that a failure of its own last
        // write can still be reported on it, if anywhere.
        err.Flush();
        return status;
    } catch (const exprtree::IoError& error) {
        // The messages of the texts before the failure go first.
        try {
            err.Flush();
        } catch (const exprtree::IoError&) {
        }
        // A reader that has gone away wants no more output and no complaint.
        if (error.ErrorNumber() != EPIPE) {
            std::fprintf(stderr, "exprtree-cli: %s\n", error.what());
        }
        return IoFailureStatus;
    }
}
