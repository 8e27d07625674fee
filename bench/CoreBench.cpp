// Times a conversion alone and a conversion with both views against a floor:
// copying the same output bytes, line by line, into a preallocated buffer.
// Prints each case's ratio to its floor.

#include "ConversionSupport.h"
#include "Convert.h"
#include "DrawTree.h"
#include "ListNodes.h"
#include "TreeLayout.h"
#include "TreeSvg.h"

#include <array>
#include <benchmark/benchmark.h>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace exprtree;
using test::Repeat;

// What a case's conversion is judged against: copying its output bytes,
// or, for a text whose output is far shorter than itself, also one pass
// over its input that sorts each character into a token and matches the
// parentheses, as any parser must read it.
enum class FloorKind { Output, Input };

struct Case {
    const char* name;
    std::string text;
    FloorKind floor = FloorKind::Output;
};

const std::vector<Case> Cases = {
    {"default", "12+3^5^(-1/2)*(67-8+912)"},
    {"sign-chain-100", Repeat("-", 99) + "1"},
    {"flat-sum-100", "-" + Repeat("1+", 49) + "1"},
    // 253 characters whose output is one node, as is the unclosed one's.
    {"parentheses-253", Repeat("(", 126) + "1" + Repeat(")", 126), FloorKind::Input},
    {"largest-literal", "2147483599"},
    // Invalid texts, whose recording conversion also finds what could have
    // stood at the invalid character.
    {"invalid-default", "12+3^5^(-1/2)*(67-8+912)x"},
    {"unclosed-254", Repeat("(", 127) + "1" + Repeat(")", 126), FloorKind::Input},
};

// Output goes here in every case, so that all pay for the same copying.
class Buffer {
public:
    Buffer() : Bytes(1 << 20) {}
    void Reset() { Used = 0; }
    void Append(std::string_view line) {
        std::memcpy(Bytes.data() + Used, line.data(), line.size());
        Used += line.size();
        Bytes[Used++] = '\n';
    }
    const char* Data() const { return Bytes.data(); }

private:
    std::vector<char> Bytes;
    std::size_t Used = 0;
};

std::vector<std::string> OutputLines(const std::string& text) {
    NodeTable table;
    std::vector<std::string> lines;
    const LineSink collect = [&](std::string_view line) { lines.emplace_back(line); };
    (void)Convert(table, text);
    ListNodes(table, collect);
    DrawTree(table, collect);
    return lines;
}

// A token of the input pass: the character's class and where it stands.
struct Token {
    std::uint8_t kind;
    std::uint16_t at;
};

constexpr std::string_view Marks = "+-*/^()";
constexpr auto Opening = static_cast<std::uint8_t>(2 + Marks.find('('));
constexpr auto Closing = static_cast<std::uint8_t>(2 + Marks.find(')'));

// Digits, the operators, the parentheses and anything else, each a class.
std::array<std::uint8_t, 256> CharacterClasses() {
    std::array<std::uint8_t, 256> classes{};
    for (char c = '0'; c <= '9'; ++c) {
        classes[static_cast<unsigned char>(c)] = 1;
    }
    for (std::size_t i = 0; i < Marks.size(); ++i) {
        classes[static_cast<unsigned char>(Marks[i])] = static_cast<std::uint8_t>(2 + i);
    }
    return classes;
}

void Floor(benchmark::State& state, const std::string& text, FloorKind kind) {
    const std::vector<std::string> lines = OutputLines(text);
    static const std::array<std::uint8_t, 256> classes = CharacterClasses();
    std::vector<Token> tokens(text.size());
    std::vector<std::uint16_t> waiting(text.size());
    std::vector<std::uint16_t> partners(text.size());
    Buffer buffer;
    for (auto _ : state) {
        if (kind == FloorKind::Input) {
            // Each parenthesis matched with its partner, as the nest asks
            // of any parser: an opening one waits on a stack, and a closing
            // one takes it off and records the pair.
            std::size_t open = 0;
            for (std::size_t i = 0; i < text.size(); ++i) {
                const std::uint8_t kind = classes[static_cast<unsigned char>(text[i])];
                if (kind == Opening) {
                    waiting[open++] = static_cast<std::uint16_t>(i);
                } else if (kind == Closing && open > 0) {
                    partners[waiting[--open]] = static_cast<std::uint16_t>(i);
                }
                tokens[i] = {kind, static_cast<std::uint16_t>(i)};
            }
            benchmark::DoNotOptimize(tokens.data());
            benchmark::DoNotOptimize(partners.data());
        }
        buffer.Reset();
        for (const std::string& line : lines) {
            buffer.Append(line);
        }
        benchmark::DoNotOptimize(buffer.Data());
        benchmark::ClobberMemory();
    }
}

void ConvertOnly(benchmark::State& state, const std::string& text) {
    NodeTable table;
    for (auto _ : state) {
        benchmark::DoNotOptimize(Convert(table, text));
        benchmark::DoNotOptimize(table);
    }
}

// The conversion recording its steps, as the page's stepper asks for them.
void ConvertRecording(benchmark::State& state, const std::string& text) {
    NodeTable table;
    StepList steps;
    for (auto _ : state) {
        benchmark::DoNotOptimize(Convert(table, text, nullptr, &steps));
        benchmark::DoNotOptimize(steps.data());
    }
}

void ConvertAndDraw(benchmark::State& state, const std::string& text) {
    NodeTable table;
    Buffer buffer;
    const LineSink sink = [&](std::string_view line) { buffer.Append(line); };
    for (auto _ : state) {
        buffer.Reset();
        benchmark::DoNotOptimize(Convert(table, text));
        ListNodes(table, sink);
        DrawTree(table, sink);
        benchmark::DoNotOptimize(buffer.Data());
        benchmark::ClobberMemory();
    }
}

// A drawing of the table of a text into the buffer: the sideways tree
// alone, or the picture, its layout and SVG.
using Drawing = void (*)(const NodeTable& table, const std::string& text, const LineSink& sink);

void Draw(benchmark::State& state, const std::string& text, Drawing drawing) {
    NodeTable table;
    (void)Convert(table, text);
    Buffer buffer;
    const LineSink sink = [&](std::string_view line) { buffer.Append(line); };
    for (auto _ : state) {
        buffer.Reset();
        drawing(table, text, sink);
        benchmark::DoNotOptimize(buffer.Data());
        benchmark::ClobberMemory();
    }
}

void TreeOnly(benchmark::State& state, const std::string& text) {
    Draw(state, text, [](const NodeTable& table, const std::string&, const LineSink& sink) {
        DrawTree(table, sink);
    });
}

void Picture(benchmark::State& state, const std::string& text) {
    Draw(state, text, [](const NodeTable& table, const std::string& title, const LineSink& sink) {
        TreeSvg(title, LayOut(table), sink);
    });
}

// Keeps the median time per iteration of every benchmark for the ratio
// table; a single run on a shared machine is too noisy to compare.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    RatioReporter() : ConsoleReporter(OO_None) {}

    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median") {
                Times[run.run_name.function_name] = run.GetAdjustedRealTime();
            }
        }
    }
    std::map<std::string, double> Times;
};

} // namespace

int main(int argc, char** argv) {
    // Each case's repetitions in random order among the others', so that a
    // case and its floor are timed across the same stretch of the run, not
    // a minute or more apart. The flag goes first, so that one given on the
    // command line, parsed after it, still wins.
    static char interleaved[] = "--benchmark_enable_random_interleaving=true";
    std::vector<char*> arguments(argv, argv + argc);
    arguments.insert(arguments.begin() + (argc > 0 ? 1 : 0), interleaved);
    int count = static_cast<int>(arguments.size());
    arguments.push_back(nullptr);
    benchmark::Initialize(&count, arguments.data());
    for (const Case& c : Cases) {
        benchmark::RegisterBenchmark((std::string("floor/") + c.name).c_str(), Floor, c.text,
                                     c.floor)
            ->Repetitions(7)
            ->ReportAggregatesOnly(true);
        using Body = void (*)(benchmark::State&, const std::string&);
        const std::pair<const char*, Body> kinds[] = {{"convert/", ConvertOnly},
                                                      {"convert+views/", ConvertAndDraw},
                                                      {"convert+steps/", ConvertRecording},
                                                      {"tree/", TreeOnly},
                                                      {"picture/", Picture}};
        for (const auto& [kind, function] : kinds) {
            benchmark::RegisterBenchmark((kind + std::string(c.name)).c_str(), function, c.text)
                ->Repetitions(7)
                ->ReportAggregatesOnly(true);
        }
    }
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);

    constexpr double Budget = 4.0;
    bool withinBudget = true;
    std::printf("\n%-18s %16s %16s %16s %16s\n", "case", "convert/floor", "convert+views/floor",
                "steps/convert", "picture/tree");
    for (const Case& c : Cases) {
        const double floor = reporter.Times[std::string("floor/") + c.name];
        const double convert = reporter.Times[std::string("convert/") + c.name] / floor;
        const double full = reporter.Times[std::string("convert+views/") + c.name] / floor;
        // What recording the steps costs, beside the plain conversion; it has
        // no budget, since the plain conversion compiles it out.
        const double steps = reporter.Times[std::string("convert+steps/") + c.name] /
                             reporter.Times[std::string("convert/") + c.name];
        // The picture against the sideways tree of the same table, printed
        // and not judged: its cost is judged by what the window and the
        // page take to show it.
        const double picture = reporter.Times[std::string("picture/") + c.name] /
                               reporter.Times[std::string("tree/") + c.name];
        withinBudget = withinBudget && convert <= Budget && full <= Budget;
        std::printf("%-18s %15.2fx %15.2fx %15.2fx %15.2fx%s\n", c.name, convert, full, steps,
                    picture, c.floor == FloorKind::Input ? "  (floor: output and input pass)" : "");
    }
    std::printf("budget: every case within %.0fx its floor: %s\n", Budget,
                withinBudget ? "met" : "NOT met");
    benchmark::Shutdown();
    return withinBudget ? 0 : 1;
}
