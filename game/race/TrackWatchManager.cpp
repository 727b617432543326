#include "game/race/TrackWatchManager.h"

#include <utility>

#include "game/core/GameObservers.h"

namespace {

// Trackers of destroyed bikes rank behind everyone.
bool RanksAhead(const engine::Ref<TrackWatch>& a, const engine::Ref<TrackWatch>& b) {
    if (!a) return false;
    if (!b) return true;
    return a->OnTrackDistance() > b->OnTrackDistance();
}

}  // namespace

void TrackWatchManager::SaveTrackWatch(TrackWatch& trackWatch) {
    trackWatches.emplace_back(&trackWatch);
}

void TrackWatchManager::FixedUpdate() {
    // Insertion sort: stable, in place and without allocation; the order barely changes
    // from one step to the next.
    for (size_t i = 1; i < trackWatches.size(); ++i) {
        for (size_t j = i; j > 0 && RanksAhead(trackWatches[j], trackWatches[j - 1]); --j)
            std::swap(trackWatches[j], trackWatches[j - 1]);
    }
    const int32_t place = GetLocalPlayerPosition();
    if (place != previousLocalPlayerPosition) {
        previousLocalPlayerPosition = place;
        GameObservers::UIEvents::OnPlayerPlaceChanged().Invoke(place);
    }
}

int32_t TrackWatchManager::GetLocalPlayerPosition() const {
    for (size_t i = 0; i < trackWatches.size(); ++i)
        if (trackWatches[i] && trackWatches[i]->IsLocalPlayer()) return static_cast<int32_t>(i + 1);
    return 0;
}
