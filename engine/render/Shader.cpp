/*
 * Looks up the built-in shaders by name and stores global shader values. The shaders live as long
 * as the process, while the globals belong to the current runtime and are fetched from it on each
 * access.
 */
#include "engine/render/Shader.h"

#include <array>

#include "engine/core/Debug.h"
#include "engine/core/Runtime.h"

#include "engine/render/PropertyMap.h"

namespace engine {

namespace {

struct ShaderGlobals {
    ShaderProperties values;
};

// Returns a reference, so the setters below write into the runtime's own state.
ShaderProperties& Globals() { return Runtime::current().RunState<ShaderGlobals>().values; }

using detail::GetProperty;
using detail::PutProperty;

}  // namespace

// Names must match exactly, including case. The same name yields the same pointer each time, and
// the caller must not delete it.
const Shader* Shader::Find(std::string_view name) {
    // Immutable for the process: names and queues only, no per-run state.
    static const std::array<Shader, 4> builtIns{Shader("Toon", 2000), Shader("Unlit", 2000),
                                                Shader("Particles", 3000), Shader("UI", 3000)};
    for (const Shader& s : builtIns)
        if (s.name() == name) return &s;
    Debug::LogWarningFormat("Shader not found: {}", name);
    return nullptr;
}

// Each type has its own map, so a float and a colour may share a name without replacing each
// other.
void Shader::SetGlobalFloat(std::string_view name, float v) { PutProperty(Globals().floats, name, v); }
void Shader::SetGlobalColor(std::string_view name, Color c) { PutProperty(Globals().colors, name, c); }
void Shader::SetGlobalVector(std::string_view name, Vector4 v) { PutProperty(Globals().vectors, name, v); }
void Shader::SetGlobalTexture(std::string_view name, std::shared_ptr<Texture2D> t) {
    PutProperty(Globals().textures, name, std::move(t));
}
float Shader::GetGlobalFloat(std::string_view name) { return GetProperty(Globals().floats, name, 0.0f); }
// An unset global colour reads as clear, unlike a material's, which reads as white.
Color Shader::GetGlobalColor(std::string_view name) { return GetProperty(Globals().colors, name, Color::clear()); }
Vector4 Shader::GetGlobalVector(std::string_view name) { return GetProperty(Globals().vectors, name, Vector4{}); }
std::shared_ptr<Texture2D> Shader::GetGlobalTexture(std::string_view name) {
    return GetProperty(Globals().textures, name, std::shared_ptr<Texture2D>{});
}
const ShaderProperties& Shader::globals() { return Globals(); }

}  // namespace engine
