/*
 * Limits the value to a range that an int can hold before it is formatted as seconds.
 */
#include "game/tracking/TimePlayedEventFormatter.h"

#include <cmath>
#include <limits>

#include "game/core/StringFormater.h"

namespace Trackers {

std::string TimePlayedEventFormatter::Format(float value) const {
    constexpr float kMax = static_cast<float>(std::numeric_limits<int>::max() / 2);
    // Written as a negation so that NaN, too, gives 0.
    if (!(value > 0.0f)) return StringFormater::FormatSeconds(0);
    return StringFormater::FormatSeconds(static_cast<int>(std::fmin(value, kMax)));
}

}  // namespace Trackers
