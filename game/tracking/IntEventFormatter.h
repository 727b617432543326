#pragma once
#include "game/tracking/BaseEventFormatter.h"

namespace Trackers {

// The nearest integer, halves to the even neighbour (2.5 is "2", 3.5 is "4").
class IntEventFormatter : public BaseEventFormatter {
public:
    std::string Format(float value) const override;
};

}  // namespace Trackers
