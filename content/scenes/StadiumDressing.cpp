#include "content/scenes/StadiumDressing.h"

#include <algorithm>
#include <cmath>

#include "content/art/Art.h"
#include "content/art/ArtTextures.h"
#include "content/scenes/StadiumDescription.h"
#include "content/scenes/StadiumScene.h"
#include "engine/core/Assets.h"
#include "engine/core/Delegate.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "game/core/GameObservers.h"
#include "game/scenery/EnvironmentData.h"

namespace content {

using engine::GameObject;
using engine::Vector3;

namespace {

auto StartHandler(StartTapes* tapes) {
    return engine::Delegate<void()>::Bind<&StartTapes::OnRaceStart>(tapes);
}

GameObject& Place(engine::Transform* parent, const char* name, const char* mesh, Vector3 position,
                  float yaw) {
    GameObject& go = GameObject::Create(name, parent);
    go.transform().SetPosition(position);
    go.transform().SetEulerAngles({0, yaw, 0});
    go.AddComponent<engine::MeshFilter>().sharedMesh = Art::Mesh(mesh);
    go.AddComponent<engine::MeshRenderer>().SetSharedMaterials(Art::MaterialsFor(mesh));
    return go;
}

// The environment's materials are shared by name across the run; texturing them once
// textures every renderer that uses them, whenever the level restyles the stadium.
void Texture(const MaterialDescription& material, const char* texture, float repeatU,
             float repeatV) {
    if (material.empty()) return;
    auto shared = material.Get();
    shared->SetMainTexture(Art::Texture(texture));
    shared->SetVector("_MainTex_ST", {repeatU, repeatV, 0, 0});
}

void TextureEnvironment(const StadiumDescription& d, const std::string& path) {
    const EnvironmentData* env =
        path.empty() ? nullptr : engine::Assets::Get<EnvironmentData>(path);
    if (!env) return;
    // Road uvs: across 0..1, along one unit per world unit; tiles: 0..1 per 20-unit tile.
    Texture(env->trackMaterial, "track_dirt", std::max(1.0f, std::round(d.trackWidth / 5.0f)),
            0.2f);
    Texture(env->insideTerrainMaterial, "infield_grass", 4.0f, 4.0f);
    Texture(env->outsideTerrainMaterial, "infield_grass", 4.0f, 4.0f);
}

engine::Color SkyOf(const std::string& lightingPreset) {
    if (lightingPreset.find("Night") != std::string::npos) return sky::kNight;
    if (lightingPreset.find("Evening") != std::string::npos) return sky::kEvening;
    return sky::kDay;
}

}  // namespace

void StartTapes::OnEnable() {
    GameObservers::OnRaceStart() += StartHandler(this);
}
void StartTapes::OnDisable() {
    GameObservers::OnRaceStart() -= StartHandler(this);
}

void StartTapes::Update() {
    if (!lifting || lifted_ >= liftHeight) return;
    const float step =
        liftSeconds > 0.0f ? liftHeight * engine::Time::deltaTime() / liftSeconds : liftHeight;
    const float move = std::min(step, liftHeight - lifted_);
    lifted_ += move;
    transform().SetLocalPosition(transform().localPosition() + Vector3{0, move, 0});
}

void DressStadium(const StadiumDescription& d, const std::string& lightingPreset,
                  const std::string& environmentData) {
    TextureEnvironment(d, d.environmentData);
    if (environmentData != d.environmentData) TextureEnvironment(d, environmentData);
    Texture(d.infieldMaterial, "infield_grass", 1.0f, 1.0f);
    Texture(d.band.material, "band_boards", 1.0f, 1.0f);

    if (engine::Camera* camera = engine::Camera::main()) {
        camera->clearFlags = engine::CameraClearFlags::SolidColor;
        camera->backgroundColor =
            SkyOf(lightingPreset.empty() ? d.lightningPreset : lightingPreset);
    }

    GameObject* env = GameObject::Find("ENVIRONMENT");
    engine::Transform* envT = env ? &env->transform() : nullptr;
    GameObject* standsGroup = nullptr;
    if (envT)
        if (engine::Transform* found = envT->Find(kStandsName)) standsGroup = &found->gameObject();
    if (!standsGroup) standsGroup = &GameObject::Create(kStandsName, envT);
    engine::Transform* stands = &standsGroup->transform();

    // Grandstands 12 units wide, fronts towards the track, behind the band with a walkway.
    constexpr float kStandWidth = 12.0f, kWalkway = 3.5f;
    const float sideX = d.BandRadius() + kWalkway;
    const int perSide =
        std::max(1, static_cast<int>((d.StraightLength() + 6.0f) / (kStandWidth + 1.0f)));
    for (int i = 0; i < perSide; ++i) {
        const float z =
            (static_cast<float>(i) - static_cast<float>(perSide - 1) * 0.5f) * (kStandWidth + 1.0f);
        Place(stands, "Grandstand", "grandstand", {sideX, 0, z}, 90.0f);
        Place(stands, "Grandstand", "grandstand", {-sideX, 0, z}, -90.0f);
    }
    // Behind the far bend only: the race camera looks along +z from behind the bikes, and a
    // stand behind the near bend would stand between it and the riders there.
    const float endZ = d.straightHalfLength + d.BandRadius() + kWalkway;
    for (float x : {-kStandWidth * 0.55f, kStandWidth * 0.55f})
        Place(stands, "Grandstand", "grandstand", {x, 0, endZ}, 0.0f);
    // Floodlights on the four corners, lamps facing the middle.
    const float lightX = sideX + 1.5f, lightZ = d.straightHalfLength + d.BandRadius() * 0.75f;
    for (float sx : {-1.0f, 1.0f})
        for (float sz : {-1.0f, 1.0f}) {
            // The lamps face the mast's -z: turn that towards the middle.
            const float yaw = std::atan2(sx * lightX, sz * lightZ) * 57.29578f;
            Place(stands, "Floodlight", "floodlight_mast", {sx * lightX, 0, sz * lightZ}, yaw);
        }

    // The start gate across the track a little ahead of the start slots.
    if (GameObject* start = GameObject::Find(kStartingLineName)) {
        const Vector3 at = start->transform().position() + Vector3{0, 0, 1.6f};
        GameObject& gate = Place(envT, kStartGateName, "start_gate", at, 0.0f);
        gate.transform().SetLocalScale({d.trackWidth / 11.0f, 1.0f, 1.0f});
        GameObject& tapes = Place(&gate.transform(), "Start Tapes", "start_tapes", at, 0.0f);
        tapes.AddComponent<StartTapes>();
    }
}

}  // namespace content
