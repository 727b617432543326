/*
 * Publishes rider, trail and bike art under the string keys by which skins are looked up.
 * RegisterSkinArt walks the colour tables below, so a new row is enough to add a design or a bike.
 * Meshes and materials are registered as finished objects, while a bike is registered as a builder
 * that calls DressBikeModel when it runs. Bike paint is made on first use by PaintOf and then
 * shared through the runtime's state.
 */
#include "content/art/SkinArt.h"

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "content/art/Art.h"
#include "content/art/ArtMeshes.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shader.h"
#include "game/economy/ArtLibrary.h"
#include "game/economy/BikeSkin.h"

namespace content {

using engine::Color;

namespace {

// One row yields two materials, so `name` must be unique and must match the ending of both the
// helmet and the suit skin.
struct Paint {
    const char* name;  // the skin's name without its kind: "Rookie" for "Helmet_Rookie"
    Color helmet, suit;
};

// One colour scheme per design; helmet and suit of a design match, as a set would.
constexpr std::array<Paint, 7> kDesigns{{
    {"Rookie", {0.95f, 0.95f, 0.95f, 1}, {0.16f, 0.3f, 0.78f, 1}},
    {"Stripes", {1.0f, 0.8f, 0.12f, 1}, {0.95f, 0.72f, 0.1f, 1}},
    {"Checker", {0.16f, 0.16f, 0.18f, 1}, {0.2f, 0.2f, 0.24f, 1}},
    {"Flames", {1.0f, 0.45f, 0.1f, 1}, {0.85f, 0.2f, 0.1f, 1}},
    {"Lightning", {0.25f, 0.65f, 1.0f, 1}, {0.22f, 0.45f, 0.95f, 1}},
    {"Chrome", {0.82f, 0.84f, 0.88f, 1}, {0.72f, 0.74f, 0.8f, 1}},
    {"Dragon", {0.2f, 0.7f, 0.3f, 1}, {0.14f, 0.52f, 0.24f, 1}},
}};

struct BikePaint {
    const char* skin;
    Color paint;
};

// The first row doubles as the fallback for unknown names in PaintOf, so keep the classic bike
// there. `skin` is compared whole, prefix included.
constexpr std::array<BikePaint, 6> kBikes{{
    {"Bike_Classic", {0.86f, 0.12f, 0.1f, 1}},
    {"Bike_Red", {0.92f, 0.08f, 0.2f, 1}},
    {"Bike_Blue", {0.15f, 0.35f, 0.88f, 1}},
    {"Bike_Tiger", {1.0f, 0.55f, 0.08f, 1}},
    {"Bike_Carbon", {0.17f, 0.17f, 0.19f, 1}},
    {"Bike_Gold", {1.0f, 0.8f, 0.22f, 1}},
}};

// Makes a new material on each call; sharing is up to the caller, as PaintOf does by storing the
// result.
std::shared_ptr<engine::Material> Toon(const std::string& name, Color color) {
    auto material = engine::Material::Create(engine::Shader::Find("Toon"), name);
    material->SetColor(color);
    return material;
}

// The rider's body in one sub-mesh: a suit skin names one material, which then colours the
// gear as well instead of leaving it undrawn.
std::shared_ptr<engine::Mesh> SingleMaterialSuit() {
    std::shared_ptr<engine::Mesh> source = Art::Mesh("rider_body");
    auto suit = std::make_shared<engine::Mesh>();
    // Without the source mesh the caller still gets a valid, empty mesh, never null.
    if (!source) return suit;
    suit->name = "Rider/Suit";
    suit->vertices = source->vertices;
    suit->normals = source->normals;
    suit->uv = source->uv;
    suit->colors = source->colors;
    // The indices refer to the vertices copied above, so these must keep their order and number.
    suit->SetTriangles(source->triangles());
    suit->RecalculateBounds();
    return suit;
}

// Bike paint materials are per runtime, shared by every model of that skin.
struct BikePaints {
    // Slots run parallel to kBikes and start out null; PaintOf fills them on demand.
    std::array<std::shared_ptr<engine::Material>, kBikes.size()> materials;
};

std::shared_ptr<engine::Material> PaintOf(const std::string& skinName) {
    auto& paints = engine::Runtime::current().RunState<BikePaints>().materials;
    // Stays 0 when no name matches, which selects the first row.
    size_t index = 0;
    for (size_t i = 0; i < kBikes.size(); ++i)
        if (skinName == kBikes[i].skin) index = i;
    // Later calls return the same material, so changing its colour on one bike recolours the
    // others of that skin in this runtime.
    if (!paints[index])
        paints[index] = Toon(std::string("Paint_") + kBikes[index].skin, kBikes[index].paint);
    return paints[index];
}

engine::GameObject& MeshPart(engine::Transform& parent, const char* name, const char* mesh,
                             engine::Vector3 at) {
    engine::GameObject& go = engine::GameObject::Create(name, &parent);
    go.transform().SetLocalPosition(at);
    // Mesh and materials are fetched by the same key, so the material slots fit the sub-meshes.
    go.AddComponent<engine::MeshFilter>().sharedMesh = Art::Mesh(mesh);
    go.AddComponent<engine::MeshRenderer>().SetSharedMaterials(Art::MaterialsFor(mesh));
    return go;
}

}  // namespace

// Adds components and children without looking for existing ones, so call it once per object.
void DressBikeModel(engine::GameObject& bike, const std::string& skinName) {
    bike.AddComponent<engine::MeshFilter>().sharedMesh = Art::Mesh("bike_frame");
    auto materials = Art::MaterialsFor("bike_frame");
    // Only the first slot is body paint; the remaining ones keep the art's materials. The list is
    // a local copy, so the swap does not reach other bikes. The empty test is needed because
    // front() on an empty list is undefined.
    if (!materials.empty()) materials.front() = PaintOf(skinName);
    bike.AddComponent<engine::MeshRenderer>().SetSharedMaterials(std::move(materials));
    engine::GameObject& front =
        MeshPart(bike.transform(), "FrontWheel", "wheel_front", BikeLayout::kFrontAxle);
    engine::GameObject& rear =
        MeshPart(bike.transform(), "RearWheel", "wheel_rear", BikeLayout::kRearAxle);
    // Comes after the wheels because it stores pointers to their transforms. Those pointers do not
    // own the wheels, so a replaced wheel must be set here again.
    auto& parts = bike.AddComponent<BikeSkin>();
    parts.frontWheel = &front.transform();
    parts.backWheel = &rear.transform();
}

engine::GameObject& BuildBikeModel(engine::Transform& parent, const std::string& skinName) {
    engine::GameObject& bike = engine::GameObject::Create("Bike", &parent);
    DressBikeModel(bike, skinName);
    return bike;
}

// A trace skin's trail material: the art's "trace", so the skin's own colours show; the
// fiery and electric ones add light, the dust and smoke ones cover.
std::shared_ptr<engine::Material> TraceMaterial(const std::string& name, bool additive) {
    // Copies the material, so that the name and blend flag set below do not alter the shared
    // "trace". That material must exist, as it is dereferenced unchecked.
    auto m = std::make_shared<engine::Material>(*Art::Material("trace"));
    m->name = name;
    m->SetFloat("_Additive", additive ? 1.0f : 0.0f);
    return m;
}

void RegisterSkinArt() {
    ArtLibrary::RegisterMesh("Rider/Helmet", Art::Mesh("rider_head"));
    ArtLibrary::RegisterMesh("Rider/Suit", SingleMaterialSuit());
    ArtLibrary::RegisterMaterial("Skins/Visor", Art::Material("visor"));
    for (const Paint& design : kDesigns) {
        // The registration key is also the material's own name, for example "Skins/Helmet_Rookie".
        const std::string helmet = std::string("Skins/Helmet_") + design.name;
        const std::string suit = std::string("Skins/Suit_") + design.name;
        ArtLibrary::RegisterMaterial(helmet, Toon(helmet, design.helmet));
        ArtLibrary::RegisterMaterial(suit, Toon(suit, design.suit));
    }
    for (auto [name, additive] : {std::pair{"Dust", false}, std::pair{"Smoke", false},
                                  std::pair{"Flames", true}, std::pair{"Lightning", true},
                                  std::pair{"Rainbow", true}}) {
        const std::string material = std::string("Trace/Trace_") + name;
        ArtLibrary::RegisterMaterial(material, TraceMaterial(material, additive));
    }
    for (const BikePaint& bike : kBikes) {
        // An owned string, captured by value: the builder runs long after this loop has ended.
        const std::string skin = bike.skin;
        // The template's root is the model itself, as DriverSkinsController expects.
        engine::Templates::Register(
            "Bikes/" + skin, engine::Template{"Bikes/" + skin, [skin](engine::GameObject& root) {
                                                  // Replaces the root's name, so a bike made from
                                                  // "Bikes/Bike_Red" is called "Bike" just like one
                                                  // from BuildBikeModel.
                                                  root.name = "Bike";
                                                  DressBikeModel(root, skin);
                                              }});
    }
}

}  // namespace content
