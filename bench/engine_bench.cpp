// Whole Generate runs with the production random source and every stage, each beside a floor
// that writes the same number of bytes:
// - Generate starts every run from an empty writer whose memory has gone back to the system,
//   as a large run of the program does, since the program hands a large run's memory back
//   once the text is shown. Its floor, Floor, copies the bytes into a fresh buffer.
// - GenerateReused keeps its writer from run to run, as a series of small runs does. Its
//   floor, Copy, copies the bytes into a buffer that is kept as well.
// The reporter at the end prints each engine time as a multiple of its floor, and the cost
// per sheet against the 100-sheet run.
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

void countSheetsAndBytes(benchmark::State& state, std::int64_t bytes) {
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
    for (auto _ : state) {
        SheetWriter writer;
        generator.generate(options, writer, random);
        benchmark::DoNotOptimize(writer.text().data());
        bytes += static_cast<std::int64_t>(writer.text().size());
        writer.release();
        returnFreeMemory(state);
    }
    countSheetsAndBytes(state, bytes);
}

void generateReused(benchmark::State& state) {
    const auto options = heaviestOptions(state.range(0));
    const CharacterGenerator generator;
    SystemRandomSource random;
    SheetWriter writer;
    std::int64_t bytes = 0;
    for (auto _ : state) {
        generator.generate(options, writer, random);
        benchmark::DoNotOptimize(writer.text().data());
        bytes += static_cast<std::int64_t>(writer.text().size());
    }
    countSheetsAndBytes(state, bytes);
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
    for (auto _ : state) {
        std::string fresh;
        fresh.append(text);
        benchmark::DoNotOptimize(fresh.data());
        benchmark::ClobberMemory();
        std::string().swap(fresh);
        returnFreeMemory(state);
    }
    countSheetsAndBytes(state, state.iterations() * static_cast<std::int64_t>(text.size()));
}

void copyReused(benchmark::State& state) {
    const auto& text = sampleText(state.range(0));
    std::string kept;
    for (auto _ : state) {
        kept.clear();
        kept.append(text);
        benchmark::DoNotOptimize(kept.data());
        benchmark::ClobberMemory();
    }
    countSheetsAndBytes(state, state.iterations() * static_cast<std::int64_t>(text.size()));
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
// floor, and its cost per sheet against its 100-sheet run. With repetitions the medians are
// compared.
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
                times[{run.run_name.function_name, std::stoll(run.run_name.args)}] =
                    run.GetAdjustedRealTime();
            }
        }
    }

    void Finalize() override {
        ConsoleReporter::Finalize();
        auto& out = GetOutputStream();
        out << "\nengine          floor   sheets   engine/floor   per sheet vs 100 sheets\n";
        for (const auto& [engine, floor] : pairings) {
            const double perSheetAt100 = time(engine, 100) / 100.0;
            for (const auto count : runSizes) {
                const double engineTime = time(engine, count);
                const double floorTime = time(floor, count);
                if (engineTime <= 0 || floorTime <= 0) {
                    continue; // left out by a filter
                }
                char perSheet[32] = "-";
                if (perSheetAt100 > 0) {
                    std::snprintf(perSheet, sizeof perSheet, "%.2f",
                                  engineTime / static_cast<double>(count) / perSheetAt100);
                }
                char line[128];
                std::snprintf(line, sizeof line, "%-14s  %-5s   %6lld   %12.2f   %23s\n", engine,
                              floor, static_cast<long long>(count), engineTime / floorTime,
                              perSheet);
                out << line;
            }
        }
    }

private:
    double time(const std::string& name, std::int64_t count) const {
        const auto found = times.find({name, count});
        return found == times.end() ? 0.0 : found->second;
    }

    std::map<std::pair<std::string, std::int64_t>, double> times;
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
