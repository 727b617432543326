// Places copies of a template at even spacing along a PathCreator's path.
#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/paths/PathFollower.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"

namespace engine {

class PathCreator;

// Copies go at distances startOffset, startOffset + spacing, ... along the path: on a closed
// path floor(length / spacing) of them, once round; on an open one every such distance up to
// the end. Each stands sideOffset world units along the path's normal and, with alignToPath,
// faces along the path with the path's up. They are children of `holder` (this object when
// empty). Placing again destroys, at once, the copies this placer made before.
class PathPlacer : public PathFollower {
public:
    Template prefab;
    Ref<Transform> holder;
    float spacing = 3.0f;      // world units between neighbouring copies
    static constexpr int kMaxPlaced = 20000;  // more copies than this are not placed (logged)
    float startOffset = 0.0f;  // distance along the path of the first copy
    float sideOffset = 0.0f;   // world units along the path's normal
    bool alignToPath = true;
    bool autoUpdate = true;  // place again whenever the path raises pathUpdated


    // Places the copies now. Logs a warning and places nothing without a path or a template.
    void Generate();
    void TriggerUpdate() { Generate(); }
    void DestroyPlaced();
    // The copies made by the last Generate that still exist, in order along the path.
    std::vector<GameObject*> placed() const;

private:
    void OnPathUpdated() override;
    std::vector<Ref<GameObject>> placed_;
};

}  // namespace engine
