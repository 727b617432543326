// How far one bike has ridden along the track, and its laps. Every physics step the bike is
// projected onto the track's closed centre path (distance r in 0 .. L); the path runs against
// the racing direction, so riding forward makes r fall, and a step across the path's seam
// (r = 0 = L) is taken the short way round. Lives on the bike's object beside its
// BikeController. Allocates nothing per step.
#pragma once
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/paths/PathCreator.h"

class BikeController;

class TrackWatch : public engine::Behaviour {
public:
    engine::Ref<engine::PathCreator> pathData;   // the track path; set by Initialize
    engine::Ref<BikeController> bikeController;  // the bike on the same object
    float rawPreviousTrackDistance = 0.0f;       // r at the previous physics step
    // Signed distance ridden since Initialize, world units: forward positive, backward negative.
    float trackDistance = 0.0f;
    int32_t lastActiveCheckpointId = 0;  // the last checkpoint entered; 0 before the first
    int32_t lapsCompleted = 0;
    float frameRawTrackDistance = 0.0f;  // r of the current step
    float currentDistance = 0.0f;        // start-relative distance of the current step
    bool variablesSet = false;           // the two above are valid

    void Awake() override;
    void FixedUpdate() override;

    // Takes the path, finds the bike, starts counting from 0 at the bike's current position.
    // Called once per bike by the race controller before the start.
    void Initialize(engine::PathCreator& pathCreator);
    // Computes this step's r and start-relative distance and marks them valid.
    void SetVariables();
    // A lap completed at the checkpoints; the local player's lap also feeds the distance
    // counter with the path length / 1000.
    void OnLapFinished(bool isLocalPlayer);

    bool IsLocalPlayer() const;
    float OnTrackDistance() const { return trackDistance; }
    // This step's r when valid, else r of the bike's position now; 0 without a path.
    float FrameRawTrackDistance() const;
    // The distance past the start and finish point (r = L/4), in (0, L]: just above 0 after
    // the line, L just before it.
    float CurrentDistance() const;

private:
    float RawDistanceNow() const;
    float StartRelative(float raw) const;
};
