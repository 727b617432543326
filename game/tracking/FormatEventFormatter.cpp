/*
 * Formats the value through the inner formatter, when there is one, and inserts that text into
 * formatString.
 */
#include "game/tracking/FormatEventFormatter.h"

#include "game/core/StringFormater.h"

namespace Trackers {

std::string FormatEventFormatter::Format(float value) const {
    const std::string inner = basicFormatter ? basicFormatter->Format(value) : fmt::format("{}", value);
    return StringFormater::Format(formatString, inner);
}

}  // namespace Trackers
