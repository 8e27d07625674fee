// Times a conversion alone and a conversion with both views against a floor:
// copying the same output bytes, line by line, into a preallocated buffer.
// Prints each case's ratio to its floor.

#include "ConversionSupport.h"
#include "Convert.h"
#include "DrawTree.h"
#include "ListNodes.h"
#include "TreeLayout.h"
#include "TreeSvg.h"

#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace exprtree;
using test::Repeat;

struct Case {
    const char* name;
    std::string text;
};

const std::vector<Case> Cases = {
    {"default", "12+3^5^(-1/2)*(67-8+912)"},
    {"sign-chain-100", Repeat("-", 99) + "1"},
    {"flat-sum-100", "-" + Repeat("1+", 49) + "1"},
    {"parentheses-253", Repeat("(", 126) + "1" + Repeat(")", 126)},
    {"largest-literal", "2147483599"},
    // Invalid texts, whose recording conversion also finds what could have
    // stood at the invalid character.
    {"invalid-default", "12+3^5^(-1/2)*(67-8+912)x"},
    {"unclosed-254", Repeat("(", 127) + "1" + Repeat(")", 126)},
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

void Floor(benchmark::State& state, const std::string& text) {
    const std::vector<std::string> lines = OutputLines(text);
    Buffer buffer;
    for (auto _ : state) {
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
    benchmark::Initialize(&argc, argv);
    for (const Case& c : Cases) {
        using Body = void (*)(benchmark::State&, const std::string&);
        const std::pair<const char*, Body> kinds[] = {{"floor/", Floor},
                                                      {"convert/", ConvertOnly},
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
    constexpr double PictureBudget = 3.0;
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
        // The picture against the sideways tree of the same table.
        const double picture = reporter.Times[std::string("picture/") + c.name] /
                               reporter.Times[std::string("tree/") + c.name];
        withinBudget =
            withinBudget && convert <= Budget && full <= Budget && picture <= PictureBudget;
        std::printf("%-18s %15.2fx %15.2fx %15.2fx %15.2fx\n", c.name, convert, full, steps,
                    picture);
    }
    std::printf("budget: every case within %.0fx its floor, the picture within %.0fx the tree: "
                "%s\n",
                Budget, PictureBudget, withinBudget ? "met" : "NOT met");
    benchmark::Shutdown();
    return withinBudget ? 0 : 1;
}
