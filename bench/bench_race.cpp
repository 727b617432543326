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
#include "content/sim/RaceScene.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/testing/World.h"
#include "game/bike/BikeController.h"
#include "game/modes/TestingModeGameController.h"
#include "game/race/RaceData.h"
#include "game/race/RaceResult.h"
#include "game/race/StadiumGameController.h"

namespace {

using namespace engine;
using Clock = std::chrono::steady_clock;

constexpr float kStep = 0.02f;
constexpr double kLeadIn = 30.0;  // the countdown, the start and a lap and a half of riding
constexpr int kRecorded = 3000;   // steps of motion recorded for the floor (a minute)

// What a bike controller left on its body in one step, just before the physics step.
struct BikeStep {
    Vector3 velocity;
    Quaternion rotation;
};

// Registered after every race behaviour, so its FixedUpdate runs last in the step: it writes
// down the velocities and headings the bikes go into the physics step with.
class MotionRecorder : public Behaviour {
public:
    std::vector<Rigidbody*> bikes;
    std::vector<std::vector<BikeStep>>* out = nullptr;

    void FixedUpdate() override {
        if (!out) return;
        std::vector<BikeStep> step;
        for (Rigidbody* b : bikes) step.push_back({b->velocity(), b->transform().rotation()});
        out->push_back(std::move(step));
    }
};

// Four computer riders in a race that never ends while measured (the mode reserves the lap
// times of so many laps before the start).
void UseTestingMode() {
    RaceData race;
    race.gameMode = GameMode::Testing;
    race.playerModel = PlayerModel::None;
    race.testing.laps = 100000;
    race.testing.timeLimit = 1.0e9f;
    RaceData::Shared() = std::move(race);
}

std::vector<Rigidbody*> Bikes() {
    std::vector<Rigidbody*> bikes;
    for (BikeController* b : FindObjectsOfType<BikeController>()) bikes.push_back(b->RigidBody());
    return bikes;
}

// The race, loaded and run through its lead-in in a fresh engine.
struct Race {
    testing::World world{testing::WorldOptions{.frameSeconds = kStep}};
    bool ok = false;
    Race() {
        content::InstallRaceScenes();
        UseTestingMode();
        ok = Runtime::current().LoadSceneImmediate("Stadium_001") &&
             FindObjectOfType<TestingModeGameController>() != nullptr;
        if (ok) world.RunSeconds(kLeadIn);
    }
};

std::vector<std::vector<BikeStep>> RecordMotion() {
    Race race;
    std::vector<std::vector<BikeStep>> motion;
    if (!race.ok) return motion;
    motion.reserve(kRecorded);
    auto& recorder = GameObject::Create("MotionRecorder").AddComponent<MotionRecorder>();
    recorder.bikes = Bikes();
    recorder.out = &motion;
    race.world.RunFrames(kRecorded);
    return motion;
}

struct Measure {
    double nanosPerStep = 0, allocationsPerStep = 0;
};

// The race itself: engine frames of one fixed step each.
Measure RaceSteps(int steps) {
    Race race;
    if (!race.ok) return {};
    const long long before = AllocationCount();
    const auto start = Clock::now();
    race.world.RunFrames(steps);
    const double ns = std::chrono::duration<double, std::nano>(Clock::now() - start).count();
    return {ns / steps, static_cast<double>(AllocationCount() - before) / steps};
}

// The floor: the same world after the same lead-in, the game's behaviours gone, the recorded
// motion replayed into the bodies before each bare physics step.
Measure FloorSteps(const std::vector<std::vector<BikeStep>>& motion, int steps) {
    Race race;
    if (!race.ok || motion.empty()) return {};
    const std::vector<Rigidbody*> bikes = Bikes();
    std::vector<Behaviour*> behaviours;
    Runtime::current().ForEachObject([&](GameObject& go) {
        for (Behaviour* b : go.GetComponents<Behaviour>()) behaviours.push_back(b);
    });
    for (Behaviour* b : behaviours) Object::DestroyImmediate(b);
    PhysicsWorld& physics = Runtime::current().GetSystem<PhysicsWorld>();
    const long long before = AllocationCount();
    const auto start = Clock::now();
    for (int i = 0; i < steps; ++i) {
        const std::vector<BikeStep>& step = motion[static_cast<size_t>(i) % motion.size()];
        for (size_t b = 0; b < bikes.size() && b < step.size(); ++b) {
            bikes[b]->transform().SetRotation(step[b].rotation);
            bikes[b]->SetVelocity(step[b].velocity);
        }
        physics.OnFixedStep(kStep);
    }
    const double ns = std::chrono::duration<double, std::nano>(Clock::now() - start).count();
    return {ns / steps, static_cast<double>(AllocationCount() - before) / steps};
}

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
