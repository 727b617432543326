/*
 * Stores position, rotation and scale relative to the parent and derives world values on demand.
 * World position and rotation are cached per transform and stamped with a version; Touch bumps
 * that version through the whole subtree, so stale caches are recomputed at the next read. World
 * setters convert into the parent's space and go through the local setters. SetParent also keeps
 * the Runtime informed of structure, scene and activity changes.
 */
#include "engine/core/Transform.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"

namespace engine {

// Must run after a change to local values or parent, since descendants' world values depend on
// them too. The cost grows with the subtree.
void Transform::Touch() {
    ++version_;
    for (Transform* c : children_) c->Touch();
}

Vector3 Transform::position() const {
    if (!parent_) return localPosition_;
    // A matching stamp means no ancestor has changed since the value was computed. Roots skip the
    // cache because their local value is the world value.
    if (positionVersion_ != version_) {
        worldPosition_ = parent_->TransformPoint(localPosition_);
        positionVersion_ = version_;
    }
    return worldPosition_;
}

void Transform::SetPosition(Vector3 p) {
    SetLocalPosition(parent_ ? parent_->InverseTransformPoint(p) : p);
}

Quaternion Transform::rotation() const {
    if (!parent_) return localRotation_;
    if (rotationVersion_ != version_) {
        worldRotation_ = parent_->rotation() * localRotation_;
        rotationVersion_ = version_;
    }
    return worldRotation_;
}

void Transform::SetRotation(Quaternion q) {
    // Solves parent * local = q for local, so the inverse has to stand on the left.
    SetLocalRotation(parent_ ? Quaternion::Inverse(parent_->rotation()) * q : q);
}

Vector3 Transform::lossyScale() const {
    // Multiplies scales axis by axis and ignores rotation: x scale 3 under a parent with 2 gives
    // 6.
    return parent_ ? Vector3::Scale(parent_->lossyScale(), localScale_) : localScale_;
}

Matrix4x4 Transform::localToWorldMatrix() const {
    Matrix4x4 local = Matrix4x4::TRS(localPosition_, localRotation_, localScale_);
    return parent_ ? parent_->localToWorldMatrix() * local : local;
}

Vector3 Transform::InverseTransformPoint(Vector3 p) const {
    // Undoes the outermost ancestor first, then at each level translation, rotation and scale, in
    // that order.
    Vector3 local = parent_ ? parent_->InverseTransformPoint(p) : p;
    Vector3 d = Quaternion::Inverse(localRotation_) * (local - localPosition_);
    // An axis scaled to zero has no inverse; it maps to 0 instead of infinity.
    auto inv = [](float s) { return s != 0.0f ? 1.0f / s : 0.0f; };
    return {d.x * inv(localScale_.x), d.y * inv(localScale_.y), d.z * inv(localScale_.z)};
}

void Transform::Translate(Vector3 d, bool worldSpace) {
    SetPosition(position() + (worldSpace ? d : TransformDirection(d)));
}

void Transform::Rotate(Vector3 euler, bool worldSpace) {
    Quaternion r = Quaternion::Euler(euler);
    if (worldSpace)
        SetRotation(r * rotation());
    else
        SetLocalRotation(localRotation_ * r);
}

void Transform::LookAt(Vector3 target, Vector3 up) {
    Vector3 d = target - position();
    // A target within about 1e-6 units gives no usable direction, so the rotation is left alone.
    if (d.sqrMagnitude() > 1e-12f) SetRotation(Quaternion::LookRotation(d, up));
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parent_) return;
    // A cycle would make the upward walks here and the recursion in Touch endless.
    for (Transform* p = newParent; p; p = p->parent_)
        assert(p != this && "SetParent would make a transform its own ancestor");
    if (auto* rt = Runtime::currentOrNull()) rt->NoteStructureChange();
    // World values and the active state have to be read before relinking, while the old parent
    // still determines them.
    Vector3 wp = position();
    Quaternion wr = rotation();
    Vector3 ws = lossyScale();
    const bool wasActive = gameObject().activeInHierarchy();
    if (parent_) std::erase(parent_->children_, this);
    parent_ = newParent;
    if (parent_) {
        parent_->children_.push_back(this);
        Scene* target = parent_->gameObject().scene();
        // A scene owns its objects, so joining a parent from another scene also transfers
        // ownership.
        if (target && target != gameObject().scene()) {
            if (auto* rt = Runtime::currentOrNull()) rt->MoveToScene(gameObject(), *target);
        }
    }
    if (worldPositionStays) {
        SetPosition(wp);
        SetRotation(wr);
        // Divides the old world scale by the new parent's: 6 under a parent with 2 becomes 3. A
        // zero parent axis keeps the world figure as the local one.
        Vector3 ps = parent_ ? parent_->lossyScale() : Vector3::one();
        auto div = [](float a, float b) { return b != 0.0f ? a / b : a; };
        localScale_ = {div(ws.x, ps.x), div(ws.y, ps.y), div(ws.z, ps.z)};
    }
    // Needed even when local values are kept, because the new parent alters the world values; it
    // also covers the direct write to localScale_.
    Touch();
    const bool nowActive = gameObject().activeInHierarchy();
    if (wasActive != nowActive) {
        if (auto* rt = Runtime::currentOrNull()) rt->OnActiveChanged(gameObject(), nowActive);
    }
}

Transform& Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return *t;
}

int Transform::GetSiblingIndex() const {
    if (!parent_) return 0;
    auto& s = parent_->children_;
    return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!parent_) return;
    auto& s = parent_->children_;
    std::erase(s, this);
    // Clamped after removal, so the index counts the remaining siblings: moving A to 1 in A, B, C
    // gives B, A, C.
    index = std::clamp(index, 0, static_cast<int>(s.size()));
    s.insert(s.begin() + index, this);
}

// The oversized index is clamped to the end of the list.
void Transform::SetAsLastSibling() { SetSiblingIndex(1 << 30); }

// A transform counts as a child of itself.
bool Transform::IsChildOf(const Transform& other) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == &other) return true;
    return false;
}

// Walks one name per level: "Panel/Title" finds the child Panel, then Title beneath it. An empty
// path returns this transform. The first matching sibling is taken without backtracking, so a
// later one of the same name isn't searched.
Transform* Transform::Find(std::string_view path) const {
    const Transform* cur = this;
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        for (Transform* c : cur->children_) {
            if (c->gameObject().name == part && !c->gameObject().IsDestroyRequested()) {
                next = c;
                break;
            }
        }
        if (!next) return nullptr;
        cur = next;
        if (slash == std::string_view::npos) break;
        path.remove_prefix(slash + 1);
    }
    return const_cast<Transform*>(cur);
}

}  // namespace engine
