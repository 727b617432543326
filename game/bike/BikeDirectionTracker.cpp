/*
 * Compares the oldest and newest of the stored track distances and raises an event when the riding
 * direction flips, not on every step.
 */
#include "game/bike/BikeDirectionTracker.h"

#include "engine/core/GameObject.h"
#include "game/core/GameplayActions.h"

BikeDirectionTracker::BikeDirectionTracker() {
    // One over the capacity: Add appends before it drops the oldest.
    roadDirections.List().reserve(kHistorySteps + 1);
}

void BikeDirectionTracker::Awake() {
    if (!trackWatch) trackWatch = GetComponent<TrackWatch>();
}

void BikeDirectionTracker::FixedUpdate() {
    if (!trackWatch) return;
    roadDirections.Add(trackWatch->OnTrackDistance());
    if (roadDirections.Count() < kHistorySteps) return;
    const float oldest = roadDirections.First();
    const float newest = roadDirections.Last();
    // A drop from 120 to 118 over the window sets the flag; equal distances satisfy neither
    // branch, so a stopped bike keeps its last state.
    if (!isWrongDirection && oldest > newest) {
        isWrongDirection = true;
        OnBikeRidingWrongDirection.Invoke();
        Trackers::GameplayActions::OnWrongDirection();
    } else if (isWrongDirection && oldest < newest) {
        isWrongDirection = false;
        OnBikeBackOnCorrectDirection.Invoke();
    }
}
