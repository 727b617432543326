/*
 * Keeps counters in a plain list searched by key, adds amounts to them and prepares their values
 * for JSON.
 */
#include "game/core/GameplayEventsProgressTracker.h"

#include <charconv>

namespace Trackers {

GameplayEventProgress& GameplayEventsProgressTracker::GetEventProgress(std::string_view eventType) {
    for (GameplayEventProgress& p : gameEventsProgress)
        if (p.eventType == eventType) return p;
    gameEventsProgress.push_back(GameplayEventProgress{std::string(eventType), 0.0f});
    return gameEventsProgress.back();
}

void GameplayEventsProgressTracker::UpdateEventProgress(std::string_view eventType, float value) {
    GetEventProgress(eventType).Progress += value;
}

// Prints the fewest digits that identify the float, then parses them as a double: 2.3f becomes
// "2.3" and then 2.3. If either step fails, the float is simply widened.
double detail::ShortestDouble(float value) {
    char buffer[32];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    if (ec != std::errc{}) return static_cast<double>(value);
    double result = 0.0;
    if (std::from_chars(buffer, end, result).ec != std::errc{}) return static_cast<double>(value);
    return result;
}

}  // namespace Trackers
