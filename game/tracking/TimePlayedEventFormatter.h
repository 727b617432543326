#pragma once
#include "game/tracking/BaseEventFormatter.h"

namespace Trackers {

// The value as whole seconds (fraction dropped) in StringFormater::FormatSeconds: "2h 5min".
class TimePlayedEventFormatter : public BaseEventFormatter {
public:
    std::string Format(float value) const override;
};

}  // namespace Trackers
