// The data asset of countable events (data/Tracking/GameplayEventsList.json):
//   {"GameplayEvents": [{"type": "races_won", "eventNameSection": "Statistic_RacesWon",
//                        "EventFormatter": {"formatter": "IntEventFormatter"}}, ...]}
// Only events in this list are counted. Read-only at run time.
#pragma once
#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "game/tracking/GameplayEvent.h"

namespace Trackers {

struct GameplayEventsList {
    // Something in the document that could not be used: where ("GameplayEvents[2].type") and what.
    struct ReadProblem {
        std::string key;
        std::string message;
    };

    static constexpr std::string_view ResourcePath = "Tracking/GameplayEventsList";

    std::vector<GameplayEvent> GameplayEvents;

    // The first event of that type (exact comparison), or nullptr.
    const GameplayEvent* FindEvent(std::string_view eventType) const;

    // Reads the asset's document. An event that cannot be read (no type, no title section,
    // a bad formatter) is left out and described in `problems`.
    static GameplayEventsList Read(const nlohmann::json& j, std::vector<ReadProblem>& problems);

    // The asset at a resource path; each problem is logged as an error. nullptr (logged by
    // Assets) when the file is missing or is not JSON.
    static std::shared_ptr<const GameplayEventsList> Load(std::string_view resourcePath = ResourcePath);
};

}  // namespace Trackers
