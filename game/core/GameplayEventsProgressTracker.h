// Lifetime gameplay counters kept in the player's save (PlayerData's "eventsProgress").
// Counters only grow; they are written whenever the save is written, never by tracking itself.
#pragma once
#include <nlohmann/json.hpp>

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/DataRead.h"

namespace Trackers {

// One counter.
struct GameplayEventProgress {
    std::string eventType;
    float Progress = 0.0f;
};

// The counters in the order in which they were first touched.
struct GameplayEventsProgressTracker {
    std::vector<GameplayEventProgress> gameEventsProgress;

    // The first counter of `eventType`; a new one at 0 is appended when there is none.
    // The reference is valid until the next counter is appended: do not store.
    GameplayEventProgress& GetEventProgress(std::string_view eventType);
    // Adds `value` to the counter of `eventType`, creating it first when needed.
    void UpdateEventProgress(std::string_view eventType, float value);
};

namespace detail {
// A float written as its shortest decimal text (0.1f is 0.1, not 0.100000001490116); read
// back it gives the same float.
double ShortestDouble(float value);
}  // namespace detail

// JSON with the members' names as keys, in member order. Reading is lenient: missing keys or
// values of the wrong kind keep their defaults, unknown keys are ignored, entries that are not
// objects are skipped.
template <class Json>
    requires nlohmann::detail::is_basic_json<Json>::value
void to_json(Json& j, const GameplayEventProgress& p) {
    j = Json::object();
    j["eventType"] = p.eventType;
    j["Progress"] = detail::ShortestDouble(p.Progress);
}

template <class Json>
    requires nlohmann::detail::is_basic_json<Json>::value
void from_json(const Json& j, GameplayEventProgress& p) {
    p = GameplayEventProgress{};
    if (!j.is_object()) return;
    engine::DataRead::Field(j, "eventType", p.eventType);
    engine::DataRead::Field(j, "Progress", p.Progress);  // never beyond float range
}

template <class Json>
    requires nlohmann::detail::is_basic_json<Json>::value
void to_json(Json& j, const GameplayEventsProgressTracker& t) {
    j = Json::object();
    Json list = Json::array();
    for (const GameplayEventProgress& p : t.gameEventsProgress) list.push_back(Json(p));
    j["gameEventsProgress"] = std::move(list);
}

template <class Json>
    requires nlohmann::detail::is_basic_json<Json>::value
void from_json(const Json& j, GameplayEventsProgressTracker& t) {
    t = GameplayEventsProgressTracker{};
    if (!j.is_object()) return;
    auto it = j.find("gameEventsProgress");
    if (it == j.end() || !it->is_array()) return;
    for (const Json& entry : *it) {
        if (!entry.is_object()) continue;
        t.gameEventsProgress.push_back(entry.template get<GameplayEventProgress>());
    }
}

}  // namespace Trackers
