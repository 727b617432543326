// The menu tutorials' procedural sprites behind content::Art::Sprite(): the gloved hand that
// points at what to press ("tutorial_hand", finger up, its tip at the top centre), the glowing
// frame drawn round it ("tutorial_ring", nine-slice) and the hint's speech box ("tutorial_hint",
// nine-slice).
#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Sprite;
}

namespace content {

const std::vector<std::string>& TutorialSpriteNames();
// A fresh sprite, or nullptr for a name that is not a tutorial sprite.
std::shared_ptr<engine::Sprite> BuildTutorialSprite(std::string_view name);

}  // namespace content
