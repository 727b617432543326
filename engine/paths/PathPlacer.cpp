/*
 * Turns the path's length into a number of copies, instantiates them along it and keeps references
 * so that the next run can remove them.
 */
#include "engine/paths/PathPlacer.h"

#include <cmath>

#include "engine/core/Debug.h"
#include "engine/paths/PathCreator.h"

namespace engine {

void PathPlacer::OnPathUpdated() {
    if (autoUpdate) Generate();
}

void PathPlacer::DestroyPlaced() {
    for (auto& r : placed_)
        if (GameObject* go = r.get()) Object::DestroyImmediate(go);
    placed_.clear();
}

std::vector<GameObject*> PathPlacer::placed() const {
    std::vector<GameObject*> out;
    for (auto& r : placed_)
        if (GameObject* go = r.get()) out.push_back(go);
    return out;
}

void PathPlacer::Generate() {
    // Clearing comes before the checks, so a run that stops with a warning leaves no old copies
    // standing.
    DestroyPlaced();
    if (!pathCreator_ || !prefab) {
        Debug::LogWarning("PathPlacer on " + gameObject().name + " needs a path and a template");
        return;
    }
    // The negated test also refuses NaN, which would pass `spacing <= 0`.
    if (!(spacing > 0)) {
        Debug::LogWarning("PathPlacer on " + gameObject().name + " needs a positive spacing");
        return;
    }
    const VertexPath& path = pathCreator_->path();
    const float length = path.length();
    int count;
    if (path.isClosed()) {
        // A small tolerance so a length that is a whole number of spacings gives that number.
        count = static_cast<int>(std::floor(length / spacing + 1e-4f));
    } else {
        // Both ends can hold a copy, hence the + 1: length 10, offset 1 and spacing 3 give floor(9
        // / 3) + 1 = 4 copies, at 1, 4, 7 and 10.
        count = startOffset > length
                    ? 0
                    : static_cast<int>(std::floor((length - startOffset) / spacing + 1e-4f)) + 1;
    }
    Transform* parent = holder ? holder.get() : &transform();
    // Loop carries copies pushed beyond the seam by startOffset round to the start; Stop holds a
    // last copy that rounding puts just past the end.
    const auto end = path.isClosed() ? EndOfPathInstruction::Loop : EndOfPathInstruction::Stop;
    placed_.reserve(static_cast<size_t>(count));
    for (int k = 0; k < count; ++k) {
        const float d = startOffset + spacing * static_cast<float>(k);
        const Vector3 position =
            path.GetPointAtDistance(d, end) + path.GetNormalAtDistance(d, end) * sideOffset;
        const Quaternion rotation =
            alignToPath ? path.GetRotationAtDistance(d, end) : Quaternion::identity();
        placed_.push_back(&Instantiate(prefab, position, rotation, parent));
    }
}

}  // namespace engine
