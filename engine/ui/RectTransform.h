// The rectangle of a UI element, placed relative to its parent's rectangle by anchors, a
// pivot, an anchored position and a size delta. It sits beside the object's Transform and
// drives its local position, so Transform world values of UI objects are screen pixels
// under an overlay canvas (origin bottom-left, y up). Scale and rotation stay the
// Transform's own.
//
// anchoredPosition is the lasting value: when the parent's rectangle changes (a new screen
// size) the element keeps its place relative to its anchors. A local position set through
// the Transform is taken over as a new anchored position at the next read.
#pragma once
#include <array>
#include <string>

#include "engine/core/Component.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector3.h"

namespace engine {

class RectTransform : public Component {
public:
    enum class Axis { Horizontal, Vertical };

    // Normalised points of the parent's rectangle; equal anchors pin the element to a point,
    // different ones stretch it with the parent.
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};  // normalised point of this rectangle that sits at the position

    // Object with a RectTransform, under `parent` (which may be a UI or plain transform).
    static RectTransform& Create(std::string name, Transform* parent = nullptr);
    // As Create, pinned to one point of the parent (both anchors at `anchor`) with a fixed size.
    static RectTransform& CreatePinned(std::string name, Transform& parent, Vector2 anchor,
                                       Vector2 pivot, Vector2 anchoredPosition, Vector2 size);
    // The object's RectTransform, added when it has none.
    static RectTransform& Of(GameObject& go);

    // The pivot relative to the anchors' reference point, in the parent's local units.
    Vector2 anchoredPosition() const;
    void SetAnchoredPosition(Vector2 p);
    // Size minus the anchors' span of the parent's size (the size itself for equal anchors).
    Vector2 sizeDelta() const;
    void SetSizeDelta(Vector2 s);
    // Lower-left and upper-right corners relative to their anchors.
    Vector2 offsetMin() const;
    void SetOffsetMin(Vector2 v);
    Vector2 offsetMax() const;
    void SetOffsetMax(Vector2 v);
    // Sets the size along one axis, keeping anchors.
    void SetSizeWithCurrentAnchors(Axis axis, float size);

    // The rectangle in local units, relative to the pivot.
    Rect rect() const;
    // Corners in world space (screen pixels under an overlay canvas): bottom-left,
    // top-left, top-right, bottom-right.
    std::array<Vector3, 4> GetWorldCorners() const;
    // The screen-axis bounds of the world corners.
    Rect GetWorldRect() const;
    // Hit test in screen pixels; honours scale, nested parents and rotation about the
    // screen's forward axis. An element scaled to zero contains nothing.
    bool ContainsScreenPoint(Vector2 screenPoint) const;

    RectTransform* parentRectTransform() const;

    // Brings this element's Transform (and its ancestors') in line with the rectangles.
    // Reads do it on their own; call it before reading Transform positions of UI directly.
    void ForceUpdateRectTransforms() const { Refresh(); }

private:
    void Refresh() const { const_cast<RectTransform*>(this)->Sync(); }
    void Sync();
    Rect ParentRect() const;
    Vector2 AnchorReference(const Rect& parentRect) const;

    // Reads adopt outside changes of the Transform and the canvas' drive (UI objects are
    // never const objects, so the const reads may update them).
    Vector2 anchoredPosition_;
    Vector2 sizeDelta_{100.0f, 100.0f};
    Vector2 writtenLocal_;  // the local xy last written to the Transform
};

}  // namespace engine
