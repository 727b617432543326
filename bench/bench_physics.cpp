// One physics step of four dynamic bodies, as a race runs fifty times a second: its cost and
// the allocations our code makes in it (Bullet's own go through malloc and are not counted).
#include <benchmark/benchmark.h>

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <new>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Mesh.h"
#include "engine/testing/World.h"

#include "CountingAllocator.h"

namespace {

using namespace engine;

constexpr float kStep = 0.02f;

// A flat ground of 40 × 40 quads, 1 m each, as a track's road mesh would be.
std::shared_ptr<Mesh> Ground() {
    auto mesh = std::make_shared<Mesh>();
    const int n = 40;
    for (int z = 0; z <= n; ++z)
        for (int x = 0; x <= n; ++x)
            mesh->vertices.push_back(
                {static_cast<float>(x - n / 2), 0, static_cast<float>(z - n / 2)});
    std::vector<int> tris;
    for (int z = 0; z < n; ++z)
        for (int x = 0; x < n; ++x) {
            const int i = z * (n + 1) + x;
            tris.insert(tris.end(), {i, i + n + 1, i + n + 2, i, i + n + 2, i + 1});
        }
    mesh->SetTriangles(std::move(tris));
    return mesh;
}

struct Scene {
    testing::World world;
    PhysicsWorld* physics = nullptr;
    std::vector<Rigidbody*> bodies;

    explicit Scene(bool onGround) {
        physics = &Runtime::current().GetSystem<PhysicsWorld>();
        if (onGround) {
            GameObject::Create("Ground").AddComponent<MeshCollider>().sharedMesh = Ground();
        } else {
            physics->SetGravity(Vector3::zero());
        }
        for (int i = 0; i < 4; ++i) {
            GameObject& go = GameObject::Create("Body");
            go.transform().SetPosition(
                {static_cast<float>(i) * 4.0f - 6.0f, onGround ? 0.6f : 5.0f, 0});
            Rigidbody& rb = go.AddComponent<Rigidbody>();
            rb.constraints =
                RigidbodyConstraints::FreezeRotationX | RigidbodyConstraints::FreezeRotationZ;
            if (i % 2 == 0) {
                go.AddComponent<BoxCollider>().size = {0.6f, 1.0f, 2.0f};
            } else {
                auto& capsule = go.AddComponent<CapsuleCollider>();
                capsule.center = {0, 0.1f, 0};
                capsule.radius = 0.5f;
                capsule.direction = 2;
            }
            bodies.push_back(&rb);
        }
    }
};

// Runs steps the way a race does (velocities set by code, then the step) and reports the
// allocations per step once the scene has settled.
template <class Drive>
void RunSteps(benchmark::State& state, Scene& scene, Drive drive) {
    long long step = 0;
    for (; step < 100; ++step) {
        drive(step);
        scene.physics->OnFixedStep(kStep);
    }
    const long long before = g_allocations.load();
    long long steps = 0;
    for (auto _ : state) {
        drive(step++);
        scene.physics->OnFixedStep(kStep);
        ++steps;
    }
    state.counters["allocs_per_step"] =
        static_cast<double>(g_allocations.load() - before) / static_cast<double>(steps);
}

void BM_PhysicsStep_TouchingNothing(benchmark::State& state) {
    Scene scene(false);
    for (Rigidbody* rb : scene.bodies) rb->SetVelocity({0, 0, 0.1f});
    RunSteps(state, scene, [](long long) {});
}
BENCHMARK(BM_PhysicsStep_TouchingNothing)->MinTime(0.1);

void BM_PhysicsStep_RidingOnGroundMesh(benchmark::State& state) {
    Scene scene(true);
    // Each body rides a circle of 6 m at 8 m/s, its velocity set every step as a bike's is.
    RunSteps(state, scene, [&](long long step) {
        const float t = static_cast<float>(step) * kStep;
        for (size_t i = 0; i < scene.bodies.size(); ++i) {
            const float a = t * 8.0f / 6.0f + static_cast<float>(i) * 1.5f;
            const float vy = scene.bodies[i]->velocity().y;
            scene.bodies[i]->SetVelocity({8.0f * std::cos(a), vy, 8.0f * std::sin(a)});
        }
    });
}
BENCHMARK(BM_PhysicsStep_RidingOnGroundMesh)->MinTime(0.1);

}  // namespace

BENCHMARK_MAIN();
