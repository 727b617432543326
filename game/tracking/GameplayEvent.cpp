/*
 * Builds formatter objects from their JSON description and uses them to turn a counter's value
 * into text. ReadFormatter calls itself for a formatter nested inside another, so a nested
 * description becomes a chain of shared, read-only formatters. Failure is a null result with the
 * reason in `problem`, to which each outer level adds its own prefix.
 */
#include "game/tracking/GameplayEvent.h"

#include <fmt/format.h>

#include "game/tracking/FloatEventFormatter.h"
#include "game/tracking/FormatEventFormatter.h"
#include "game/tracking/IntEventFormatter.h"
#include "game/tracking/TimePlayedEventFormatter.h"

namespace Trackers {

std::string GameplayEvent::GetFormatedValue(float value) const {
    return EventFormatter ? EventFormatter->Format(value) : fmt::format("{}", value);
}

std::shared_ptr<const BaseEventFormatter> GameplayEvent::ReadFormatter(const nlohmann::json& j,
                                                                       std::string& problem) {
    if (!j.is_object()) {
        problem = "a formatter must be an object with a \"formatter\" name";
        return nullptr;
    }
    auto kind = j.find("formatter");
    if (kind == j.end() || !kind->is_string()) {
        problem = "the formatter has no \"formatter\" name";
        return nullptr;
    }
    const std::string name = kind->get<std::string>();
    if (name == "FloatEventFormatter") return std::make_shared<FloatEventFormatter>();
    if (name == "IntEventFormatter") return std::make_shared<IntEventFormatter>();
    if (name == "TimePlayedEventFormatter") return std::make_shared<TimePlayedEventFormatter>();
    if (name == "FormatEventFormatter") {
        auto format = j.find("formatString");
        if (format == j.end() || !format->is_string()) {
            problem = "FormatEventFormatter needs a \"formatString\"";
            return nullptr;
        }
        auto inner = j.find("basicFormatter");
        if (inner == j.end()) {
            problem = "FormatEventFormatter needs a \"basicFormatter\"";
            return nullptr;
        }
        // The nested description takes the same path, so it may be a FormatEventFormatter as well.
        // An unknown name X two levels down is reported as `basicFormatter: basicFormatter:
        // unknown formatter "X"`.
        auto basic = ReadFormatter(*inner, problem);
        if (!basic) {
            problem = "basicFormatter: " + problem;
            return nullptr;
        }
        // Success leaves `problem` as it was, so callers must test the pointer and not the text.
        return std::make_shared<FormatEventFormatter>(std::move(basic), format->get<std::string>());
    }
    problem = "unknown formatter \"" + name + "\"";
    return nullptr;
}

}  // namespace Trackers
