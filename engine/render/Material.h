// Material: a shader and its named property values. Materials are shared assets held by
// std::shared_ptr; copying one (the copy constructor) makes an independent instance, which is
// what Renderer::material() hands out so one renderer can be tinted without touching others.
#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "engine/render/Shader.h"

namespace engine {

class Material {
public:
    std::string name;
    const Shader* shader = nullptr;  // nullptr draws with the backend's error look

    explicit Material(const Shader* shader = Shader::Find("Toon"), std::string name = "Material");
    Material(const Material& other);
    Material& operator=(const Material& other);
    static std::shared_ptr<Material> Create(const Shader* shader, std::string name = "Material") {
        return std::make_shared<Material>(shader, std::move(name));
    }
    // An independent copy named "<name> (Instance)".
    static std::shared_ptr<Material> Instantiate(const Material& source);

    // "_Color", white unless set.
    Color color() const { return GetColor("_Color"); }
    void SetColor(Color c) { SetColor("_Color", c); }
    // "_MainTex".
    std::shared_ptr<Texture2D> mainTexture() const { return GetTexture("_MainTex"); }
    void SetMainTexture(std::shared_ptr<Texture2D> t) { SetTexture("_MainTex", std::move(t)); }

    // Queue the backend sorts by; -1 uses the shader's queue.
    int renderQueue() const { return renderQueue_ >= 0 ? renderQueue_ : (shader ? shader->renderQueue() : 2000); }
    void SetRenderQueue(int q) { renderQueue_ = q; MarkChanged(); }

    void SetFloat(std::string_view prop, float v);
    void SetColor(std::string_view prop, Color c);
    void SetVector(std::string_view prop, Vector4 v);
    void SetTexture(std::string_view prop, std::shared_ptr<Texture2D> t);
    // Unset values read as 0, white (colours), zero and nullptr.
    float GetFloat(std::string_view prop) const;
    Color GetColor(std::string_view prop) const;
    Vector4 GetVector(std::string_view prop) const;
    std::shared_ptr<Texture2D> GetTexture(std::string_view prop) const;
    bool HasProperty(std::string_view prop) const;
    // Copies shader and every property from another material (name and queue stay).
    void CopyPropertiesFromMaterial(const Material& other);

    const ShaderProperties& properties() const { return props_; }
    // Bumped on every change, for the backend's uniform cache.
    uint64_t version() const { return version_; }

private:
    void MarkChanged() { ++version_; }
    ShaderProperties props_;
    int renderQueue_ = -1;
    uint64_t version_ = 1;
};

}  // namespace engine
