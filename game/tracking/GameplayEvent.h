// One countable event of the events list: its type key, the language section of its title
// and the formatter of its value.
#pragma once
#include <nlohmann/json.hpp>

#include <memory>
#include <string>

#include "game/tracking/BaseEventFormatter.h"

namespace Trackers {

struct GameplayEvent {
    std::string type;
    std::string eventNameSection;
    std::shared_ptr<const BaseEventFormatter> EventFormatter;

    // The formatter's text of `value`; the plain number when the event has no formatter.
    std::string GetFormatedValue(float value) const;

    // A formatter from its JSON: {"formatter": "FloatEventFormatter"}, "IntEventFormatter",
    // "TimePlayedEventFormatter", or {"formatter": "FormatEventFormatter", "formatString":
    // "{0} km", "basicFormatter": {...}}. nullptr with `problem` set when it cannot be read.
    static std::shared_ptr<const BaseEventFormatter> ReadFormatter(const nlohmann::json& j,
                                                                   std::string& problem);
};

}  // namespace Trackers
