/*
 * Keeps a UI rectangle and its Transform in agreement without change notifications. Reads and
 * setters go through Sync, which asks the parent for its rectangle and so syncs the ancestors
 * first, then works out where the pivot belongs and writes the local position if it differs.
 * Anchors and pivot are plain fields, so a change to them reaches the Transform only at the next
 * such call.
 */
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/input/Screen.h"
#include "engine/ui/Canvas.h"

namespace engine {

RectTransform& RectTransform::Create(std::string name, Transform* parent) {
    return GameObject::Create(std::move(name), parent).AddComponent<RectTransform>();
}

RectTransform& RectTransform::CreatePinned(std::string name, Transform& parent, Vector2 anchor,
                                           Vector2 pivot, Vector2 anchoredPosition, Vector2 size) {
    RectTransform& rt = Create(std::move(name), &parent);
    rt.anchorMin = rt.anchorMax = anchor;
    rt.pivot = pivot;
    rt.SetAnchoredPosition(anchoredPosition);
    rt.SetSizeDelta(size);
    return rt;
}

RectTransform& RectTransform::Of(GameObject& go) {
    if (auto* rt = go.GetComponent<RectTransform>()) return *rt;
    return go.AddComponent<RectTransform>();
}

RectTransform* RectTransform::parentRectTransform() const {
    Transform* p = transform().parent();
    return p ? p->gameObject().GetComponent<RectTransform>() : nullptr;
}

Rect RectTransform::ParentRect() const {
    const RectTransform* p = parentRectTransform();
    return p ? p->rect() : Rect{};
}

Vector2 RectTransform::AnchorReference(const Rect& pr) const {
    // The pivot picks the point between the anchors: for a parent with x -100 and width 200,
    // anchors 0.25 and 0.75 with pivot 0 give -100 + 200 * 0.25 = -50.
    const Vector2 a = anchorMin + Vector2::Scale(anchorMax - anchorMin, pivot);
    return {pr.x + pr.width * a.x, pr.y + pr.height * a.y};
}

void RectTransform::Sync() {
    Transform& t = transform();
    // A root overlay canvas covers the screen: its size is the screen divided by the
    // canvas scale, its pivot sits at the screen's centre.
    if (const Canvas* canvas = gameObject().GetComponent<Canvas>();
        canvas && canvas->isRootCanvas()) {
        const float s = canvas->scaleFactor();
        const Vector2 screen = Screen::size();
        anchorMin = anchorMax = Vector2::zero();
        pivot = {0.5f, 0.5f};
        // A 1920 by 1080 screen at scale 2 gives a size of 960 by 540 units, with the position at
        // pixel (960, 540).
        sizeDelta_ = screen / s;
        const Vector3 scale{s, s, s};
        if (t.localScale() != scale) t.SetLocalScale(scale);
        if (t.localRotation() != Quaternion::identity()) t.SetLocalRotation(Quaternion::identity());
        anchoredPosition_ = screen * 0.5f;
        // Recording the current position as our own write keeps the check below from adopting it,
        // so the screen centre wins over a position set from outside.
        writtenLocal_ = {t.localPosition().x, t.localPosition().y};
    }

    const Vector2 ref = AnchorReference(ParentRect());
    const Vector3 lp = t.localPosition();
    // A local xy other than the last one written came from outside and becomes the new anchored
    // position. Otherwise the anchored position stands and the Transform follows the reference: if
    // that moves from 0 to 50, an element anchored at 10 goes from 10 to 60.
    if (lp.x != writtenLocal_.x || lp.y != writtenLocal_.y)
        anchoredPosition_ = Vector2{lp.x, lp.y} - ref;
    const Vector2 want = ref + anchoredPosition_;
    if (want.x != lp.x || want.y != lp.y) t.SetLocalPosition({want.x, want.y, lp.z});
    writtenLocal_ = want;
}

Vector2 RectTransform::anchoredPosition() const {
    Refresh();
    return anchoredPosition_;
}

void RectTransform::SetAnchoredPosition(Vector2 p) {
    // Absorbs a pending outside move first; otherwise the second Refresh would adopt that move and
    // overwrite p.
    Refresh();
    anchoredPosition_ = p;
    Refresh();
}

Vector2 RectTransform::sizeDelta() const {
    Refresh();
    return sizeDelta_;
}

void RectTransform::SetSizeDelta(Vector2 s) {
    Refresh();
    sizeDelta_ = s;
}

Vector2 RectTransform::offsetMin() const {
    Refresh();
    return anchoredPosition_ - Vector2::Scale(sizeDelta_, pivot);
}

void RectTransform::SetOffsetMin(Vector2 v) {
    const Vector2 d = v - offsetMin();
    sizeDelta_ -= d;
    // Shifting the pivot by this share of d holds the upper-right corner still. With pivot 0.5,
    // size 100 and position 0, moving the lower corner from -50 to -30 gives size 80 and position
    // 10, so the upper corner stays at 50.
    SetAnchoredPosition(anchoredPosition_ + Vector2::Scale(d, Vector2::one() - pivot));
}

Vector2 RectTransform::offsetMax() const {
    Refresh();
    return anchoredPosition_ + Vector2::Scale(sizeDelta_, Vector2::one() - pivot);
}

void RectTransform::SetOffsetMax(Vector2 v) {
    const Vector2 d = v - offsetMax();
    sizeDelta_ += d;
    SetAnchoredPosition(anchoredPosition_ + Vector2::Scale(d, pivot));
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    Refresh();
    const Rect pr = ParentRect();
    if (axis == Axis::Horizontal)
        sizeDelta_.x = size - pr.width * (anchorMax.x - anchorMin.x);
    else
        sizeDelta_.y = size - pr.height * (anchorMax.y - anchorMin.y);
}

Rect RectTransform::rect() const {
    Refresh();
    const Rect pr = ParentRect();
    // A parent 200 wide, anchors 0.25 and 0.75 and a size delta of 20 give 100 + 20 = 120; pivot
    // 0.5 then puts the left edge at -60.
    const Vector2 size = Vector2::Scale(pr.size(), anchorMax - anchorMin) + sizeDelta_;
    return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
}

std::array<Vector3, 4> RectTransform::GetWorldCorners() const {
    const Rect r = rect();  // refreshes this element and its ancestors
    const Matrix4x4 m = transform().localToWorldMatrix();
    return {
        m.MultiplyPoint3x4({r.xMin(), r.yMin(), 0}), m.MultiplyPoint3x4({r.xMin(), r.yMax(), 0}),
        m.MultiplyPoint3x4({r.xMax(), r.yMax(), 0}), m.MultiplyPoint3x4({r.xMax(), r.yMin(), 0})};
}

Rect RectTransform::GetWorldRect() const {
    const auto c = GetWorldCorners();
    float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
    for (const Vector3& p : c) {
        x0 = std::min(x0, p.x), x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

bool RectTransform::ContainsScreenPoint(Vector2 p) const {
    const auto c = GetWorldCorners();
    auto cross = [](Vector3 a, Vector3 b, Vector2 q) {
        return (b.x - a.x) * (q.y - a.y) - (b.y - a.y) * (q.x - a.x);
    };
    // Twice the signed area of the quad; its sign says which way the corners wind.
    const float area =
        (c[2].x - c[0].x) * (c[3].y - c[1].y) - (c[3].x - c[1].x) * (c[2].y - c[0].y);
    // Needed for collapsed quads: with an area of exactly 0 the loop could reject nothing, and
    // every point would count as inside.
    if (std::abs(area) < 1e-6f) return false;
    for (int i = 0; i < 4; ++i) {
        const float side = cross(c[static_cast<size_t>(i)], c[static_cast<size_t>((i + 1) % 4)], p);
        // The point must lie on the inner side of each edge for either winding, since a negative
        // scale on one axis reverses it. A point exactly on an edge gives 0 and counts as inside.
        if ((area > 0 && side < 0) || (area < 0 && side > 0)) return false;
    }
    return true;
}

}  // namespace engine
