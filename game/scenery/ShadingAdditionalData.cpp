/*
 * Holds the current toon shading values and publishes them as global shader state, so a later call
 * overwrites what an earlier one set. Start publishes the values already in the fields, while
 * SetData first copies a preset into the fields and the light and then publishes.
 */
#include "game/scenery/ShadingAdditionalData.h"

#include "engine/core/GameObject.h"
#include "engine/math/Vector4.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Shader.h"

void ShadingAdditionalData::Start() {
    SetGlobalData();
}

void ShadingAdditionalData::SetData(const LightningPreset& preset) {
    // Without a light on this object the toon values are still taken over and published.
    if (auto* light = GetComponent<engine::Light>()) {
        light->color = preset.lightningColor;
        light->intensity = preset.lightningIntensity;
        light->shadowStrength = preset.shadowsStrengh;
    }
    primaryColor = preset.toonPrimaryColor;
    secondaryColor = preset.toonSecondaryColor;
    rampTexture = preset.RampTexture();
    ambientLightning = preset.ambientColor;
    // The rotation has to be set before SetGlobalData, which reads the transform's forward for the
    // light direction.
    transform().SetEulerAngles(preset.rotation);
    SetGlobalData();
}

void ShadingAdditionalData::SetGlobalData() {
    engine::RenderSettings::SetAmbientSkyColor(ambientLightning);
    engine::Shader::SetGlobalColor(PrimaryColorName, primaryColor);
    engine::Shader::SetGlobalColor(SecondaryColorName, secondaryColor);
    engine::Shader::SetGlobalTexture(RampTextureName, rampTexture);
    engine::Shader::SetGlobalVector(LightDirName, engine::Vector4(transform().forward(), 0.0f));
}
