// The small builders the start-up screens (loading screen, nickname scene) share: a screen
// canvas whose short side is always 1080 units, stretched and pinned images, and labels.
#pragma once
#include <string>

#include "engine/core/GameObject.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace content::startup {

// The short side of the screen in canvas units: a layout inside a centred 1080 x 1080 square
// fits every window, landscape or portrait.
inline constexpr float kShortSide = 1080.0f;

// A root overlay canvas drawn at `sortingOrder`, scaled so the short side is kShortSide units.
engine::RectTransform& ScreenCanvas(const std::string& name, int sortingOrder, engine::Transform* parent = nullptr);
// Same on an existing root (a template's).
void MakeScreenCanvas(engine::GameObject& root, int sortingOrder);

// A child filling its parent.
engine::RectTransform& Stretched(const std::string& name, engine::Transform& parent);
// A child of fixed size centred on `position` from the parent's centre.
engine::RectTransform& Centred(const std::string& name, engine::Transform& parent, engine::Vector2 position,
                               engine::Vector2 size);

engine::Image& AddImage(engine::RectTransform& rect, const char* sprite, bool sliced = false,
                        engine::Color color = engine::Color::white());
engine::Text& AddLabel(engine::RectTransform& rect, int fontSize, engine::TextAnchor alignment,
                       engine::Color color = engine::Color::white(), bool bold = true);

}  // namespace content::startup
