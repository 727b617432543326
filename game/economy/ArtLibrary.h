// Named art of the current runtime: the sprites, meshes and materials that data assets name
// (skin previews and parts, item icons). content/art draws them at start-up and registers
// them here; game code looks them up by name when it shows them. A name not registered
// gives nullptr. Registering a name again replaces the entry.
#pragma once
#include <memory>
#include <string>
#include <string_view>

namespace engine {
class Sprite;
class Mesh;
class Material;
}  // namespace engine

struct ArtLibrary {
    static void RegisterSprite(const std::string& name, std::shared_ptr<engine::Sprite> sprite);
    static void RegisterMesh(const std::string& name, std::shared_ptr<engine::Mesh> mesh);
    static void RegisterMaterial(const std::string& name,
                                 std::shared_ptr<engine::Material> material);

    static std::shared_ptr<engine::Sprite> FindSprite(std::string_view name);
    static std::shared_ptr<engine::Mesh> FindMesh(std::string_view name);
    static std::shared_ptr<engine::Material> FindMaterial(std::string_view name);
};
