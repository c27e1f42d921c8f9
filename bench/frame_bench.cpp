// Frame budgets: a playfield frame, a playing tick and an attract tick into the memory back
// buffer, each printed as a multiple of one memcpy of the frame's bytes in the same run.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "core/attract/attract_screens.h"
#include "core/flow/game_tick.h"
#include "core/flow/render_playfield.h"
#include "core/gfx/presentation.h"
#include "headless/headless_platform.h"
#include "headless/waits.h"

namespace {

using namespace glomper;

// Each figure is the median of several runs, so a busy moment of the machine moves it little.
constexpr int REPEATS = 5;

struct BenchGame {
    Game game;
    HeadlessPlatform platform;
    BenchGame() { InitGame(game, platform); }
    // The records would grow without end over millions of frames.
    void Forget() {
        platform.texts.clear();
        platform.events.clear();
    }
};

void BM_FrameMemcpy(benchmark::State& state) {
    const size_t bytes = sizeof(uint32_t) * BACK_BUFFER_WIDTH * BACK_BUFFER_HEIGHT;
    std::vector<uint8_t> source(bytes, 1);
    std::vector<uint8_t> target(bytes);
    for (auto _ : state) {
        std::memcpy(target.data(), source.data(), bytes);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_FrameMemcpy)->Repetitions(REPEATS)->ReportAggregatesOnly();

void BM_RenderPlayfield(benchmark::State& state) {
    BenchGame b;
    NewGame(b.game, b.platform);
    for (auto _ : state) {
        RenderPlayfield(b.game, b.platform);
        b.Forget();
    }
}
BENCHMARK(BM_RenderPlayfield)->Repetitions(REPEATS)->ReportAggregatesOnly();

void BM_PlayingTick(benchmark::State& state) {
    BenchGame b;
    NewGame(b.game, b.platform);
    const int32_t keys[] = {37, 38, 39, 40};
    int64_t n = 0;
    for (auto _ : state) {
        KeyDown(b.game, keys[(n++ / 7) % 4]);
        b.platform.clock += TICK_PERIOD_MS;
        TickSettled(b.game, b.platform);
        if (b.game.flow.gameState != STATE_PLAYING) {
            NewGame(b.game, b.platform);
        }
        b.Forget();
    }
}
BENCHMARK(BM_PlayingTick)->Repetitions(REPEATS)->ReportAggregatesOnly();

void BM_AttractTick(benchmark::State& state) {
    BenchGame b;
    for (auto _ : state) {
        b.platform.clock += TICK_PERIOD_MS;
        TickSettled(b.game, b.platform);
        b.Forget();
    }
}
BENCHMARK(BM_AttractTick)->Repetitions(REPEATS)->ReportAggregatesOnly();

// Prints as usual and keeps each benchmark's median time per iteration for the ratios.
class RatioReporter : public benchmark::ConsoleReporter {
  public:
    // Plain text: no colour codes run into the ratio lines.
    RatioReporter() : ConsoleReporter(OO_None) {}
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median") {
                times[run.run_name.function_name] = run.GetAdjustedRealTime();
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> times;
};

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // One line a figure, "ratio NAME FIGURE", for scripts and the README.
    const double floor = reporter.times["BM_FrameMemcpy"];
    if (floor > 0) {
        for (const char* name : {"RenderPlayfield", "PlayingTick", "AttractTick"}) {
            const std::string benchmarkName = std::string("BM_") + name;
            if (reporter.times.count(benchmarkName) != 0) {
                std::printf("ratio %s %.2f\n", name, reporter.times[benchmarkName] / floor);
            }
        }
    }
    benchmark::Shutdown();
    return 0;
}
