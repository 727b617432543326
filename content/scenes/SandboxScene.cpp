#include "content/scenes/SandboxScene.h"

#include <array>

#include "content/scenes/CircleMover.h"
#include "engine/core/GameObject.h"
#include "engine/math/Quaternion.h"

namespace content {

using engine::GameObject;
using engine::Vector3;

namespace {

struct Prop {
    const char* name;
    Vector3 position;
    Vector3 scale = Vector3::one();
    float yaw = 0.0f;  // degrees
};

constexpr std::array<Prop, 4> kProps{{
    {.name = "Ground", .position = {0, 0, 0}, .scale = {40, 1, 40}},
    {.name = "Crate", .position = {-6, 0.5f, 4}, .yaw = 20},
    {.name = "Crate", .position = {5, 0.5f, -3}, .yaw = -35},
    {.name = "Pillar", .position = {0, 2, 0}, .scale = {1, 4, 1}},
}};

}  // namespace

void BuildSandboxScene(engine::Scene&) {
    GameObject& camera = GameObject::Create("Main Camera");
    camera.tag = "MainCamera";
    camera.transform().SetPosition({0, 12, -18});
    camera.transform().LookAt({0, 0, 0});

    GameObject& light = GameObject::Create("Directional Light");
    light.transform().SetEulerAngles({50, -30, 0});

    for (const Prop& p : kProps) {
        GameObject& go = GameObject::Create(p.name);
        go.transform().SetPosition(p.position);
        go.transform().SetLocalScale(p.scale);
        go.transform().SetEulerAngles({0, p.yaw, 0});
    }

    GameObject& orbiter = GameObject::Create("Orbiter");
    auto& mover = orbiter.AddComponent<CircleMover>();
    mover.center = {0, 0.5f, 0};
    mover.radius = 8.0f;
    mover.lapSeconds = 4.0f;
}

}  // namespace content
