/*
 * Makes materials on demand and keeps them in the run's state, keyed by name alone.
 */
#include "game/scenery/MaterialDescription.h"

#include <map>

#include "engine/core/Runtime.h"

namespace {

struct MaterialsOfRun {
    std::map<std::string, std::shared_ptr<engine::Material>, std::less<>> byName;
};

}  // namespace

std::shared_ptr<engine::Material> MaterialDescription::Get() const {
    if (name.empty()) return nullptr;
    auto& materials = engine::Runtime::current().RunState<MaterialsOfRun>().byName;
    // A name already made returns its first material, even if this description has another shader
    // or colour.
    if (auto it = materials.find(name); it != materials.end()) return it->second;
    auto material = engine::Material::Create(engine::Shader::Find(shader), name);
    material->SetColor(color);
    materials.emplace(name, material);
    return material;
}
