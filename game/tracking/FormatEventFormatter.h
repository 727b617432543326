#pragma once
#include <memory>
#include <string>

#include "game/tracking/BaseEventFormatter.h"

namespace Trackers {

// formatString with {0} replaced by the inner formatter's text: "{0} km" around a float.
class FormatEventFormatter : public BaseEventFormatter {
public:
    std::shared_ptr<const BaseEventFormatter> basicFormatter;
    std::string formatString = "{0}";

    FormatEventFormatter() = default;
    FormatEventFormatter(std::shared_ptr<const BaseEventFormatter> inner, std::string format)
        : basicFormatter(std::move(inner)), formatString(std::move(format)) {}

    // Without an inner formatter the value is written as the shortest decimal text.
    std::string Format(float value) const override;
};

}  // namespace Trackers
