// One physics step of a four-bike race with every rule and the computer riders on, as a ratio
// to a bare physics step of four bodies of the same shape measured in the same run, with the
// allocations per step (counted by the global operator new of CountingAllocator.h; Bullet's
// own go through malloc and are not counted). A race step is one engine frame of 0.02 s: the
// fixed step with all FixedUpdates, the physics and its callbacks, then Update, coroutines
// and LateUpdate.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <vector>

#include "bench/CountingAllocator.h"
#include "content/sim/RaceScene.h"
#include "content/templates/BikeTemplates.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/testing/World.h"
#include "game/race/RaceData.h"
#include "game/race/RaceResult.h"
#include "game/race/StadiumGameController.h"
#include "game/race/TestingModeGameController.h"

namespace {

using namespace engine;
using Clock = std::chrono::steady_clock;

constexpr float kStep = 0.02f;

// Nanoseconds per bare step: four free bodies shaped as the bikes are, riding circles with
// their velocities set by code every step, nothing else in the world.
double BareStepNanoseconds() {
    testing::World world;
    PhysicsWorld& physics = Runtime::current().GetSystem<PhysicsWorld>();
    physics.SetGravity(Vector3::zero());
    std::vector<Rigidbody*> bodies;
    for (int i = 0; i < 4; ++i) {
        GameObject& go = GameObject::Create("Body");
        go.transform().SetPosition({static_cast<float>(i) * 2.0f, 0.0f, 0.0f});
        auto& body = go.AddComponent<Rigidbody>();
        body.mass = content::BikeTemplates::kMass;
        body.useGravity = false;
        body.constraints = RigidbodyConstraints::FreezePositionY | RigidbodyConstraints::FreezeRotation;
        GameObject& hull = GameObject::Create("Collider", &go.transform());
        hull.AddComponent<BoxCollider>().size = {content::BikeTemplates::kBodyWidth, content::BikeTemplates::kBodyHeight,
                                                 content::BikeTemplates::kBodyLength};
        bodies.push_back(&body);
    }
    world.RunFrames(1);
    auto drive = [&](long long step) {
        const float t = static_cast<float>(step) * kStep;
        for (size_t i = 0; i < bodies.size(); ++i) {
            const float a = t * 0.5f + static_cast<float>(i);
            bodies[i]->SetVelocity({12.0f * std::cos(a), 0.0f, 12.0f * std::sin(a)});
        }
    };
    long long step = 0;
    for (; step < 200; ++step) {
        drive(step);
        physics.OnFixedStep(kStep);
    }
    const int n = 20000;
    const auto start = Clock::now();
    for (int i = 0; i < n; ++i) {
        drive(step++);
        physics.OnFixedStep(kStep);
    }
    return std::chrono::duration<double, std::nano>(Clock::now() - start).count() / n;
}

void BM_RaceStep_FourBikesAllRules(benchmark::State& state) {
    const double bare = BareStepNanoseconds();
    testing::World world(testing::WorldOptions{.frameSeconds = kStep});
    content::InstallRaceScenes();
    RaceData::Shared().gameMode = GameMode::Testing;
    StadiumGameController::RegisterModeController(GameMode::Testing, [](StadiumGameController& controller) {
        auto& mode = controller.gameObject().AddComponent<TestingModeGameController>();
        mode.laps = 100000;  // the race never ends while measured
        mode.timeLimit = 1.0e9f;
        mode.Initialize(controller);
        // A lap time is kept per finished lap: a race this long reserves them before the start.
        controller.Result().participants.ReserveLaps(mode.laps);
    });
    if (!Runtime::current().LoadSceneImmediate("Stadium_001")) {
        state.SkipWithError("Stadium_001 did not load");
        return;
    }
    TestingModeGameController* mode = FindObjectOfType<TestingModeGameController>();
    if (!mode) {
        state.SkipWithError("no Testing mode in the stadium");
        return;
    }
    // The countdown, the start and a lap and a half of riding before measuring.
    world.RunSeconds(30.0);

    const long long before = AllocationCount();
    long long steps = 0;
    const auto start = Clock::now();
    for (auto _ : state) {
        world.RunFrames(1);
        ++steps;
    }
    const double perStep = std::chrono::duration<double, std::nano>(Clock::now() - start).count() / static_cast<double>(steps);
    state.counters["allocs_per_step"] = static_cast<double>(AllocationCount() - before) / static_cast<double>(steps);
    state.counters["bare_step_ns"] = bare;
    state.counters["ratio_to_bare_step"] = perStep / bare;
    state.counters["race_started"] = mode->raceStarted ? 1.0 : 0.0;
    StadiumGameController::RegisterModeController(GameMode::Testing, nullptr);
}
BENCHMARK(BM_RaceStep_FourBikesAllRules)->MinTime(0.5);

}  // namespace

BENCHMARK_MAIN();
