// The outcome of the last race, carried out of the race scene to the result screens: every
// participant with times and places, what the player won and the player's place.
#pragma once
#include <cstdint>
#include <vector>

#include "game/economy/ItemInfo.h"
#include "game/core/DisqualificationType.h"
#include "game/race/RaceParticipants.h"

struct RaceResult {
    RaceParticipants participants;
    std::vector<ItemInfo> prize;  // already granted when the race ended
    // The money of `prize` has been paid once more (the prize scene's rewarded video): a prize
    // scene shown again for this race (after watching its replay) offers it no more.
    bool prizeDoubled = false;
    int32_t place = 0;            // the local player's place; after a disqualification the mode's
    // Whether the player was disqualified (the place is then the mode's, not one ridden to).
    bool disqualified = false;
    // Why the player was disqualified; meaningful only when the player was.
    DisqualificationType disqualificationType = DisqualificationType::Offroad;

    // The run's shared record: it outlives the scenes and is replaced race by race.
    static RaceResult& Shared();
};
