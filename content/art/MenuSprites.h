// The menus' procedural sprites behind content::Art::Sprite(): the stadium-at-night backdrop,
// the bars and counters of the main menu, the tab and option icons, the level badge, the
// country flags (named as the worlds name their icons, "Flags/Country_Poland") and the
// level-up glow. Sprites for on/off switches come in pairs ("icon_music_on", "icon_music_off").
#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/Sprite.h"

namespace content {

const std::vector<std::string>& MenuSpriteNames();
// The sprites painted to their edges (the backdrop and the bars), which have no clear corners.
const std::vector<std::string>& FullBleedSpriteNames();
// A fresh sprite, or nullptr for a name that is not a menu sprite.
std::shared_ptr<engine::Sprite> BuildMenuSprite(std::string_view name);

}  // namespace content
