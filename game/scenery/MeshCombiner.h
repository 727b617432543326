// Merges every mesh below this object into `SegmentsCount` meshes, one sub-mesh per material,
// each on a new child "MeshSegment<s>" (with a mesh collider when addCollider), and removes
// the children whose meshes it merged. Scenery made of many small copies (the band's pieces)
// is thus drawn in a few batches. An editor tool.
//
// The merged vertices are the sources' world positions multiplied once more by this object's
// local-to-world matrix, and the segments sit at the world origin: keep the combiner at the
// origin, unrotated and unscaled, for the scenery to stay where it was. Running the merge
// again merges the previous segments (and removes them).
//
// The engine's colliders have no physics material, so the segments' colliders use the
// physics defaults.
#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/physics/MeshCollider.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"

class MeshCombiner : public engine::Behaviour {
public:
    static constexpr const char* SegmentName = "MeshSegment";

    engine::Ref<engine::MeshFilter> masterMesh;        // the last segment's filter
    engine::Ref<engine::MeshCollider> masterCollider;  // the last segment's collider
    engine::Ref<engine::MeshRenderer> masterRenderer;  // the last segment's renderer
    std::vector<engine::Ref<engine::MeshFilter>> Allfilters;
    std::vector<engine::Ref<engine::MeshRenderer>> Allrenderers;
    int SegmentsCount = 1;
    bool addCollider = true;

    // AdvancedMerge(), then switches off automatic placing of a PathPlacer on this object, so
    // it does not place the removed copies again.
    void CombineMeshes();
    void AdvancedMerge();
};
