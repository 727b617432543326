/*
 * Serves meshes, textures, materials and sprites by name, building each on first request and then
 * handing out the same shared object from the current Runtime's ArtCache. On a miss a mesh comes
 * from its builder, a material from the preset table, and a texture or sprite from the per-user
 * cache or, failing that, from its painter. Materials fetch their textures through the same
 * lookup, as the chest and rider assemblies do their meshes and materials, so one name means one
 * object throughout. The lookups therefore need a current Runtime.
 */
#include "content/art/Art.h"

#include <functional>
#include <map>

#include "content/art/ArtMeshes.h"
#include "content/art/ArtSprites.h"
#include "content/art/ArtTextures.h"
#include "content/cache/GeneratedAssetCache.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/System.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shader.h"

namespace content {

using engine::Color;

namespace {

struct MaterialPreset {
    const char* name;
    const char* shader;
    Color color;
    const char* texture;  // art texture name or nullptr
    // Negative leaves the queue the material was created with; BuildMaterial sets values from 0
    // up.
    int renderQueue = -1;
};

// Names must be unique: BuildMaterial takes the first row that matches, so a second row of the
// same name would be listed by MaterialNames but never built.
const std::vector<MaterialPreset>& Presets() {
    static const std::vector<MaterialPreset> presets = {
        {"bike_paint", "Toon", {0.86f, 0.12f, 0.1f, 1}, nullptr},
        {"bike_parts", "Toon", Color::white(), nullptr},
        {"tyre", "Toon", Color::white(), nullptr},
        {"rim", "Toon", Color::white(), nullptr},
        {"rider_suit", "Toon", {0.16f, 0.3f, 0.78f, 1}, nullptr},
        {"rider_gear", "Toon", Color::white(), nullptr},
        {"helmet", "Toon", {0.95f, 0.95f, 0.95f, 1}, nullptr},
        {"visor", "Toon", {0.12f, 0.14f, 0.2f, 1}, nullptr},
        {"track_dirt", "Toon", Color::white(), "track_dirt"},
        {"infield_grass", "Toon", Color::white(), "infield_grass"},
        {"band_boards", "Toon", Color::white(), "band_boards"},
        {"fence_padding", "Toon", Color::white(), nullptr},
        {"stand", "Toon", Color::white(), nullptr},
        {"stand_seats", "Toon", Color::white(), "stand_seats"},
        {"floodlight_steel", "Toon", Color::white(), nullptr},
        {"floodlight_lamp", "Unlit", {1.0f, 0.97f, 0.85f, 1}, nullptr},
        {"gate", "Toon", Color::white(), nullptr},
        {"chest_common", "Toon", {0.62f, 0.4f, 0.2f, 1}, nullptr},
        {"chest_epic", "Toon", {0.5f, 0.22f, 0.78f, 1}, nullptr},
        {"chest_legendary", "Toon", {0.8f, 0.14f, 0.1f, 1}, nullptr},
        {"chest_iron", "Toon", {0.5f, 0.52f, 0.56f, 1}, nullptr},
        {"chest_silver", "Toon", {0.85f, 0.87f, 0.92f, 1}, nullptr},
        {"chest_gold", "Toon", {1.0f, 0.8f, 0.22f, 1}, nullptr},
        // A rider's trace: the trail's own colours multiply this, drawn blended after the world.
        {"trace", "Particles", Color::white(), "white", 3000},
    };
    return presets;
}

// The per-runtime cache.
class ArtCache : public engine::System {
public:
    static constexpr engine::SystemKind kind = engine::SystemKind::Data;
    // Returns the cached object or builds and stores it. A failed build is not stored, so asking
    // again for an unknown name runs the builder and logs the warning again.
    template <class T, class Build>
    std::shared_ptr<T> Get(std::map<std::string, std::shared_ptr<T>, std::less<>>& cache, std::string_view name,
                           const char* kind, Build build) {
        // std::less<> lets the map be searched with a string_view, so a hit makes no temporary
        // string.
        if (auto it = cache.find(name); it != cache.end()) return it->second;
        // The builder may come back into Get, as BuildMaterial does for its texture, so no
        // iterator is held across this call.
        std::shared_ptr<T> made = build(name);
        if (!made) {
            engine::Debug::LogWarning(std::string("Art: no ") + kind + " named \"" + std::string(name) + "\"");
            return nullptr;
        }
        cache.emplace(std::string(name), made);
        return made;
    }

    std::map<std::string, std::shared_ptr<engine::Mesh>, std::less<>> meshes;
    std::map<std::string, std::shared_ptr<engine::Texture2D>, std::less<>> textures;
    std::map<std::string, std::shared_ptr<engine::Material>, std::less<>> materials;
    std::map<std::string, std::shared_ptr<engine::Sprite>, std::less<>> sprites;
};

// Looked up on each call, not kept in a static, so a later Runtime gets its own cache and no
// reference to an earlier one's maps lingers.
ArtCache& Cache() { return engine::Runtime::current().GetSystem<ArtCache>(); }

std::shared_ptr<engine::Material> BuildMaterial(std::string_view name) {
    for (const MaterialPreset& p : Presets()) {
        if (name != p.name) continue;
        auto m = engine::Material::Create(engine::Shader::Find(p.shader), p.name);
        m->SetColor(p.color);
        // Going through Art::Texture makes materials that name the same texture share it, and
        // builds it now if nobody has asked for it yet.
        if (p.texture) m->SetMainTexture(Art::Texture(p.texture));
        if (p.renderQueue >= 0) m->SetRenderQueue(p.renderQueue);
        return m;
    }
    return nullptr;
}

// Adds a child of root that draws the named mesh, with `at` in root's local space. The mesh and
// materials are the shared cached ones, so changing them through one part changes every object
// that uses them.
engine::GameObject& Part(engine::GameObject& root, const char* name, const char* mesh, engine::Vector3 at) {
    engine::GameObject& go = engine::GameObject::Create(name, &root.transform());
    go.transform().SetLocalPosition(at);
    go.AddComponent<engine::MeshFilter>().sharedMesh = Art::Mesh(mesh);
    go.AddComponent<engine::MeshRenderer>().SetSharedMaterials(Art::MaterialsFor(mesh));
    return go;
}

// Painted textures and sprites come from the per-user cache when an earlier run left them.
std::shared_ptr<engine::Texture2D> ReadOrPaintTexture(std::string_view name) {
    if (auto cached = GeneratedAssetCache::ReadTexture(name)) return cached;
    auto made = BuildArtTexture(name);
    // A null result is not written; it goes up to ArtCache::Get, which logs the warning.
    if (made) GeneratedAssetCache::WriteTexture(name, *made);
    return made;
}

std::shared_ptr<engine::Sprite> ReadOrPaintSprite(std::string_view name) {
    if (auto cached = GeneratedAssetCache::ReadSprite(name)) return cached;
    auto made = BuildArtSprite(name);
    if (made) GeneratedAssetCache::WriteSprite(name, *made);
    return made;
}

// Art can always be made again, so a renderer that holds a texture's image may let the
// texture's own copy go (megabytes of sprites).
std::shared_ptr<engine::Texture2D> CachedTexture(std::string_view name) {
    auto t = ReadOrPaintTexture(name);
    if (t)
        t->SetReloader([name = std::string(name)] {
            // This must not ask Art::Texture, which would return the very texture whose pixels are
            // gone. The lambda holds its own copy of the name, since the caller's string_view may
            // not outlive this call, and no pointer to the texture, which would keep itself alive
            // through its reloader.
            auto again = ReadOrPaintTexture(name);
            return again ? again->pixels() : std::vector<uint32_t>{};
        });
    return t;
}

std::shared_ptr<engine::Sprite> CachedSprite(std::string_view name) {
    auto s = ReadOrPaintSprite(name);
    // The reloader sits on the sprite's texture but remakes the whole sprite by name, and gives an
    // empty vector if that fails.
    if (s && s->texture())
        s->texture()->SetReloader([name = std::string(name)] {
            auto again = ReadOrPaintSprite(name);
            return again && again->texture() ? again->texture()->pixels() : std::vector<uint32_t>{};
        });
    return s;
}

}  // namespace

std::shared_ptr<engine::Mesh> Art::Mesh(std::string_view name) {
    ArtCache& c = Cache();
    return c.Get(c.meshes, name, "mesh", BuildArtMesh);
}

std::shared_ptr<engine::Texture2D> Art::Texture(std::string_view name) {
    ArtCache& c = Cache();
    return c.Get(c.textures, name, "texture", CachedTexture);
}

std::shared_ptr<engine::Material> Art::Material(std::string_view name) {
    ArtCache& c = Cache();
    return c.Get(c.materials, name, "material", BuildMaterial);
}

std::shared_ptr<engine::Sprite> Art::Sprite(std::string_view name) {
    ArtCache& c = Cache();
    return c.Get(c.sprites, name, "sprite", CachedSprite);
}

// Gets the sprite made and cached ahead of use, then drops its pixels at once; the reloader set in
// CachedSprite can make them again.
void Art::WarmSprite(std::string_view name) {
    if (auto sprite = Sprite(name); sprite && sprite->texture()) sprite->texture()->UnloadPixels();
}

// Keeps the order and count of the mesh's material names: an unknown one leaves a null in its
// place, so the later entries do not shift.
std::vector<std::shared_ptr<engine::Material>> Art::MaterialsFor(std::string_view meshName) {
    std::vector<std::shared_ptr<engine::Material>> out;
    for (const std::string& m : ArtMeshMaterialNames(meshName)) out.push_back(Material(m));
    return out;
}

void Art::Preload() {
    for (const std::string& n : MeshNames()) Mesh(n);
    for (const std::string& n : TextureNames()) Texture(n);
    for (const std::string& n : MaterialNames()) Material(n);
    for (const std::string& n : SpriteNames()) Sprite(n);
}

const std::vector<std::string>& Art::MeshNames() { return ArtMeshNames(); }
const std::vector<std::string>& Art::TextureNames() { return ArtTextureNames(); }
const std::vector<std::string>& Art::SpriteNames() { return ArtSpriteNames(); }
// Derived from the preset table, so a new row is listed here and preloaded with no other change.
const std::vector<std::string>& Art::MaterialNames() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> n;
        for (const MaterialPreset& p : Presets()) n.emplace_back(p.name);
        return n;
    }();
    return names;
}

void ApplyToonLighting(engine::Vector3 lightDirection, Color primary, Color secondary) {
    const engine::Vector3 d = lightDirection.normalized();
    engine::Shader::SetGlobalTexture("_rampTexture", Art::Texture("ramp_toon3"));
    engine::Shader::SetGlobalColor("_lightPrimaryColor", primary);
    engine::Shader::SetGlobalColor("_lightSecondaryColor", secondary);
    // Only the direction counts, not its length: {0, 3, 4} is stored as {0, 0.6, 0.8, 0}.
    engine::Shader::SetGlobalVector("_lightDir", {d.x, d.y, d.z, 0});
}

// The type must match exactly: "EPIC" gives chest_epic with chest_silver, while "epic" logs a
// warning and gives chest_common with chest_iron.
Chest BuildChest(engine::GameObject& root, std::string_view type) {
    const bool epic = type == "EPIC", legendary = type == "LEGENDARY";
    if (!epic && !legendary && type != "COMMON")
        engine::Debug::LogWarning("Art: no chest type \"" + std::string(type) + "\", showing COMMON");
    const std::vector<std::shared_ptr<engine::Material>> materials = {
        Art::Material(legendary ? "chest_legendary" : epic ? "chest_epic" : "chest_common"),
        Art::Material(legendary ? "chest_gold" : epic ? "chest_silver" : "chest_iron")};
    Chest chest;
    chest.base = &Part(root, "Base", "chest_base", {});
    // Placed at the hinge, so turning the lid's transform swings it about that point.
    chest.lid = &Part(root, "Lid", "chest_lid", ChestLayout::kHinge);
    // Replaces the materials Part took from the mesh's own list. Both parts get one list, so the
    // two meshes must agree on its order.
    chest.base->GetComponent<engine::MeshRenderer>()->SetSharedMaterials(materials);
    chest.lid->GetComponent<engine::MeshRenderer>()->SetSharedMaterials(materials);
    return chest;
}

// The five parts are siblings under root, so move root to move the whole rig; moving the bike
// alone leaves the wheels and rider behind. Wheels and head have their origins at the axles and
// neck, and so turn about those points.
RiderAndBike BuildRiderAndBike(engine::GameObject& root) {
    RiderAndBike rig;
    rig.bike = &Part(root, "Bike", "bike_frame", {});
    rig.frontWheel = &Part(root, "FrontWheel", "wheel_front", BikeLayout::kFrontAxle);
    rig.rearWheel = &Part(root, "RearWheel", "wheel_rear", BikeLayout::kRearAxle);
    rig.body = &Part(root, "Body", "rider_body", {});
    rig.head = &Part(root, "Head", "rider_head", BikeLayout::kNeck);
    return rig;
}

}  // namespace content
