// The toon shading values of a stadium, on its directional light. SetGlobalData hands them to
// the shaders through four global names, the interface to the stadium's toon shaders:
// "_lightPrimaryColor", "_lightSecondaryColor", "_rampTexture" and "_lightDir" (the light's
// forward, w = 0); the ambient sky colour becomes ambientLightning.
#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/render/Texture2D.h"
#include "game/scenery/LightningPreset.h"

class ShadingAdditionalData : public engine::Behaviour {
public:
    static constexpr const char* PrimaryColorName = "_lightPrimaryColor";
    static constexpr const char* SecondaryColorName = "_lightSecondaryColor";
    static constexpr const char* RampTextureName = "_rampTexture";
    static constexpr const char* LightDirName = "_lightDir";

    engine::Color primaryColor = engine::Color::white();
    engine::Color secondaryColor = engine::Color::gray();
    engine::Color ambientLightning{0.5f, 0.5f, 0.5f, 1.0f};
    std::shared_ptr<engine::Texture2D> rampTexture;

    void Start() override;
    // The level's preset: the light's colour, intensity and shadow strength, the toon
    // values, the light's rotation; then SetGlobalData.
    void SetData(const LightningPreset& preset);
    void SetGlobalData();
};
