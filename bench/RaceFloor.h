// The race of the race benchmarks and the floor it is measured against: four computer riders
// in Stadium_001 in the Testing mode after a lead-in, and the same world with every game
// behaviour removed, its bikes driven along the motion the race gave them (recorded step by
// step) with nothing but the physics step run. Include bench/CountingAllocator.h first, in the
// one source file of the program.
#pragma once
#include <chrono>
#include <vector>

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
[[maybe_unused]] Measure RaceSteps(int steps) {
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

}  // namespace
