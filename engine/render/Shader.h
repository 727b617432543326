// Shaders are known by name only; the GL backend owns the programs behind the names.
// Global shader values (light colours, ramp texture, light direction) are kept per runtime,
// so one test's lighting never leaks into the next.
#pragma once
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/math/Color.h"
#include "engine/math/Vector4.h"

namespace engine {

class Texture2D;

// Named values a shader reads: one map per kind, keyed by property name ("_Color").
struct ShaderProperties {
    std::map<std::string, float, std::less<>> floats;
    std::map<std::string, Color, std::less<>> colors;
    std::map<std::string, Vector4, std::less<>> vectors;
    std::map<std::string, std::shared_ptr<Texture2D>, std::less<>> textures;
};

class Shader {
public:
    // Built-in shaders: "Toon" (ramp lighting), "Unlit", "Particles" and "UI".
    // Returns nullptr (and logs a warning) for any other name. The objects live for the
    // whole process and never change.
    static const Shader* Find(std::string_view name);

    const std::string& name() const { return name_; }
    // Transparent shaders draw after the opaque queue (2000); this is their default queue.
    int renderQueue() const { return renderQueue_; }

    static void SetGlobalFloat(std::string_view name, float v);
    static void SetGlobalColor(std::string_view name, Color c);
    static void SetGlobalVector(std::string_view name, Vector4 v);
    static void SetGlobalTexture(std::string_view name, std::shared_ptr<Texture2D> t);
    // Unset globals read as 0, clear black, zero and nullptr.
    static float GetGlobalFloat(std::string_view name);
    static Color GetGlobalColor(std::string_view name);
    static Vector4 GetGlobalVector(std::string_view name);
    static std::shared_ptr<Texture2D> GetGlobalTexture(std::string_view name);
    // The current runtime's globals, for the backend.
    static const ShaderProperties& globals();

    Shader(std::string name, int renderQueue) : name_(std::move(name)), renderQueue_(renderQueue) {}
    Shader(const Shader&) = delete;
    Shader& operator=(const Shader&) = delete;

private:
    std::string name_;
    int renderQueue_;
};

}  // namespace engine
