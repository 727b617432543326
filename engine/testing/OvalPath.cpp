#include "engine/testing/OvalPath.h"

#include <cmath>

namespace engine::testing {

BezierPath MakeOvalBezier(float radius, float halfStraight) {
    const float r = radius, L = halfStraight;
    const float k = r * 4.0f * (std::sqrt(2.0f) - 1.0f) / 3.0f;  // quarter-circle handle
    // Controls on the straights a third of the way along, never crossing each other.
    const float d = std::fmin(2.0f * L, k);
    return BezierPath::FromPoints(
        {
            {0, 0, L + r},   {k, 0, L + r},   {r, 0, L + k},   {r, 0, L},
            {r, 0, L - d},   {r, 0, -L + d},  {r, 0, -L},      {r, 0, -L - k},
            {k, 0, -L - r},  {0, 0, -L - r},  {-k, 0, -L - r}, {-r, 0, -L - k},
            {-r, 0, -L},     {-r, 0, -L + d}, {-r, 0, L - d},  {-r, 0, L},
            {-r, 0, L + k},  {-k, 0, L + r},
        },
        true, PathSpace::xz);
}

}  // namespace engine::testing
