// Light settings of a stadium for one level: the sun's colour, intensity, shadows and
// direction, and the toon shading colours. A data asset ("Lighting/Day"), read-only.
#pragma once
#include <nlohmann/json.hpp>

#include "engine/core/DataRead.h"

#include <memory>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/render/Texture2D.h"
#include "game/scenery/MathJson.h"

struct LightningPreset {
    engine::Color lightningColor = engine::Color::white();
    float lightningIntensity = 1.0f;
    float shadowsStrengh = 1.0f;  // 0 = no darkening, 1 = full
    // The toon ramp as its shade levels from dark to light (0..1 each): [0.45, 0.75, 1] is a
    // ramp of three hard bands. The texture is made from them by RampTexture().
    std::vector<float> rampTexture{0.5f, 1.0f};
    engine::Color toonPrimaryColor = engine::Color::white();
    engine::Color toonSecondaryColor = engine::Color::gray();
    engine::Color ambientColor{0.5f, 0.5f, 0.5f, 1.0f};
    engine::Vector3 rotation{50.0f, -30.0f, 0.0f};  // Euler angles of the sun, degrees

    static constexpr int RampWidth = 64;

    // A RampWidth × 1 texture: texel x shows shade level ⌊x / RampWidth × count⌋, point
    // filtered and clamped so the bands stay hard. An empty list gives plain white.
    std::shared_ptr<engine::Texture2D> RampTexture() const;
};

inline void from_json(const nlohmann::json& j, LightningPreset& p) {
    using engine::DataRead::Field;
    engine::DataRead::RequireObject(j);
    Field(j, "lightningColor", p.lightningColor);
    Field(j, "lightningIntensity", p.lightningIntensity, {0.0f, 8.0f});
    Field(j, "shadowsStrengh", p.shadowsStrengh, {0.0f, 1.0f});
    engine::DataRead::ListField(j, "rampTexture", p.rampTexture, {0.0f, 1.0f},
                                engine::DataRead::MaxCount{LightningPreset::RampWidth});
    Field(j, "toonPrimaryColor", p.toonPrimaryColor);
    Field(j, "toonSecondaryColor", p.toonSecondaryColor);
    Field(j, "ambientColor", p.ambientColor);
    Field(j, "rotation", p.rotation);
}
DATAREAD_TO_JSON(LightningPreset, lightningColor, lightningIntensity, shadowsStrengh, rampTexture,
                 toonPrimaryColor, toonSecondaryColor, ambientColor, rotation)
