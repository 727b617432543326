// Colour arithmetic the procedural painters share: darker, lighter, more transparent.
#pragma once
#include "engine/math/Color.h"

namespace content {

inline constexpr engine::Color kWhite{1, 1, 1, 1};

// Each channel scaled by `k` (below 1 darkens); alpha kept.
inline engine::Color Shade(engine::Color c, float k) { return {c.r * k, c.g * k, c.b * k, c.a}; }
// Towards white by `k` (0 keeps the colour, 1 is white).
inline engine::Color Tint(engine::Color c, float k) { return engine::Color::Lerp(c, kWhite, k); }
inline engine::Color Alpha(engine::Color c, float a) { return {c.r, c.g, c.b, a}; }

}  // namespace content
