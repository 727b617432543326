// Procedural textures behind content::Art::Texture(): toon ramps, track dirt, infield grass,
// the band's advertising boards. Tiling textures wrap seamlessly.
#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Color.h"
#include "engine/render/Texture2D.h"

namespace content {

// Clear colours that suit the stadium at different times of day.
namespace sky {
inline constexpr engine::Color kDay{0.53f, 0.75f, 0.93f, 1.0f};
inline constexpr engine::Color kEvening{0.96f, 0.62f, 0.42f, 1.0f};
inline constexpr engine::Color kNight{0.05f, 0.07f, 0.16f, 1.0f};
}  // namespace sky

const std::vector<std::string>& ArtTextureNames();
// A fresh texture, or nullptr for an unknown name.
std::shared_ptr<engine::Texture2D> BuildArtTexture(std::string_view name);

}  // namespace content
