// The page's way into the core. Each call converts on the page's one node
// table, as the window and the companion do, and hands back JSON that the
// page reads as it is: the companion's records, both views' lines, and what
// only the core knows, such as how the conversion ended and the text of
// the status line.

#include "Convert.h"
#include "ExpectedSet.h"
#include "JsonRecord.h"
#include "Narration.h"
#include "Notation.h"
#include "PictureKeys.h"
#include "PracticeFiles.h"
#include "ResultViews.h"
#include "ShownText.h"
#include "StepStops.h"
#include "StepViews.h"
#include "TreeLayout.h"
#include "TreeSvg.h"
#include "Utf8.h"
#include "ViewLines.h"
#include "Walk.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <emscripten/emscripten.h>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

namespace {

using Json = nlohmann::ordered_json;

exprtree::NodeTable Table;
exprtree::SpanTable Spans{};
// The steps of the latest conversion that recorded them, its text as far
// as it is shown and how it ended.
exprtree::StepList Steps;
std::string RecordedText;
exprtree::NodeTable RecordedTable;
exprtree::ConvertResult Recorded;
// The table the latest answer showed, which the walk goes over, and its
// numbers whose value is pending at a step.
exprtree::NodeTable Walked;
exprtree::PendingValues WalkedPending{};
// Lives until the next call, so that the page can read it.
std::string Answer;

// JSON written in ASCII, any other character escaped: the page's decoder
// reads ASCII at once, but an answer with the tree view's box-drawing
// characters in it took longer to decode than to make.
std::string Ascii(const Json& json) {
    return json.dump(-1, ' ', true);
}

// Appends text in ASCII alone, every other character as \u escapes, a
// byte that starts no UTF-8 character as U+FFFD. Within a string, quotes,
// backslashes and control characters are escaped too; in JSON already
// written, where only its strings hold other than ASCII, they stand.
void AppendAscii(std::string& out, std::string_view text, bool inString) {
    const auto escape = [&out](unsigned unit) {
        constexpr std::string_view Hex = "0123456789abcdef";
        out += "\\u";
        for (int shift = 12; shift >= 0; shift -= 4) {
            out += Hex[(unit >> shift) & 0xF];
        }
    };
    for (std::size_t at = 0; at < text.size();) {
        std::size_t length = 1;
        const auto byte = static_cast<unsigned char>(text[at]);
        if (byte >= 0x80) {
            const char32_t code = exprtree::Decode(text, at, length);
            if (code >= 0x10000) {
                escape(0xD800 + ((code - 0x10000) >> 10));
                escape(0xDC00 + ((code - 0x10000) & 0x3FF));
            } else {
                escape(code);
            }
        } else if (!inString) {
            out += static_cast<char>(byte);
        } else if (byte < 0x20) {
            escape(byte);
        } else {
            if (byte == '"' || byte == '\\') {
                out += '\\';
            }
            out += static_cast<char>(byte);
        }
        at += length;
    }
}

// A string as a JSON value in ASCII alone, written out by hand: the views'
// lines, the picture's document and the notations' markup are most of an
// answer, and the JSON writer's escaping of them took half of making it.
std::string Quoted(std::string_view text) {
    std::string out = "\"";
    out.reserve(text.size() + 2);
    AppendAscii(out, text, true);
    return out + "\"";
}

// The companion's record, its messages and the text in Japanese or
// whatever was typed, in ASCII as the rest of an answer: an invalid text's
// message alone made the page's decoder take the slow way over the whole.
std::string AsciiRecord(const std::string& record) {
    std::string out;
    out.reserve(record.size());
    AppendAscii(out, record, false);
    return out;
}

// The lines a view writes, as a JSON array of them each as Quoted writes
// it.
class QuotedLines {
public:
    exprtree::LineSink Into() {
        return [this](std::string_view line) {
            Written += Written.empty() ? "[" : ",";
            Written += Quoted(line);
            ++Lines;
        };
    }
    std::string Array() const { return Written.empty() ? "[]" : Written + "]"; }
    std::size_t Count() const { return Lines; }

private:
    std::string Written;
    std::size_t Lines = 0;
};

// A JSON array of of(i) for each i below count, written out by hand: an
// answer holds a thousand or so such numbers, and a JSON value of each
// took longer than the rest of the answer.
template <typename Of> std::string Numbers(std::size_t count, const Of& of) {
    std::string out = "[";
    for (std::size_t i = 0; i < count; ++i) {
        if (i > 0) {
            out += ',';
        }
        out += std::to_string(of(i));
    }
    return out + "]";
}

// Where each view's lines stand: the node of each line, and each node's
// line, -1 for none. Made once an answer, since asking NodeOfLine and
// LineOfNode line by line walks the tree again for every line.
class LineMaps {
public:
    explicit LineMaps(const exprtree::NodeTable& shown)
        : Nodes{exprtree::NodesOfLines(shown, exprtree::View::Listing),
                exprtree::NodesOfLines(shown, exprtree::View::Tree)} {
        for (std::size_t view = 0; view < 2; ++view) {
            Lines[view].fill(-1);
            // The first line of a node's is its own, as LineOfNode finds it.
            for (std::size_t line = Nodes[view].size(); line-- > 1;) {
                if (Nodes[view][line] <= exprtree::MaxNodes) {
                    Lines[view][Nodes[view][line]] = static_cast<int>(line);
                }
            }
            Lines[view][0] = -1;
        }
    }

    // exprtree::NodeOfLine.
    exprtree::TNodeIndex NodeOf(exprtree::View view, std::size_t line) const {
        const auto& nodes = Nodes[Index(view)];
        return line < nodes.size() ? nodes[line] : 0;
    }
    // exprtree::LineOfNode.
    int LineOf(exprtree::View view, exprtree::TNodeIndex node) const {
        return node <= exprtree::MaxNodes ? Lines[Index(view)][node] : -1;
    }
    // exprtree::LinkedLine.
    int Linked(exprtree::View from, std::size_t line) const {
        return line == 0 ? 0
                         : LineOf(from == exprtree::View::Listing ? exprtree::View::Tree
                                                                  : exprtree::View::Listing,
                                  NodeOf(from, line));
    }

private:
    static std::size_t Index(exprtree::View view) {
        return view == exprtree::View::Listing ? 0 : 1;
    }

    std::array<std::vector<exprtree::TNodeIndex>, 2> Nodes;
    std::array<std::array<int, exprtree::MaxNodes + 1>, 2> Lines{};
};

// "listing": [...], "tree": [...], the views' lines; "lines": {"listing",
// "tree"}, the node each line of a view stands for in the table shown, 0
// for none; and "linked": {"listing", "tree"}, for each line of a view the
// line of the other linked with it, -1 for none.
std::string ViewMembers(const QuotedLines& listing, const QuotedLines& tree, const LineMaps& maps) {
    std::string nodes;
    std::string linked;
    for (const auto& [name, lines, view] :
         {std::tuple{"listing", &listing, exprtree::View::Listing},
          std::tuple{"tree", &tree, exprtree::View::Tree}}) {
        nodes += (nodes.empty() ? "{\"" : ",\"") + std::string(name) +
                 "\":" + Numbers(lines->Count(), [&, view = view](std::size_t line) {
                     return maps.NodeOf(view, line);
                 });
        linked += (linked.empty() ? "{\"" : ",\"") + std::string(name) +
                  "\":" + Numbers(lines->Count(), [&, view = view](std::size_t line) {
                      return maps.Linked(view, line);
                  });
    }
    return "\"listing\":" + listing.Array() + ",\"tree\":" + tree.Array() + ",\"lines\":" + nodes +
           "},\"linked\":" + linked + "}";
}

constexpr exprtree::Notation Notations[] = {exprtree::Notation::Prefix, exprtree::Notation::Infix,
                                            exprtree::Notation::Postfix};

// A notation's line as the page writes it: each token an element of its
// node (data-node), or of the operand it misses (data-missing, "node-left"
// or "node-right"), in prefix and postfix a blank between them, so that the
// line's text is the notation's. The page reads a line of a hundred tokens
// as markup in one go, in less time than making its elements one by one.
std::string NotationMarkup(const std::vector<exprtree::NotationToken>& tokens,
                           exprtree::Notation notation) {
    std::string markup;
    for (const exprtree::NotationToken& token : tokens) {
        if (!markup.empty() && notation != exprtree::Notation::Infix) {
            markup += ' ';
        }
        markup += R"(<span class="token" )";
        if (token.What == exprtree::NotationToken::Kind::Missing) {
            markup += R"(data-missing=")" + std::to_string(token.Node) +
                      (token.Missing == exprtree::Side::Left ? "-left" : "-right");
        } else {
            markup += R"(data-node=")" + std::to_string(token.Node);
        }
        markup += R"(">)" + exprtree::XmlText(token.Text()) + "</span>";
    }
    return markup;
}

// "notations": {"prefix", "infix", "postfix": each notation of the table
// shown, {"markup": its line, "nodes": each token's node}, a pending
// number's text a blank; "visits": how many nodes the walk visits}. Where
// the page shows the table, it is kept for the walk, which the page asks
// for only once it walks.
std::string NotationMember(const exprtree::NodeTable& shown, const exprtree::PendingValues* pending,
                           bool walked) {
    if (walked) {
        Walked = shown;
        WalkedPending = pending == nullptr ? exprtree::PendingValues{} : *pending;
    }
    std::string notations = "\"notations\":{";
    std::vector<exprtree::NotationToken> tokens;
    for (const exprtree::Notation notation : Notations) {
        exprtree::NotationTokens(shown, notation, tokens, pending);
        notations += "\"" + std::string(exprtree::NameOf(notation)) +
                     "\":{\"markup\":" + Quoted(NotationMarkup(tokens, notation)) + ",\"nodes\":" +
                     Numbers(tokens.size(), [&](std::size_t at) { return tokens[at].Node; }) + "},";
    }
    return notations + "\"visits\":" +
           std::to_string(exprtree::VisitOrder(shown, exprtree::Notation::Prefix).size()) + "}";
}

constexpr exprtree::Language Languages[] = {exprtree::Language::Japanese,
                                            exprtree::Language::English};
constexpr const char* LanguageNames[] = {"ja", "en"};

// {"ja": what, "en": what}, of each language's words, as JSON text.
template <typename Said> std::string InEachLanguage(const Said& said) {
    Json each = Json::object();
    for (std::size_t i = 0; i < std::size(Languages); ++i) {
        each[LanguageNames[i]] = said(Languages[i]);
    }
    return Ascii(each);
}

// "picture": {"svg": the SVG document of a layout, titled with the text,
// "nodes": how many it draws, "root", "said": its description in each
// language, with the limit passed where a run-time error left no node,
// "keys": for each key, named as the page's key events name it, the node it
// chooses from each node, from 0 for none chosen on (0 where it chooses
// none), and "lines": {"listing", "tree"}, each node's line in a view, from
// node 0 on, -1 for none}.
std::string PictureMember(std::string_view text, const exprtree::TreeLayout& layout,
                          const LineMaps& maps, exprtree::Limit passed) {
    std::string document;
    exprtree::TreeSvg(text, layout, [&document](std::string_view line) {
        document += line;
        document += '\n';
    });
    const auto count = static_cast<exprtree::TNodeIndex>(layout.NodeCount());
    std::string keys;
    for (const auto& [name, key] : {std::pair{"ArrowLeft", exprtree::PictureKey::Left},
                                    {"ArrowRight", exprtree::PictureKey::Right},
                                    {"ArrowUp", exprtree::PictureKey::Up},
                                    {"ArrowDown", exprtree::PictureKey::Down},
                                    {"Home", exprtree::PictureKey::Home},
                                    {"End", exprtree::PictureKey::End}}) {
        keys +=
            (keys.empty() ? "{\"" : ",\"") + std::string(name) +
            "\":" + Numbers(count + 1u, [&, key = key](std::size_t from) {
                return exprtree::NodeAfterKey(layout, static_cast<exprtree::TNodeIndex>(from), key);
            });
    }
    std::string lines;
    for (const auto& [name, view] :
         {std::pair{"listing", exprtree::View::Listing}, {"tree", exprtree::View::Tree}}) {
        lines += (lines.empty() ? "{\"" : ",\"") + std::string(name) +
                 "\":" + Numbers(count + 1u, [&, view = view](std::size_t node) {
                     return maps.LineOf(view, static_cast<exprtree::TNodeIndex>(node));
                 });
    }
    return "\"picture\":{\"svg\":" + Quoted(document) + ",\"nodes\":" + std::to_string(count) +
           ",\"root\":" + std::to_string(layout.Root) +
           ",\"said\":" + InEachLanguage([&](exprtree::Language language) {
               return exprtree::PictureSaid(count, layout.Root, passed, language);
           }) +
           ",\"keys\":" + keys + "},\"lines\":" + lines + "}}";
}

// Only the bytes that can decide the conversion are read, so that the page
// may hand over the start of a text of any length.
std::string_view Decisive(const char* text, int size) {
    return std::string_view(text, static_cast<std::size_t>(size))
        .substr(0, exprtree::DecisiveTextBytes);
}

// As much of the text as is shown back: the decisive bytes and the rest of
// a character cut at their end, which the picture's title and the page's
// words name whole.
std::string_view Shown(const char* text, int size) {
    return std::string_view(text, static_cast<std::size_t>(size))
        .substr(0, exprtree::BytesToShow(exprtree::DecisiveTextBytes));
}

// The UTF-16 units of the character at a 1-based byte position, as the
// page's string counts them: 2 for one beyond the Basic Multilingual
// Plane, 0 at the end of the text. Every character before an invalid one
// is ASCII, so the position itself is already the page's.
int UnitsAt(std::string_view text, unsigned position) {
    if (position == 0 || position > text.size()) {
        return 0;
    }
    return static_cast<unsigned char>(text[position - 1]) >= 0xF0 ? 2 : 1;
}

// How the conversion ended, as data: {"kind": "accepted"}; {"kind":
// "invalid", "position", "units": the character's UTF-16 length,
// "expected": what could have stood there, "end": whether the text could
// have ended there}; or {"kind": "halted", "error": "range" or "overflow",
// "limit": "nodes", "position" or "literal", "text": the error's name as
// the user reads it}.
std::string OutcomeOf(std::string_view source, const exprtree::ConvertResult& result) {
    switch (result.Ended) {
    case exprtree::Outcome::Invalid:
        return R"({"kind":"invalid","position":)" + std::to_string(result.Position) +
               ",\"units\":" + std::to_string(UnitsAt(source, result.Position)) +
               ",\"expected\":" + Quoted(result.Expected) +
               ",\"end\":" + (result.CouldEnd ? "true" : "false") + "}";
    case exprtree::Outcome::Halted:
        return R"({"kind":"halted","error":)" + Quoted(exprtree::NameOf(result.Error)) +
               ",\"limit\":" + Quoted(exprtree::NameOf(result.Passed)) +
               ",\"text\":" + Quoted(exprtree::MessageOf(result.Error)) + "}";
    case exprtree::Outcome::Accepted:
        break;
    }
    return R"({"kind":"accepted"})";
}

// The members that follow the record in both conversions' answers: the
// outcome, the status line's text, the invalid character's UTF-16 length,
// and what the page says under the status line in each language: the
// explanation of an invalid character, the limit a run-time error passed.
std::string OutcomeMembers(std::string_view source, std::string_view narrated,
                           const exprtree::ConvertResult& result) {
    const std::string said = InEachLanguage([&](exprtree::Language language) {
        Json told = Json::object();
        told["explanation"] = result.Ended == exprtree::Outcome::Invalid
                                  ? Json(exprtree::ExplainInvalid(narrated, result, language))
                                  : Json::array();
        told["limit"] = exprtree::LimitPassed(result.Passed, language);
        return told;
    });
    return ",\"outcome\":" + OutcomeOf(source, result) +
           ",\"status\":" + Quoted(exprtree::StatusText(result)) +
           ",\"invalidUnits\":" + std::to_string(UnitsAt(source, result.Position)) +
           ",\"said\":" + said;
}

// The answer of a recording conversion: {"record": the companion's
// --format=steps record, "outcome", "status", "invalidUnits", "said"}.
std::string StepsAnswer(std::string_view source, std::string_view narrated,
                        exprtree::NodeTable& table, exprtree::StepList& steps,
                        exprtree::ConvertResult& result) {
    static exprtree::SpanTable spans{};
    result = exprtree::Convert(table, source, &spans, &steps);
    return "{\"record\":" +
           AsciiRecord(exprtree::JsonRecord(source, false, table, result, &spans, &steps)) +
           OutcomeMembers(source, narrated, result) + "}";
}

} // namespace

// {"record": the companion's JSON record, "listing": [...], "tree": [...],
// "lines", "linked", "picture", "outcome", "status": the status line's
// text, "invalidUnits": the UTF-16 length of the invalid character, "said":
// the page's sentences under the status line} for the UTF-8 text of size
// bytes, the record's text being what was read. Where shown is not 0, the
// page shows the answer, and its table is the one the walk goes over; a
// conversion asked of the page from outside leaves the walk as it was.
extern "C" EMSCRIPTEN_KEEPALIVE const char* exprtree_convert(const char* text, int size,
                                                             int shown) {
    const std::string_view source = Decisive(text, size);
    exprtree::ConvertResult result = exprtree::Convert(Table, source, &Spans);
    // What could have stood at an invalid character is asked of the parser
    // only then: the plain conversion does not look for it.
    if (result.Ended == exprtree::Outcome::Invalid) {
        const exprtree::ExpectedSet expected = exprtree::ExpectedAt(source, result.Position);
        result.Expected = expected.Characters;
        result.CouldEnd = expected.End;
    }
    // The record is spliced in as the companion writes it: parsing JSON
    // here would double the module.
    QuotedLines listing;
    QuotedLines tree;
    exprtree::WriteViews(Table, result, listing.Into(), tree.Into());
    const exprtree::NodeTable& table = exprtree::TableShown(Table, result);
    const LineMaps maps(table);
    Answer =
        "{\"record\":" + AsciiRecord(exprtree::JsonRecord(source, false, Table, result, &Spans)) +
        "," + ViewMembers(listing, tree, maps) + "," +
        PictureMember(Shown(text, size), exprtree::LayOut(table), maps, result.Passed) + "," +
        NotationMember(table, nullptr, shown != 0) +
        OutcomeMembers(source, Shown(text, size), result) + "}";
    return Answer.c_str();
}

// The steps' answer for the text, as exprtree_convert gives its answer, so
// that the stepper needs no second conversion. The steps are kept for
// exprtree_views_after.
extern "C" EMSCRIPTEN_KEEPALIVE const char* exprtree_steps(const char* text, int size) {
    const std::string_view source = Decisive(text, size);
    RecordedText = Shown(text, size);
    Answer = StepsAnswer(source, RecordedText, Table, Steps, Recorded);
    RecordedTable = Table;
    return Answer.c_str();
}

// Practice set n, its questions as the page asks them: see
// PracticeSetJson. Its texts are converted on tables of their own, so that
// the stepper's recording stays as it was.
extern "C" EMSCRIPTEN_KEEPALIVE const char* exprtree_practice(int n) {
    Answer = exprtree::PracticeSetJson(exprtree::PracticeSet(static_cast<std::uint32_t>(n)));
    return Answer.c_str();
}

// Practice set n as a file for a course's quiz, the companion's
// --practice=N: Moodle XML where moodle is not 0, else GIFT, in English
// where english is not 0, else in Japanese.
extern "C" EMSCRIPTEN_KEEPALIVE const char* exprtree_practice_file(int n, int moodle, int english) {
    Answer = exprtree::PracticeFile(
        static_cast<std::uint32_t>(n),
        moodle != 0 ? exprtree::PracticeFormat::Moodle : exprtree::PracticeFormat::Gift,
        english != 0 ? exprtree::Language::English : exprtree::Language::Japanese);
    return Answer.c_str();
}

// {"listing": [...], "tree": [...], "lines", "linked", "picture",
// "written": {"listing", "tree": the line the last of the steps wrote in
// each view, -1 for none, "node": the node of it, 0 for none}} as the
// stepper shows them after the first count steps of the latest recording:
// after the last, the conversion's own views.
extern "C" EMSCRIPTEN_KEEPALIVE const char* exprtree_views_after(int count) {
    const std::size_t steps = count < 0 ? 0 : static_cast<std::size_t>(count);
    const exprtree::SteppedTable stepped = exprtree::TableAtStep(Steps, steps);
    const exprtree::NodeTable& shown = exprtree::TableShownAt(stepped, Recorded);
    QuotedLines listing;
    QuotedLines tree;
    exprtree::WriteViewsAt(stepped, Recorded, listing.Into(), tree.Into());
    const auto written = [&](exprtree::View view) {
        return steps >= 1 && steps <= Steps.size()
                   ? exprtree::LineWritten(Steps[steps - 1], shown, view)
                   : -1;
    };
    const int line = written(exprtree::View::Listing);
    const LineMaps maps(shown);
    Answer = "{" + ViewMembers(listing, tree, maps) + "," +
             PictureMember(RecordedText, exprtree::PictureAt(stepped, Recorded), maps,
                           stepped.Whole ? Recorded.Passed : exprtree::Limit::None) +
             "," + NotationMember(shown, &stepped.Pending, true) +
             ",\"written\":{\"listing\":" + std::to_string(line) +
             ",\"tree\":" + std::to_string(written(exprtree::View::Tree)) + ",\"node\":" +
             std::to_string(line < 0 ? 0 : maps.NodeOf(exprtree::View::Listing, line)) + "}}";
    return Answer.c_str();
}

// What the stepper says of the latest recording in the language named by
// the UTF-8 text of size bytes ("ja" or "en"): {"sentences": one per step,
// "message": the message's step (1-based) or 0, "explanation": its lines,
// "ending": how the run ended, said after the last step, "calls": the call
// stack's line of each step that enters a procedure, "" for the others}.
// The page names only the languages it has; any other name is Japanese.
extern "C" EMSCRIPTEN_KEEPALIVE const char* exprtree_narration(const char* text, int size) {
    const exprtree::Language language =
        exprtree::LanguageNamed(std::string_view(text, static_cast<std::size_t>(size)))
            .value_or(exprtree::Language::Japanese);
    exprtree::Narration told =
        exprtree::Narrate(RecordedText, Steps, Recorded, RecordedTable, language);
    Json answer = Json::object();
    answer["sentences"] = std::move(told.Sentences);
    answer["message"] = told.MessageStep;
    answer["explanation"] = std::move(told.Explanation);
    answer["ending"] = std::move(told.Ending);
    answer["calls"] = std::move(told.Calls);
    Answer = Ascii(answer);
    return Answer.c_str();
}

// {"visits": the nodes in the order the walk visits them, "said": a
// sentence for each visit} of the table the latest answer showed, for
// order 0 (prefix's), 1 (infix's) or 2 (postfix's) and the language named
// by the UTF-8 text of size bytes; any other order is prefix's, any other
// language Japanese.
extern "C" EMSCRIPTEN_KEEPALIVE const char* exprtree_walk(int order, const char* text, int size) {
    const exprtree::Notation notation =
        Notations[order >= 0 && order < static_cast<int>(std::size(Notations)) ? order : 0];
    const exprtree::Language language =
        exprtree::LanguageNamed(std::string_view(text, static_cast<std::size_t>(size)))
            .value_or(exprtree::Language::Japanese);
    Json answer = Json::object();
    answer["visits"] = exprtree::VisitOrder(Walked, notation);
    answer["said"] = exprtree::WalkSentences(Walked, notation, language, &WalkedPending);
    Answer = Ascii(answer);
    return Answer.c_str();
}

// Where the stepper's moves go in the latest recording: {unit: {"next",
// "back"}} for each unit ("step", "write", "node", "enter", "stop"), each
// the step a move forward or back goes to from each step, from 0 on.
extern "C" EMSCRIPTEN_KEEPALIVE const char* exprtree_moves() {
    Json moves = Json::object();
    for (const exprtree::StepUnit unit : exprtree::StepUnits) {
        const std::vector<bool> stops = exprtree::StopsOf(Steps, unit);
        Json next = Json::array();
        Json back = Json::array();
        for (std::size_t at = 0; at <= Steps.size(); ++at) {
            next.push_back(exprtree::MoveBy(stops, at, true));
            back.push_back(exprtree::MoveBy(stops, at, false));
        }
        moves[std::string(exprtree::NameOf(unit))] = {{"next", next}, {"back", back}};
    }
    Answer = Ascii(moves);
    return Answer.c_str();
}

// {"nodes", "position", "literal", "decisiveBytes", "grammar": {rule: line},
// "rules": {language: {rule: name}}, "kept": {language: [the limits as the
// guide lists them]}}: the limits the parser keeps, the grammar it follows
// and its procedures' names, for the page's words.
extern "C" EMSCRIPTEN_KEEPALIVE const char* exprtree_limits() {
    constexpr exprtree::Rule Rules[] = {exprtree::Rule::Expression, exprtree::Rule::Term,
                                        exprtree::Rule::Signed, exprtree::Rule::Power,
                                        exprtree::Rule::Primary};
    Json grammar = Json::object();
    for (const exprtree::Rule rule : Rules) {
        grammar[std::string(exprtree::NameOf(rule))] = std::string(exprtree::GrammarOf(rule));
    }
    Answer =
        "{\"nodes\":" + std::to_string(exprtree::MaxNodes) +
        ",\"position\":" + std::to_string(exprtree::MaxPosition) +
        ",\"literal\":" + std::to_string(exprtree::LargestLiteral) +
        ",\"decisiveBytes\":" + std::to_string(exprtree::DecisiveTextBytes) +
        ",\"grammar\":" + Ascii(grammar) +
        ",\"rules\":" + InEachLanguage([&](exprtree::Language language) {
            Json names = Json::object();
            for (const exprtree::Rule rule : Rules) {
                names[std::string(exprtree::NameOf(rule))] =
                    std::string(exprtree::RuleName(rule, language));
            }
            return names;
        }) +
        ",\"kept\":" + InEachLanguage([](exprtree::Language language) {
            Json kept = Json::array();
            for (const exprtree::Limit limit :
                 {exprtree::Limit::Nodes, exprtree::Limit::Position, exprtree::Limit::Literal}) {
                kept.push_back(exprtree::LimitKept(limit, language));
            }
            return kept;
        }) +
        "}";
    return Answer.c_str();
}
