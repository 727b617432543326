#include "engine/paths/PathPlacer.h"

#include <algorithm>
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
    DestroyPlaced();
    if (!pathCreator_ || !prefab) {
        Debug::LogWarning("PathPlacer on " + gameObject().name + " needs a path and a template");
        return;
    }
    if (!(spacing > 0)) {
        Debug::LogWarning("PathPlacer on " + gameObject().name + " needs a positive spacing");
        return;
    }
    const VertexPath& path = pathCreator_->path();
    const float length = path.length();
    constexpr float kLimit = kMaxPlaced + 1.0f;  // counted exactly up to one past the cap
    int count;
    if (path.isClosed()) {
        // A small tolerance so a length that is a whole number of spacings gives that number.
        count = static_cast<int>(std::min(std::floor(length / spacing + 1e-4f), kLimit));
    } else {
        count = startOffset > length
                    ? 0
                    : static_cast<int>(std::min(
                          std::floor((length - startOffset) / spacing + 1e-4f) + 1.0f, kLimit));
    }
    // Each copy is an object: a spacing far below the path's length (a damaged stadium file)
    // places a bounded number of them.
    if (count > kMaxPlaced) {
        Debug::LogWarning(fmt::format("PathPlacer on {}: {} copies is too many; placing {}",
                                      gameObject().name, count, kMaxPlaced));
        count = kMaxPlaced;
    }
    Transform* parent = holder ? holder.get() : &transform();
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
