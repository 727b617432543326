/*
 * Bakes the shade levels into a one-row grey texture, built anew on every call.
 */
#include "game/scenery/LightningPreset.h"

#include <algorithm>

std::shared_ptr<engine::Texture2D> LightningPreset::RampTexture() const {
    auto texture = engine::Texture2D::Create(RampWidth, 1, engine::Color::white());
    texture->name = "Toon Ramp";
    texture->filterMode = engine::FilterMode::Point;
    texture->wrapMode = engine::TextureWrapMode::Clamp;
    const int count = static_cast<int>(rampTexture.size());
    if (count > 0)
        for (int x = 0; x < RampWidth; ++x) {
            // Integer division makes the bands: three levels put texels 0 to 21 in band 0, 22 to
            // 42 in band 1 and 43 to 63 in band 2.
            const int band = std::min(count - 1, x * count / RampWidth);
            const float shade = std::clamp(rampTexture[static_cast<size_t>(band)], 0.0f, 1.0f);
            texture->SetPixel(x, 0, engine::Color(shade, shade, shade, 1.0f));
        }
    texture->Apply();
    return texture;
}
