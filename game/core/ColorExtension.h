#pragma once
#include "engine/math/Color.h"

namespace ColorExtension {

// The same red, green and blue with the alpha replaced.
inline engine::Color GetWithAlpha(engine::Color colour, float alpha) {
    colour.a = alpha;
    return colour;
}

}  // namespace ColorExtension
