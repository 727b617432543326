// The running order of a race: every physics step the bikes' trackers are sorted by distance
// ridden, greatest first, and the local player's place is announced whenever it changes.
// Added to the race controller's object; the game mode switches it off when the race ends.
#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "game/bike/TrackWatch.h"

class TrackWatchManager : public engine::Behaviour {
public:
    // Every bike's tracker; after each step in the latest running order (equal distances keep
    // their order, so before anyone moves this is the registration order).
    std::vector<engine::Ref<TrackWatch>> trackWatches;
    int32_t previousLocalPlayerPosition = 0;  // the last announced place; 0 at first

    void FixedUpdate() override;

    void SaveTrackWatch(TrackWatch& trackWatch);
    // 1 + the index of the leading local player's tracker in the running order; 0 without one.
    int32_t GetLocalPlayerPosition() const;
};
