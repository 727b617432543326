// One physics step of a four-bike race in Stadium_001 with every rule and the computer riders
// on, against a floor of the same world: the same stadium (band meshes, checkpoint triggers,
// the bikes' bodies and colliders) loaded the same way, with every game behaviour removed,
// its bikes driven along the very motion the race gave them (the velocities and headings the
// bike controllers set, step by step) and nothing but the physics step run. The ratio is
// what the game's rules, computer riders, sensors and the frame around them cost on top of
// the physics they drive. Allocations are counted at malloc, so Bullet's count too.
//
// A race step is one engine frame of 0.02 s: the fixed step with all FixedUpdates, the physics
// and its callbacks, then Update, coroutines and LateUpdate.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <vector>

#include "bench/BenchReport.h"
#include "bench/CountingAllocator.h"
#include "bench/RaceFloor.h"

namespace {

using namespace engine;

void BM_RaceStep_FourBikesAllRules(benchmark::State& state) {
    Race race;
    if (!race.ok) {
        state.SkipWithError("Stadium_001 did not load in the Testing mode");
        return;
    }
    const long long before = AllocationCount();
    long long steps = 0;
    for (auto _ : state) {
        race.world.RunFrames(1);
        ++steps;
    }
    state.counters["allocs_per_step"] =
        static_cast<double>(AllocationCount() - before) / static_cast<double>(steps);
}
BENCHMARK(BM_RaceStep_FourBikesAllRules)->MinTime(0.3);

void Report(int runs) {
    const std::vector<std::vector<BikeStep>> motion = RecordMotion();
    if (motion.empty()) {
        std::printf("figure: race step: Stadium_001 did not load in the Testing mode\n");
        return;
    }
    bench::Figure step{"race step, 4 riders, all rules and AI (floor: physics of the same world and motion)",
                       "us", bench::Better::Lower};
    bench::Figure raceAllocs{"heap allocations per race step (malloc counted)", "", bench::Better::Lower};
    bench::Figure floorAllocs{"heap allocations per bare physics step of the race's world", "",
                              bench::Better::Lower};
    bench::Figure realTime{"race simulated seconds per wall second (floor: bare physics)", "x",
                           bench::Better::Higher};
    for (int r = 0; r < runs; ++r) {
        const Measure floor = FloorSteps(motion, kRecorded);
        const Measure race = RaceSteps(kRecorded);
        step.Add(race.nanosPerStep / 1000.0, floor.nanosPerStep / 1000.0);
        raceAllocs.Add(race.allocationsPerStep);
        floorAllocs.Add(floor.allocationsPerStep);
        realTime.Add(kStep * 1e9 / race.nanosPerStep, kStep * 1e9 / floor.nanosPerStep);
    }
    step.Print(bench::Target{1.5, true});
    raceAllocs.Print(0.0);
    floorAllocs.PrintNoTarget();
    realTime.PrintNoTarget();
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    Report(bench::Runs());
    return 0;
}
