// A scroll view: a content rectangle moved inside a viewport by dragging (with inertia
// after release), by the mouse wheel, or by setting the normalized position. Positions
// are in the viewport's local units; the content is expected to be a child of the viewport
// (or of the scroll view object when no viewport is set).
//
// Normalized position 0 shows the content's left (bottom) edge, 1 its right (top) edge.
// Content smaller than the viewport reads as 0 or 1 depending on which edge it sits past.
#pragma once
#include "engine/core/Event.h"
#include "engine/math/Vector2.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/core/Component.h"

namespace engine {

class RectTransform;
struct Rect;

class ScrollRect : public Behaviour, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
public:
    enum class MovementType {
        Unrestricted,  // the content may leave the viewport
        Elastic,       // dragged past an edge it resists, and springs back when let go
        Clamped,       // never past an edge
    };

    Ref<RectTransform> content;
    Ref<RectTransform> viewport;  // this object's rectangle when empty
    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    float elasticity = 0.1f;  // seconds the spring back takes, roughly
    bool inertia = true;
    // Share of the velocity left after one second of gliding.
    float decelerationRate = 0.135f;
    float scrollSensitivity = 20.0f;  // units per wheel notch

    // Raised with normalizedPosition in the LateUpdate after the content moved or resized.
    Event<Vector2> onValueChanged;

    Vector2 normalizedPosition();
    void SetNormalizedPosition(Vector2 p);
    float horizontalNormalizedPosition();
    void SetHorizontalNormalizedPosition(float v);
    float verticalNormalizedPosition();
    void SetVerticalNormalizedPosition(float v);

    // Units per second the content glides at; zeroed by a new drag.
    Vector2 velocity() const { return velocity_; }
    void SetVelocity(Vector2 v) { velocity_ = v; }
    bool isDragging() const { return dragging_; }
    // Halts gliding and springing.
    void StopMovement() { velocity_ = {}; }

    void OnDisable() override;
    void Update() override;      // mouse wheel
    void LateUpdate() override;  // inertia, spring back, change notices

    void OnBeginDrag(const PointerEventData& e) override;
    void OnDrag(const PointerEventData& e) override;
    void OnEndDrag(const PointerEventData& e) override;

private:
    struct Bounds {
        Vector2 min, max;
        Vector2 size() const { return max - min; }
    };
    RectTransform& viewRect();
    float UnitsPerPixel();
    void UpdateBounds();
    // How far the content must move to be back within limits, if it moved by delta.
    Vector2 CalculateOffset(Vector2 delta) const;
    void SetContentAnchoredPosition(Vector2 p);
    void SetNormalizedAxis(int axis, float value);
    float NormalizedAxis(int axis);

    Bounds viewBounds_, contentBounds_;
    Vector2 velocity_;
    bool dragging_ = false;
    int dragPointer_ = 0;
    Vector2 pointerStart_;      // screen pixels at the start of the drag
    Vector2 contentStart_;      // content anchored position at the start of the drag
    Vector2 prevPosition_;
    Bounds prevViewBounds_, prevContentBounds_;
    bool hasPrev_ = false;
};

}  // namespace engine
