// Frame budgets: a playfield frame, a playing tick and an attract tick into the memory back
// buffer, each printed as a multiple of one memcpy of the frame's bytes in the same run.
#include <benchmark/benchmark.h>

#include <cstring>
#include <iostream>
#include <map>
#include <vector>

#include "core/attract/attract_screens.h"
#include "core/flow/game_tick.h"
#include "core/flow/render_playfield.h"
#include "headless/headless_platform.h"

namespace {

using namespace glomper;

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
    const size_t bytes = 400 * 420 * 3;
    std::vector<uint8_t> source(bytes, 1);
    std::vector<uint8_t> target(bytes);
    for (auto _ : state) {
        std::memcpy(target.data(), source.data(), bytes);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_FrameMemcpy);

void BM_RenderPlayfield(benchmark::State& state) {
    BenchGame b;
    NewGame(b.game, b.platform);
    for (auto _ : state) {
        RenderPlayfield(b.game, b.platform);
        b.Forget();
    }
}
BENCHMARK(BM_RenderPlayfield);

void BM_PlayingTick(benchmark::State& state) {
    BenchGame b;
    NewGame(b.game, b.platform);
    const int32_t keys[] = {37, 38, 39, 40};
    int64_t n = 0;
    for (auto _ : state) {
        KeyDown(b.game, keys[(n++ / 7) % 4]);
        b.platform.clock += TICK_PERIOD_MS;
        GameTick(b.game, b.platform);
        if (b.game.flow.gameState != STATE_PLAYING) {
            NewGame(b.game, b.platform);
        }
        b.Forget();
    }
}
BENCHMARK(BM_PlayingTick);

void BM_AttractTick(benchmark::State& state) {
    BenchGame b;
    for (auto _ : state) {
        b.platform.clock += TICK_PERIOD_MS;
        GameTick(b.game, b.platform);
        b.Forget();
    }
}
BENCHMARK(BM_AttractTick);

// Prints as usual and keeps each benchmark's time per iteration for the ratios.
class RatioReporter : public benchmark::ConsoleReporter {
  public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            times[run.benchmark_name()] = run.GetAdjustedRealTime();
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
    const double floor = reporter.times["BM_FrameMemcpy"];
    if (floor > 0) {
        for (const char* name : {"BM_RenderPlayfield", "BM_PlayingTick", "BM_AttractTick"}) {
            if (reporter.times.count(name) != 0) {
                std::cout << name << " / one frame memcpy: " << reporter.times[name] / floor
                          << "\n";
            }
        }
    }
    benchmark::Shutdown();
    return 0;
}
