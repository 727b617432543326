/*
 * Projects the bike onto the path each physics step and adds the signed change to trackDistance.
 * SetVariables caches the projection during the step, and the getters use that cache while
 * variablesSet holds, otherwise projecting afresh. Initialize must supply the path first; until
 * then the steps do nothing.
 */
#include "game/bike/TrackWatch.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "game/bike/BikeController.h"
#include "game/core/GameplayActions.h"

void TrackWatch::Awake() {
    if (!bikeController) bikeController = GetComponent<BikeController>();
}

void TrackWatch::Initialize(engine::PathCreator& pathCreator) {
    pathData = &pathCreator;
    bikeController = GetComponent<BikeController>();
    // Starting from the present projection keeps the first step from counting the distance to r =
    // 0.
    rawPreviousTrackDistance = FrameRawTrackDistance();
    trackDistance = 0.0f;
}

float TrackWatch::RawDistanceNow() const {
    if (!pathData) return 0.0f;
    return pathData->path().GetClosestDistanceAlongPath(transform().position());
}

float TrackWatch::StartRelative(float raw) const {
    if (!pathData) return 0.0f;
    const float length = pathData->path().length();
    const float fromStart = length / 4.0f - raw;
    // With a length of 400 the line is at r = 100: r = 90 gives 10, r = 300 gives -200 and so 200,
    // and r = 100 itself gives 400.
    return fromStart > 0.0f ? fromStart : fromStart + length;
}

void TrackWatch::SetVariables() {
    frameRawTrackDistance = RawDistanceNow();
    currentDistance = StartRelative(frameRawTrackDistance);
    variablesSet = true;
}

float TrackWatch::FrameRawTrackDistance() const {
    return variablesSet ? frameRawTrackDistance : RawDistanceNow();
}

float TrackWatch::CurrentDistance() const {
    return variablesSet ? currentDistance : StartRelative(RawDistanceNow());
}

void TrackWatch::FixedUpdate() {
    if (!pathData) return;
    SetVariables();
    const float length = pathData->path().length();
    const float r = frameRawTrackDistance;
    const float previous = rawPreviousTrackDistance;
    float step;
    // A change of half the path or more is taken as a seam crossing, so real movement per step
    // must stay below that.
    if (std::fabs(r - previous) < length / 2.0f) {
        step = previous - r;
    } else {
        // Across the seam: the short way round, forward (r jumping up towards L) positive.
        const float sign = previous - r >= 0.0f ? 1.0f : -1.0f;
        // With a length of 400, going from r = 5 to 395 is 5 + 5 = 10 forward; the reverse gives
        // -10.
        step = -sign * (std::fmin(r, previous) + (length - std::fmax(r, previous)));
    }
    trackDistance += step;
    rawPreviousTrackDistance = r;
    // Later reads between steps project the bike's position anew instead of using an old value.
    variablesSet = false;
}

void TrackWatch::OnLapFinished(bool isLocalPlayer) {
    ++lapsCompleted;
    if (isLocalPlayer && pathData)
        Trackers::GameplayActions::OnDistanceTraveled(pathData->path().length() / 1000.0f);
}

bool TrackWatch::IsLocalPlayer() const {
    return bikeController && bikeController->IsLocalPlayer();
}
