/*
 * Keeps a shader's named values in one map per type, where a write through a setter also moves the
 * version on, so a cache can compare one number instead of the contents. Reads never add an entry:
 * a missing name yields a fixed default. Copies take over the values, but the version count stays
 * with each object.
 */
#include "engine/render/Material.h"

#include "engine/render/PropertyMap.h"

namespace engine {

namespace {

using detail::GetProperty;
using detail::PutProperty;

}  // namespace

Material::Material(const Shader* s, std::string n) : name(std::move(n)), shader(s) {}

// version_ is left out, so a copy starts at 1 whatever the source had reached.
Material::Material(const Material& other)
    : name(other.name), shader(other.shader), props_(other.props_), renderQueue_(other.renderQueue_) {}

Material& Material::operator=(const Material& other) {
    if (this == &other) return *this;
    name = other.name;
    shader = other.shader;
    props_ = other.props_;
    renderQueue_ = other.renderQueue_;
    // Counts on from this object's own version. Taking the source's could repeat a number already
    // cached for this object, and the new values would go unnoticed.
    MarkChanged();
    return *this;
}

std::shared_ptr<Material> Material::Instantiate(const Material& source) {
    auto m = std::make_shared<Material>(source);
    m->name = source.name + " (Instance)";
    return m;
}

void Material::SetFloat(std::string_view prop, float v) { PutProperty(props_.floats, prop, v); MarkChanged(); }
void Material::SetColor(std::string_view prop, Color c) { PutProperty(props_.colors, prop, c); MarkChanged(); }
void Material::SetVector(std::string_view prop, Vector4 v) { PutProperty(props_.vectors, prop, v); MarkChanged(); }
void Material::SetTexture(std::string_view prop, std::shared_ptr<Texture2D> t) {
    PutProperty(props_.textures, prop, std::move(t));
    MarkChanged();
}

float Material::GetFloat(std::string_view prop) const { return GetProperty(props_.floats, prop, 0.0f); }
Color Material::GetColor(std::string_view prop) const { return GetProperty(props_.colors, prop, Color::white()); }
Vector4 Material::GetVector(std::string_view prop) const { return GetProperty(props_.vectors, prop, Vector4{}); }
std::shared_ptr<Texture2D> Material::GetTexture(std::string_view prop) const {
    return GetProperty(props_.textures, prop, std::shared_ptr<Texture2D>{});
}

// Looks for the name, not the value, so a float explicitly set to 0 still counts as present.
bool Material::HasProperty(std::string_view prop) const {
    return props_.floats.contains(prop) || props_.colors.contains(prop) ||
           props_.vectors.contains(prop) || props_.textures.contains(prop);
}

void Material::CopyPropertiesFromMaterial(const Material& other) {
    if (this == &other) return;
    shader = other.shader;
    props_ = other.props_;
    MarkChanged();
}

}  // namespace engine
