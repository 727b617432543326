// The game's procedural art by name: meshes, textures, materials and UI sprites, built on first
// use and cached per Runtime, so every caller in one run shares the same assets and a new
// run (or test) starts fresh. Unknown names log a warning and return nullptr.
//
//   auto mesh = content::Art::Mesh("bike_frame");
//   image.sprite = content::Art::Sprite("icon_money");
#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"

namespace engine {
class GameObject;
}

namespace content {

class Art {
public:
    static std::shared_ptr<engine::Mesh> Mesh(std::string_view name);
    static std::shared_ptr<engine::Texture2D> Texture(std::string_view name);
    static std::shared_ptr<engine::Material> Material(std::string_view name);
    static std::shared_ptr<engine::Sprite> Sprite(std::string_view name);
    // Paints a sprite now if no earlier run left it in the cache, and keeps none of its pixels
    // until it is drawn: a screen's art is ready without a stall, and what is not shown yet
    // (a race's finish panels) holds no memory; the first draw reads it back from the cache.
    static void WarmSprite(std::string_view name);
    // The presets for each sub-mesh of a named mesh, in slot order.
    static std::vector<std::shared_ptr<engine::Material>> MaterialsFor(std::string_view meshName);

    // Builds everything now (about half a second), so nothing is drawn mid-race; start-up
    // calls this once a runtime exists.
    static void Preload();

    static const std::vector<std::string>& MeshNames();
    static const std::vector<std::string>& TextureNames();
    static const std::vector<std::string>& MaterialNames();
    static const std::vector<std::string>& SpriteNames();
};

// Sets the toon shader's globals: the three-step ramp, sun and shadow-side colours and the
// direction light travels.
void ApplyToonLighting(engine::Vector3 lightDirection = {0.35f, -0.8f, 0.5f},
                       engine::Color primary = {1.0f, 0.97f, 0.9f, 1.0f},
                       engine::Color secondary = {0.45f, 0.5f, 0.65f, 1.0f});

// The objects BuildRiderAndBike makes under its root.
struct RiderAndBike {
    engine::GameObject* bike = nullptr;
    engine::GameObject* frontWheel = nullptr;  // spins about its local x
    engine::GameObject* rearWheel = nullptr;
    engine::GameObject* body = nullptr;
    engine::GameObject* head = nullptr;
};

// Children "Bike", "FrontWheel", "RearWheel", "Body" and "Head" of `root`, each with a
// MeshFilter and MeshRenderer carrying the shared art meshes and material presets. The rig's
// origin is on the ground under the bike (about 2 m long, facing +z); wheels sit on their axles
// and the head on the rider's neck, so skins can swap each part's mesh or materials alone.
RiderAndBike BuildRiderAndBike(engine::GameObject& root);

struct ChestLayout {
    // Where the lid's hinge sits on the base (the back top edge), in the chest's space.
    static constexpr engine::Vector3 kHinge{0.0f, 0.45f, 0.275f};
};

struct Chest {
    engine::GameObject* base = nullptr;
    engine::GameObject* lid = nullptr;  // turn about its local x, positive degrees to open
};

// A lootbox chest under `root` (children "Base" and "Lid"), dressed for its type: "COMMON"
// (wood and iron), "EPIC" (purple and silver) or "LEGENDARY" (red and gold). The lock side
// faces -z. An unknown type warns and shows COMMON.
Chest BuildChest(engine::GameObject& root, std::string_view type);

}  // namespace content
