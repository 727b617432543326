#pragma once
#include "game/tracking/BaseEventFormatter.h"

namespace Trackers {

// One decimal place with the device culture's decimal separator: 12.25 is "12.3" or "12,3".
// Rounds like a "0.0" number format of a 32-bit float: to 7 significant digits first, then
// halves away from zero.
class FloatEventFormatter : public BaseEventFormatter {
public:
    std::string Format(float value) const override;
    // The same with a given separator.
    static std::string Format(float value, char decimalSeparator);
};

}  // namespace Trackers
