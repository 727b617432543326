/*
 * Rounds finite values to whole-number text and leaves infinities and NaN to fmt.
 */
#include "game/tracking/IntEventFormatter.h"

#include <fmt/format.h>

#include <cmath>

#include "engine/math/Mathf.h"

namespace Trackers {

std::string IntEventFormatter::Format(float value) const {
    if (!std::isfinite(value)) return fmt::format("{}", value);
    const double rounded = engine::Mathf::RoundHalfEven(static_cast<double>(value));
    // For example, -0.4 rounds to -0.0, which equals 0.0 and is replaced.
    return fmt::format("{:.0f}", rounded == 0.0 ? 0.0 : rounded);  // no "-0"
}

}  // namespace Trackers
