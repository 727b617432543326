// The procedural UI sprites behind content::Art::Sprite(): buttons and panels (nine-slice),
// currency, card, chest and reward icons, the tachometer, countdown signs, place banners and
// the race controls. Each sprite has its own clamped texture at 100 pixels per unit.
#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/Sprite.h"

namespace content {

// The tachometer's scale: value 0 sits at kStartDeg (anticlockwise from +x, so lower left),
// value 1 at kStartDeg - kSweepDeg (lower right). "tacho_needle" points up (90°) around its
// pivot; for a value v rotate it by Tacho::NeedleAngle(v) degrees about z.
// "tacho_dial_plain" is the face without the painted window; "tacho_band" is a full ring over
// its scale track for a radial fill (origin top, anticlockwise) turned by NeedleAngle of the
// window's upper end; "tacho_needle_active" is the lit needle with the same pivot.
struct Tacho {
    static constexpr float kStartDeg = 225.0f, kSweepDeg = 270.0f;
    // The band drawn as the perfect shift window, in values 0..1.
    static constexpr float kPerfectFrom = 0.70f, kPerfectTo = 0.80f;
    static constexpr float ValueAngle(float v) { return kStartDeg - kSweepDeg * v; }
    static constexpr float NeedleAngle(float v) { return ValueAngle(v) - 90.0f; }
};

const std::vector<std::string>& ArtSpriteNames();
// A fresh sprite, or nullptr for an unknown name.
std::shared_ptr<engine::Sprite> BuildArtSprite(std::string_view name);

}  // namespace content
