// The procedural sprites of the race HUD's banners and panels and of the prize scene: ribbons
// in the place colours, place medals, level-type emblems, the disqualification pictures and
// the pause menu's icons. None carries words (texts come from the language files); medals
// carry their place's digit. Reached through content::Art::Sprite().
#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/Sprite.h"

namespace content {

// The ribbon sprites are this many pixels; the band between the tails is where a title goes.
struct RibbonLayout {
    static constexpr float kWidth = 512.0f, kHeight = 144.0f;
    static constexpr float kBandLeft = 84.0f, kBandRight = 428.0f;  // pixels from the left
};

const std::vector<std::string>& RaceHudArtSpriteNames();
// A fresh sprite, or nullptr for a name that is not one of these.
std::shared_ptr<engine::Sprite> BuildRaceHudArtSprite(std::string_view name);

}  // namespace content
