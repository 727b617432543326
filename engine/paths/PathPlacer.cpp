#include "engine/paths/PathPlacer.h"

#include <cmath>

#include "engine/core/Debug.h"
#include "engine/paths/PathCreator.h"

namespace engine {

namespace {

using Handler = Delegate<void()>;

}  // namespace

void PathPlacer::SetPathCreator(PathCreator* creator) {
    if (creator == pathCreator_.get()) return;
    Unsubscribe();
    pathCreator_ = creator;
    if (isActiveAndEnabled()) Subscribe();
}

void PathPlacer::Awake() {
    if (!pathCreator_) pathCreator_ = GetComponent<PathCreator>();
}

void PathPlacer::OnEnable() {
    Subscribe();
}
void PathPlacer::OnDisable() {
    Unsubscribe();
}

void PathPlacer::Subscribe() {
    if (subscribed_ || !pathCreator_) return;
    pathCreator_->pathUpdated.Add(Handler::Bind<&PathPlacer::OnPathUpdated>(this));
    subscribed_ = pathCreator_;
}

void PathPlacer::Unsubscribe() {
    if (subscribed_)
        subscribed_->pathUpdated.Remove(Handler::Bind<&PathPlacer::OnPathUpdated>(this));
    subscribed_ = nullptr;
}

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
    int count;
    if (path.isClosed()) {
        // A small tolerance so a length that is a whole number of spacings gives that number.
        count = static_cast<int>(std::floor(length / spacing + 1e-4f));
    } else {
        count = startOffset > length
                    ? 0
                    : static_cast<int>(std::floor((length - startOffset) / spacing + 1e-4f)) + 1;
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
