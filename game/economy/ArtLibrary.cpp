/*
 * Holds three maps from name to art, one for each kind, in state that belongs to the current
 * runtime. Registering stores a shared pointer under the name and lookups return another share of
 * the same object, so art a caller already holds stays alive when its entry is replaced.
 */
#include "game/economy/ArtLibrary.h"

#include <map>

#include "engine/core/Runtime.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Sprite.h"

namespace {

// The transparent comparator std::less<> lets Find search with a string_view without building a
// std::string for each lookup.
struct ArtState {
    std::map<std::string, std::shared_ptr<engine::Sprite>, std::less<>> sprites;
    std::map<std::string, std::shared_ptr<engine::Mesh>, std::less<>> meshes;
    std::map<std::string, std::shared_ptr<engine::Material>, std::less<>> materials;
};

ArtState& State() {
    return engine::Runtime::current().RunState<ArtState>();
}

template <class Map>
typename Map::mapped_type Find(const Map& map, std::string_view name) {
    // Uses find rather than the index operator, so asking for an unknown name adds no empty entry.
    auto it = map.find(name);
    return it == map.end() ? nullptr : it->second;
}

}  // namespace

void ArtLibrary::RegisterSprite(const std::string& name, std::shared_ptr<engine::Sprite> sprite) {
    State().sprites[name] = std::move(sprite);
}
void ArtLibrary::RegisterMesh(const std::string& name, std::shared_ptr<engine::Mesh> mesh) {
    State().meshes[name] = std::move(mesh);
}
void ArtLibrary::RegisterMaterial(const std::string& name,
                                  std::shared_ptr<engine::Material> material) {
    State().materials[name] = std::move(material);
}

std::shared_ptr<engine::Sprite> ArtLibrary::FindSprite(std::string_view name) {
    return Find(State().sprites, name);
}
std::shared_ptr<engine::Mesh> ArtLibrary::FindMesh(std::string_view name) {
    return Find(State().meshes, name);
}
std::shared_ptr<engine::Material> ArtLibrary::FindMaterial(std::string_view name) {
    return Find(State().materials, name);
}
