/*
 * Builds a small scene in code: a camera, a directional light, four props from a table and an
 * orbiting object. BuildSandboxScene first creates them without any visuals, then Dress adds the
 * camera and light components, finds the props by name to give them art, and places the scenery
 * and a rider around them. Dress therefore has to run last.
 */
#include "content/scenes/SandboxScene.h"

#include <array>
#include <vector>

#include "content/art/Art.h"
#include "content/art/ArtTextures.h"
#include "content/scenes/CircleMover.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"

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

// Crates and pillar sit at half their vertical scale: the pillar is 4 high at y 2, so a unit shape
// centred on its origin would rest on y 0.
constexpr std::array<Prop, 4> kProps{{
    {.name = "Ground", .position = {0, 0, 0}, .scale = {40, 1, 40}},
    {.name = "Crate", .position = {-6, 0.5f, 4}, .yaw = 20},
    {.name = "Crate", .position = {5, 0.5f, -3}, .yaw = -35},
    {.name = "Pillar", .position = {0, 2, 0}, .scale = {1, 4, 1}},
}};

// Adds both components without looking for existing ones, so call it once per object.
GameObject& Show(GameObject& go, const char* mesh) {
    go.AddComponent<engine::MeshFilter>().sharedMesh = Art::Mesh(mesh);
    go.AddComponent<engine::MeshRenderer>().SetSharedMaterials(Art::MaterialsFor(mesh));
    return go;
}

GameObject& Place(const char* name, const char* mesh, Vector3 position, float yaw = 0.0f) {
    GameObject& go = GameObject::Create(name);
    go.transform().SetPosition(position);
    go.transform().SetEulerAngles({0, yaw, 0});
    return Show(go, mesh);
}

// What makes the sandbox worth looking at in a window: the art on the props, a rider on a
// bike behind the start tapes on a dirt patch, a stand, the band and floodlights behind.
void Dress(GameObject& camera, GameObject& light) {
    auto& cam = camera.AddComponent<engine::Camera>();
    cam.clearFlags = engine::CameraClearFlags::SolidColor;
    cam.backgroundColor = sky::kDay;
    auto& sun = light.AddComponent<engine::Light>();
    sun.color = {1.0f, 0.96f, 0.88f, 1.0f};
    // Uses the light's current direction, so the light must be rotated before Dress is called.
    ApplyToonLighting(light.transform().forward());

    // Collected first and dressed afterwards, so no components are added during the walk over the
    // runtime's objects. The ground matches neither name and gets no mesh.
    std::vector<GameObject*> props;
    engine::Runtime::current().ForEachObject([&](GameObject& go) {
        if (go.name == "Crate" || go.name == "Pillar") props.push_back(&go);
    });
    for (GameObject* go : props) Show(*go, go->name == "Crate" ? "crate" : "pillar");
    // Gives tiles at x -10 and 10, sunk by 0.02 so they don't share a plane with the dirt patch at
    // 0.
    for (float x : {-20.0f, 20.0f}) Place("Infield", "infield_grass", {x * 0.5f, -0.02f, 10}, 90);
    Place("Dirt", "dirt_patch", {0, 0, -4});
    Place("Grandstand", "grandstand", {0, 0, 16});
    // Five panels 4 apart, at x -8, -4, 0, 4 and 8, centred in front of the stand.
    for (int i = 0; i < 5; ++i) Place("Band", "fence_panel", {-8.0f + 4.0f * static_cast<float>(i), 0, 13});
    for (float x : {-14.0f, 14.0f}) Place("Floodlight", "floodlight_mast", {x, 0, 14});
    Place("Start Gate", "start_gate", {0, 0, -5});
    Place("Start Tapes", "start_tapes", {0, 0, -5});

    // Two units behind the tapes, on the camera's side.
    GameObject& rider = GameObject::Create("Rider");
    rider.transform().SetPosition({1.5f, 0, -7});
    rider.transform().SetEulerAngles({0, 25, 0});
    BuildRiderAndBike(rider);
}

}  // namespace

void BuildSandboxScene(engine::Scene&) {
    GameObject& camera = GameObject::Create("Main Camera");
    camera.tag = "MainCamera";
    camera.transform().SetPosition({0, 12, -18});
    // Needs the position set first, since the aim is worked out from it: 12 up and 18 back gives a
    // downward pitch of about 34 degrees.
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

    Dress(camera, light);
}

}  // namespace content
