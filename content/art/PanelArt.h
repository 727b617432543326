// The procedural sprites of the game's modal panels and of the house ad: problem, privacy and
// rating pictures, the close button and the on/off switch, and the promotion clip's backdrop,
// stadium seen from above, bike and countdown ring. Reached through content::Art::Sprite().
#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/Sprite.h"

namespace content {

// The stadium sprite "promo_track", in its pixels: the racing line is a capsule of two
// straights and two half-circle bends around the sprite's centre.
struct PromoTrack {
    static constexpr float kWidth = 768.0f, kHeight = 420.0f;
    static constexpr float kStraightHalfLength = 160.0f;  // from the centre to a bend's centre
    static constexpr float kOuterRadius = 150.0f, kInnerRadius = 90.0f;  // the track's edges
    static constexpr float kRacingRadius = 120.0f;
};

const std::vector<std::string>& PanelArtSpriteNames();
// A fresh sprite, or nullptr for a name that is not one of these.
std::shared_ptr<engine::Sprite> BuildPanelArtSprite(std::string_view name);

}  // namespace content
