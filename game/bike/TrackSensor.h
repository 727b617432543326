// The track-surface speed factor of one bike: where the bike lies across the road (0 at the
// edge the path's normals point to, the inside on a track whose path runs clockwise, 1 a road
// width W away) mapped through `speedModifier`.
#pragma once
#include "engine/core/Component.h"
#include "engine/math/Vector3.h"
#include "engine/paths/RoadMeshCreator.h"
#include "game/bike/AnimationCurve.h"

class TrackSensor : public engine::Behaviour {
public:
    // The track's road; when not set, found when the sensor wakes: the road whose object is
    // tagged "MainTrack", else the first road of the scene.
    engine::Ref<engine::RoadMeshCreator> roadCreator;
    // Lateral position 0..1 to speed factor. Set with the scene: an empty curve gives 0, so a
    // bike on a track without one cannot move.
    AnimationCurve speedModifier;

    void Awake() override;

    // The speed factor at a world position; 1 when there is no road (nothing to slow on).
    float GetTrackProgress(engine::Vector3 position) const;
};
