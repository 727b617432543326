// speedway-sim's speed: races of computer riders on Stadium_001 run through the simulator the
// program uses (the stadium built once and kept between races), in simulated seconds per wall
// second on one thread, at 1, 4 and 10 laps with four riders and at 4 laps with two and eight.
// A series starts with the stadium's build, as a run of the program does, so short races pay
// for it as a player of the tool would. The floor, measured just before each series, is the
// bare physics of the same world along the motion of a four-rider race (bench/RaceFloor.h).
#include <chrono>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "bench/BenchReport.h"
#include "bench/CountingAllocator.h"
#include "bench/RaceFloor.h"
#include "content/sim/RaceSimulator.h"
#include "engine/core/Debug.h"

namespace {

struct Series {
    int laps, riders, races;  // races: enough for a second or so of simulation on this machine
    bool judged;              // four riders: the target applies
};

constexpr Series kSeries[] = {
    {1, 4, 12, true}, {4, 4, 4, true}, {10, 4, 2, true}, {4, 2, 4, false}, {4, 8, 3, false},
};

// Simulated seconds per wall second of one series.
double SimSpeed(const Series& series, uint32_t seed) {
    content::SimOptions options;
    options.stadium = "Stadium_001";
    options.laps = series.laps;
    options.riders = series.riders;
    options.races = series.races;
    options.seed = seed;
    double simulated = 0;
    const auto start = Clock::now();
    {
        content::RaceSimulator simulator(options);
        for (int race = 1; race <= series.races; ++race) simulated += simulator.RunRace(race).simulatedSeconds;
    }
    const double wall = std::chrono::duration<double>(Clock::now() - start).count();
    return wall > 0 ? simulated / wall : 0;
}

}  // namespace

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i)
        if (!std::string_view(argv[i]).starts_with("--benchmark_")) {
            std::fprintf(stderr, "usage: bench_sim (SPEEDWAY_BENCH_RUNS sets the runs)\n");
            return 2;
        }
    engine::Debug::SetConsoleEnabled(false);
    const std::vector<std::vector<BikeStep>> motion = RecordMotion();
    if (motion.empty()) {
        std::printf("figure: speedway-sim: Stadium_001 did not load in the Testing mode\n");
        return 0;
    }
    const int runs = bench::Runs();
    for (const Series& series : kSeries) {
        bench::Figure speed{"speedway-sim, " + std::to_string(series.riders) + " riders, " +
                                std::to_string(series.laps) + (series.laps == 1 ? " lap" : " laps") +
                                ", one thread (floor: bare physics of the race's world)",
                            "x", bench::Better::Higher};
        for (int r = 0; r < runs; ++r) {
            const Measure floor = FloorSteps(motion, 1500);
            const double floorSpeed = floor.nanosPerStep > 0 ? kStep * 1e9 / floor.nanosPerStep : 0;
            speed.Add(SimSpeed(series, static_cast<uint32_t>(r + 1)), floorSpeed);
        }
        engine::Debug::SetConsoleEnabled(true);
        if (series.judged)
            speed.Print(2000);
        else
            speed.PrintNoTarget();
        engine::Debug::SetConsoleEnabled(false);
    }
    return 0;
}
