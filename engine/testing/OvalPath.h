// A stadium-shaped closed path for tests and benchmarks: two straights of 2 × halfStraight
// along z joined by semicircles of `radius`, centred on the origin in the xz plane, as 18
// Bezier points (quarter circles with the usual 4(√2 − 1)/3 handles). Runs clockwise seen
// from above, starting at the far apex (0, 0, halfStraight + radius).
#pragma once
#include "engine/paths/BezierPath.h"

namespace engine::testing {

BezierPath MakeOvalBezier(float radius, float halfStraight);

}  // namespace engine::testing
