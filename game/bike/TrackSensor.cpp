/*
 * Finds the road once on waking, then answers each query by projecting the position onto the
 * road's path and measuring how far it lies from one edge.
 */
#include "game/bike/TrackSensor.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/paths/PathCreator.h"

void TrackSensor::Awake() {
    if (roadCreator) return;
    for (engine::RoadMeshCreator* road : engine::FindObjectsOfType<engine::RoadMeshCreator>()) {
        // The first road found is the fallback until a tagged one turns up.
        if (!roadCreator) roadCreator = road;
        if (road->CompareTag("MainTrack")) {
            roadCreator = road;
            break;
        }
    }
}

float TrackSensor::GetTrackProgress(engine::Vector3 position) const {
    engine::RoadMeshCreator* road = roadCreator.get();
    engine::PathCreator* creator = road ? road->pathCreator() : nullptr;
    if (!creator) return 1.0f;
    const engine::VertexPath& path = creator->path();
    const float width = road->roadWidth;
    const float d = path.GetClosestDistanceAlongPath(position);
    engine::Vector3 centre, normal;
    path.GetPointAndNormalAtDistance(d, centre, normal);
    const engine::Vector3 edge = centre + normal * width * 0.5f;
    // On a road 10 wide, a bike on the centre line is 5 from the edge and gives 0.5; the far edge
    // gives 1. Larger distances are clamped, and a road without width counts as 0.
    const float t = width > 0.0f
                        ? engine::Mathf::Clamp01(engine::Vector3::Distance(edge, position) / width)
                        : 0.0f;
    return speedModifier.Evaluate(t);
}
