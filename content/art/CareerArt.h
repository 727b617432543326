// The career screens' procedural sprites behind content::Art::Sprite(): a painted landscape
// per country map ("map_world_<worldID>") with the dirt road its level buttons stand on, the
// level buttons by type and state ("map_level_<basic|semiboss|boss>_<0..4>", each with a
// "_pressed" twin: 0 locked, 1 open, 2 ... 4 won with 1 ... 3 stars), the stars of a stadium
// preview ("stadium_stars_<0..3>") and the preview's stadium ("stadium_preview").
#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Sprite;
}

namespace content {

inline constexpr int kCareerMapArtCount = 5;  // painted landscapes; later worlds reuse them

const std::vector<std::string>& CareerSpriteNames();
// The map landscapes, painted to their edges.
const std::vector<std::string>& CareerFullBleedSpriteNames();
std::shared_ptr<engine::Sprite> BuildCareerSprite(std::string_view name);

// Height of a map's road, 0 (bottom) to 1 (top), at u (0 left edge, 1 right edge) on the map of
// the style'th landscape: the art paints it and the map places its buttons on it.
float MapRoadHeight(int style, float u);
// "map_world_<n>" for the landscape a world's map shows.
std::string MapSpriteName(int worldID);

}  // namespace content
