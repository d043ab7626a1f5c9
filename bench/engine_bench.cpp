// Whole Generate runs with the production random source and every stage, each beside a floor
// that writes the same number of bytes:
// - Generate starts every run from an empty writer whose memory has gone back to the system,
//   as a large run of the program does, since the program hands a large run's memory back
//   once the text is shown. Its floor, Floor, copies the bytes into a fresh buffer.
// - GenerateReused keeps its writer from run to run, as a series of small runs does, so its
//   memory is already mapped: one untimed run fills it first. Its floor, Copy, copies the
//   bytes into a buffer that is kept (and filled once untimed) as well.
// Each reports the page faults of a run ("faults"), which do not depend on how busy the machine
// is. The reporter at the end prints each engine time as a multiple of its floor, and the cost
// per sheet against the 100-sheet run, by wall clock and by processor time; then a fresh run
// against a run into mapped memory, and the machine's cost of fresh memory: the largest text
// copied into a fresh buffer against a copy into a mapped one.
#include "engine/character_generator.h"
#include "engine/random_source.h"
#include "engine/sheet_writer.h"

#include <benchmark/benchmark.h>
#include <cstdint>
#include <cstdio>
#include <malloc.h>
#include <map>
#include <ostream>
#include <string>
#include <sys/resource.h>
#include <utility>

namespace korvessa {
namespace {

constexpr std::int64_t runSizes[] {1, 100, 1000, 32767};

// The heaviest choices a user can make: top level, and a drawn species and type, so every
// sheet reseeds and draws in every stage.
GenerationOptions heaviestOptions(std::int64_t count) {
    return {.level = 6, .count = std::to_string(count)};
}

// Hands every free page back to the system, outside the timed part, so the next iteration's
// buffer is fresh memory as it is in the program after a large run.
void returnFreeMemory(benchmark::State& state) {
    state.PauseTiming();
    malloc_trim(0);
    state.ResumeTiming();
}

// Minor page faults of this thread so far: each one is a page touched for the first time.
long pageFaults() {
    rusage usage {};
    getrusage(RUSAGE_THREAD, &usage);
    return usage.ru_minflt;
}

void countSheetsAndBytes(benchmark::State& state, std::int64_t bytes, long faults) {
    state.counters["faults"] =
        benchmark::Counter(static_cast<double>(faults), benchmark::Counter::kAvgIterations);
    state.SetItemsProcessed(state.iterations() * state.range(0));
    state.SetBytesProcessed(bytes);
    state.counters["bytes_per_sheet"] = benchmark::Counter(
        static_cast<double>(bytes) / static_cast<double>(state.iterations() * state.range(0)));
}

void generateFresh(benchmark::State& state) {
    const auto options = heaviestOptions(state.range(0));
    const CharacterGenerator generator;
    SystemRandomSource random;
    std::int64_t bytes = 0;
    long faults = 0;
    for (auto _ : state) {
        const long before = pageFaults();
        SheetWriter writer;
        generator.generate(options, writer, random);
        benchmark::DoNotOptimize(writer.text().data());
        faults += pageFaults() - before;
        bytes += static_cast<std::int64_t>(writer.text().size());
        writer.release();
        returnFreeMemory(state);
    }
    countSheetsAndBytes(state, bytes, faults);
}

void generateReused(benchmark::State& state) {
    const auto options = heaviestOptions(state.range(0));
    const CharacterGenerator generator;
    SystemRandomSource random;
    SheetWriter writer;
    generator.generate(options, writer, random);
    std::int64_t bytes = 0;
    long faults = 0;
    for (auto _ : state) {
        const long before = pageFaults();
        generator.generate(options, writer, random);
        benchmark::DoNotOptimize(writer.text().data());
        faults += pageFaults() - before;
        bytes += static_cast<std::int64_t>(writer.text().size());
    }
    countSheetsAndBytes(state, bytes, faults);
}

// The text of one run of that size, made once, so a floor writes as many bytes.
const std::string& sampleText(std::int64_t count) {
    static std::map<std::int64_t, std::string> texts;
    auto& text = texts[count];
    if (text.empty()) {
        SheetWriter writer;
        SystemRandomSource random;
        CharacterGenerator().generate(heaviestOptions(count), writer, random);
        text = writer.text();
    }
    return text;
}

void copyFresh(benchmark::State& state) {
    const auto& text = sampleText(state.range(0));
    long faults = 0;
    for (auto _ : state) {
        const long before = pageFaults();
        std::string fresh;
        fresh.append(text);
        benchmark::DoNotOptimize(fresh.data());
        benchmark::ClobberMemory();
        faults += pageFaults() - before;
        std::string().swap(fresh);
        returnFreeMemory(state);
    }
    countSheetsAndBytes(state, state.iterations() * static_cast<std::int64_t>(text.size()), faults);
}

void copyReused(benchmark::State& state) {
    const auto& text = sampleText(state.range(0));
    std::string kept(text);
    long faults = 0;
    for (auto _ : state) {
        const long before = pageFaults();
        kept.clear();
        kept.append(text);
        benchmark::DoNotOptimize(kept.data());
        benchmark::ClobberMemory();
        faults += pageFaults() - before;
    }
    countSheetsAndBytes(state, state.iterations() * static_cast<std::int64_t>(text.size()), faults);
}

struct Pairing {
    const char* engine;
    const char* floor;
};
constexpr Pairing pairings[] {{"Generate", "Floor"}, {"GenerateReused", "Copy"}};

struct Benchmark {
    const char* name;
    void (*function)(benchmark::State&);
};
constexpr Benchmark benchmarks[] {
    {"Generate", generateFresh},
    {"Floor", copyFresh},
    {"GenerateReused", generateReused},
    {"Copy", copyReused},
};

void registerRuns() {
    for (const auto count : runSizes) {
        for (const auto& [name, function] : benchmarks) {
            benchmark::RegisterBenchmark(name, function)
                ->Arg(count)
                ->Unit(benchmark::kMicrosecond)
                ->UseRealTime();
        }
    }
}

// Prints the usual table, then one line per pairing and run size: the engine against its
// floor, and its cost per sheet against its 100-sheet run, by wall clock and by processor time
// (which a busy machine inflates less). Then, for the largest run, the fresh run against the
// run into mapped memory, and the machine's cost of fresh memory. With repetitions the medians
// are compared.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    using ConsoleReporter::ConsoleReporter;

    void ReportRuns(const std::vector<Run>& reports) override {
        ConsoleReporter::ReportRuns(reports);
        for (const auto& run : reports) {
            const bool wanted = run.run_type == Run::RT_Aggregate ? run.aggregate_name == "median"
                                                                  : run.repetitions <= 1;
            if (wanted && !run.error_occurred) {
                // Every benchmark uses the same time unit, so the ratios need no conversion.
                const auto faults = run.counters.find("faults");
                figures[{run.run_name.function_name, std::stoll(run.run_name.args)}] = {
                    run.GetAdjustedRealTime(), run.GetAdjustedCPUTime(),
                    faults == run.counters.end() ? 0.0 : faults->second.value};
            }
        }
    }

    void Finalize() override {
        ConsoleReporter::Finalize();
        auto& out = GetOutputStream();
        out << "\nengine          floor   sheets   engine/floor (processor)   per sheet vs 100 "
               "sheets\n";
        for (const auto& [engine, floor] : pairings) {
            const double perSheetAt100 = figure(engine, 100).wall / 100.0;
            for (const auto count : runSizes) {
                const Figures engineRun = figure(engine, count);
                const Figures floorRun = figure(floor, count);
                if (engineRun.wall <= 0 || floorRun.wall <= 0) {
                    continue; // left out by a filter
                }
                char perSheet[32] = "-";
                if (perSheetAt100 > 0) {
                    std::snprintf(perSheet, sizeof perSheet, "%.2f",
                                  engineRun.wall / static_cast<double>(count) / perSheetAt100);
                }
                char line[160];
                std::snprintf(line, sizeof line, "%-14s  %-5s   %6lld   %12.2f (%9.2f)   %23s\n",
                              engine, floor, static_cast<long long>(count),
                              engineRun.wall / floorRun.wall,
                              engineRun.processor / floorRun.processor, perSheet);
                out << line;
            }
        }
        constexpr std::int64_t largest = runSizes[std::size(runSizes) - 1];
        compare(out, "engine, fresh writer against one already mapped", "Generate",
                "GenerateReused", largest);
        compare(out, "machine's cost of fresh memory: copy into fresh against mapped", "Floor",
                "Copy", largest);
    }

private:
    struct Figures {
        double wall = 0;
        double processor = 0;
        double faults = 0;
    };

    Figures figure(const std::string& name, std::int64_t count) const {
        const auto found = figures.find({name, count});
        return found == figures.end() ? Figures {} : found->second;
    }

    // One line: both runs' wall and processor times (microseconds) and page faults, and the
    // ratio of their processor times.
    void compare(std::ostream& out, const char* what, const char* fresh, const char* mapped,
                 std::int64_t count) const {
        const Figures a = figure(fresh, count);
        const Figures b = figure(mapped, count);
        if (a.wall <= 0 || b.wall <= 0) {
            return;
        }
        char line[320];
        std::snprintf(line, sizeof line,
                      "%s, %lld sheets:\n  %s %.0f us (processor %.0f us, %.0f faults), %s "
                      "%.0f us (processor %.0f us, %.0f faults): %.2f times (processor %.2f)\n",
                      what, static_cast<long long>(count), fresh, a.wall, a.processor, a.faults,
                      mapped, b.wall, b.processor, b.faults, a.wall / b.wall,
                      a.processor / b.processor);
        out << line;
    }

    std::map<std::pair<std::string, std::int64_t>, Figures> figures;
};

} // namespace
} // namespace korvessa

int main(int argc, char** argv) {
    korvessa::registerRuns();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    korvessa::RatioReporter reporter(benchmark::ConsoleReporter::OO_Tabular);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
