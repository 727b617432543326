// The procedural sprites of the start-up screens, served through content::Art::Sprite(): the
// night backdrop, the floodlit stadium with a rider sliding through the bend, the spinning
// loading ring and its wheel, the rider's helmet badge of the nickname scene, the text field's
// frame and the warning panel and icon of its message box.
#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/Sprite.h"

namespace content {

const std::vector<std::string>& StartUpSpriteNames();
// A fresh sprite, or nullptr for a name that is not one of these.
std::shared_ptr<engine::Sprite> BuildStartUpSprite(std::string_view name);

}  // namespace content
