// Turns a counter's value into the text shown on the statistics panel.
#pragma once
#include <string>

namespace Trackers {

class BaseEventFormatter {
public:
    virtual ~BaseEventFormatter() = default;
    virtual std::string Format(float value) const = 0;
};

}  // namespace Trackers
