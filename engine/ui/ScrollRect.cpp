/*
 * Moves a content rectangle inside a view by changing its anchored position, and reads that
 * position back as a fraction per axis. Drag events, the wheel in Update and the gliding in
 * LateUpdate each propose a position, correct it with CalculateOffset where the movement type asks
 * for it, and pass it to SetContentAnchoredPosition. They share the cached view and content
 * bounds, which UpdateBounds must refresh before they are used. LateUpdate also measures the drag
 * velocity from the content's motion since its previous run, and raises onValueChanged when
 * something differs.
 */
#include "engine/ui/ScrollRect.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {
// Returns a reference, so the loops over both axes can write a component as well as read it.
float& At(Vector2& v, int axis) {
    return axis == 0 ? v.x : v.y;
}
float At(const Vector2& v, int axis) {
    return axis == 0 ? v.x : v.y;
}

// How far a drag past the edge by `over` shows: less and less the further it goes.
float RubberDelta(float over, float viewSize) {
    if (viewSize <= 0) return 0;
    // The shown distance approaches viewSize as the drag grows, and keeps the sign of `over`.
    return (1.0f - 1.0f / (std::fabs(over) * 0.55f / viewSize + 1.0f)) * viewSize *
           (over < 0 ? -1.0f : 1.0f);
}

// Critically damped spring towards target; velocity is carried between calls.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    // The floor keeps omega finite when the smoothing time is zero.
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * dt;
    // An approximation of exp(-x). It stays between 0 and 1 for x >= 0, so a long frame cannot
    // make the spring blow up.
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * decay;
    float result = target + (change + temp) * decay;
    // Never overshoot the target.
    if ((target - current > 0) == (result > target)) {
        // Landing exactly on the target leaves a velocity of 0, so the spring ends here instead of
        // swinging to the other side.
        result = target;
        velocity = dt > 0 ? (result - target) / dt : 0;
    }
    return result;
}
}  // namespace

RectTransform& ScrollRect::viewRect() {
    if (RectTransform* v = viewport.get()) return *v;
    return RectTransform::Of(gameObject());
}

float ScrollRect::UnitsPerPixel() {
    RectTransform& v = viewRect();
    const float world = v.GetWorldRect().width;
    // A view 400 units wide that covers 800 in world space gives 0.5, so a 10 pixel drag moves the
    // content 5 units. The width ratio serves both axes, and a view without width falls back to 1.
    return world > 0 ? v.rect().width / world : 1.0f;
}

void ScrollRect::UpdateBounds() {
    RectTransform& v = viewRect();
    const Rect local = v.rect();
    viewBounds_ = {{local.xMin(), local.yMin()}, {local.xMax(), local.yMax()}};
    RectTransform* c = content.get();
    if (!c) {
        // With bounds equal to the view, CalculateOffset finds nothing to correct and both
        // normalized axes read 0.
        contentBounds_ = viewBounds_;
        return;
    }
    // Content corners in the viewport's local units.
    const Rect vw = v.GetWorldRect();
    const Rect cw = c->GetWorldRect();
    const float k = vw.width > 0 ? local.width / vw.width : 1.0f;
    const float ky = vw.height > 0 ? local.height / vw.height : 1.0f;
    // Each edge is taken as a distance from the view's world edge, scaled, and added to the local
    // edge. With a view from world x 100, local xMin -200 and k 0.5, a content edge at 60 lands at
    // -200 + (60 - 100) * 0.5 = -220.
    Bounds b{{local.xMin() + (cw.xMin() - vw.xMin()) * k, local.yMin() + (cw.yMin() - vw.yMin()) * ky},
             {local.xMin() + (cw.xMax() - vw.xMin()) * k, local.yMin() + (cw.yMax() - vw.yMin()) * ky}};
    // Content smaller than the view counts as view-sized around its pivot, so it rests
    // where its pivot says rather than anywhere inside.
    for (int axis = 0; axis < 2; ++axis) {
        const float excess = At(viewBounds_.size(), axis) - At(b.size(), axis);
        if (excess <= 0) continue;
        float centre = (At(b.min, axis) + At(b.max, axis)) * 0.5f;
        // For a view from -50 to 50 and content from 10 to 50 with pivot 1, the excess is 60 and
        // the centre moves from 30 to 0. The padded bounds then match the view, so content resting
        // at the top needs no correction.
        centre -= excess * (At(c->pivot, axis) - 0.5f);
        const float half = At(viewBounds_.size(), axis) * 0.5f;
        At(b.min, axis) = centre - half;
        At(b.max, axis) = centre + half;
    }
    contentBounds_ = b;
}

Vector2 ScrollRect::CalculateOffset(Vector2 delta) const {
    Vector2 offset;
    if (movementType == MovementType::Unrestricted) return offset;
    for (int axis = 0; axis < 2; ++axis) {
        if (!(axis == 0 ? horizontal : vertical)) continue;
        const float min = At(contentBounds_.min, axis) + At(delta, axis);
        const float max = At(contentBounds_.max, axis) + At(delta, axis);
        const float minOffset = At(viewBounds_.min, axis) - min;
        const float maxOffset = At(viewBounds_.max, axis) - max;
        // A negative minOffset means a gap has opened at the low edge: a view starting at 0 and
        // content starting at 20 give -20. UpdateBounds makes the content at least view-sized, so
        // a gap at one edge rules out one at the other. The tolerance ignores rounding noise.
        if (minOffset < -0.001f)
            At(offset, axis) = minOffset;
        else if (maxOffset > 0.001f)
            At(offset, axis) = maxOffset;
    }
    return offset;
}

void ScrollRect::SetContentAnchoredPosition(Vector2 p) {
    RectTransform* c = content.get();
    if (!c) return;
    const Vector2 current = c->anchoredPosition();
    // An axis that is switched off keeps its current value, whatever the caller computed.
    if (!horizontal) p.x = current.x;
    if (!vertical) p.y = current.y;
    if (p != current) {
        c->SetAnchoredPosition(p);
        // The cached bounds must follow the move, because LateUpdate compares them with the
        // previous frame's.
        UpdateBounds();
    }
}

float ScrollRect::NormalizedAxis(int axis) {
    UpdateBounds();
    const float contentSize = At(contentBounds_.size(), axis);
    const float viewSize = At(viewBounds_.size(), axis);
    const float viewMin = At(viewBounds_.min, axis), contentMin = At(contentBounds_.min, axis);
    // With nothing to scroll the division below would be by about zero, so only the side the
    // content sits on is reported.
    if (contentSize - viewSize <= 0.0001f) return viewMin > contentMin ? 1.0f : 0.0f;
    // For a view from 0 to 100 and content from -50 to 250 this is 50 / 200 = 0.25.
    return (viewMin - contentMin) / (contentSize - viewSize);
}

void ScrollRect::SetNormalizedAxis(int axis, float value) {
    RectTransform* c = content.get();
    if (!c) return;
    UpdateBounds();
    const float hidden = At(contentBounds_.size(), axis) - At(viewBounds_.size(), axis);
    // The inverse of NormalizedAxis: 0.25 with 200 units hidden puts the content's low edge 50
    // units below the view's.
    const float contentMin = At(viewBounds_.min, axis) - value * hidden;
    Vector2 p = c->anchoredPosition();
    const float target = At(p, axis) + contentMin - At(contentBounds_.min, axis);
    if (std::fabs(At(p, axis) - target) > 0.01f) {
        At(p, axis) = target;
        // Sets the position directly, so this also moves an axis whose horizontal or vertical flag
        // is off.
        c->SetAnchoredPosition(p);
        // Without this, leftover gliding would carry the content away from the requested position.
        At(velocity_, axis) = 0;
        UpdateBounds();
    }
}

Vector2 ScrollRect::normalizedPosition() {
    return {horizontalNormalizedPosition(), verticalNormalizedPosition()};
}
void ScrollRect::SetNormalizedPosition(Vector2 p) {
    SetNormalizedAxis(0, p.x);
    SetNormalizedAxis(1, p.y);
}
float ScrollRect::horizontalNormalizedPosition() {
    return NormalizedAxis(0);
}
void ScrollRect::SetHorizontalNormalizedPosition(float v) {
    SetNormalizedAxis(0, v);
}
float ScrollRect::verticalNormalizedPosition() {
    return NormalizedAxis(1);
}
void ScrollRect::SetVerticalNormalizedPosition(float v) {
    SetNormalizedAxis(1, v);
}

void ScrollRect::OnDisable() {
    dragging_ = false;
    velocity_ = {};
}

void ScrollRect::OnBeginDrag(const PointerEventData& e) {
    // A second pointer is ignored while the first one drags.
    if (dragging_ || !content) return;
    UpdateBounds();
    dragging_ = true;
    dragPointer_ = e.pointerId;
    velocity_ = {};
    pointerStart_ = e.position;
    // OnDrag computes each position from these start values instead of adding up steps, so the
    // edge resistance does not accumulate.
    contentStart_ = content->anchoredPosition();
}

void ScrollRect::OnDrag(const PointerEventData& e) {
    if (!dragging_ || e.pointerId != dragPointer_ || !content) return;
    UpdateBounds();
    const Vector2 moved = (e.position - pointerStart_) * UnitsPerPixel();
    Vector2 position = contentStart_ + moved;
    // The bounds describe the content where it is now, so the proposed position is passed as a
    // difference from the current one.
    const Vector2 offset = CalculateOffset(position - content->anchoredPosition());
    position = position + offset;
    if (movementType == MovementType::Elastic) {
        // The offset has already pulled the content back to the edge; this lets part of the excess
        // through again. Dragged 100 past the edge of a 200 wide view, offset.x is -100 and
        // RubberDelta about -43, so the content shows about 43 past the edge.
        if (offset.x != 0) position.x -= RubberDelta(offset.x, viewBounds_.size().x);
        if (offset.y != 0) position.y -= RubberDelta(offset.y, viewBounds_.size().y);
    }
    SetContentAnchoredPosition(position);
}

void ScrollRect::OnEndDrag(const PointerEventData& e) {
    // The velocity is left alone, so LateUpdate can go on gliding with it.
    if (e.pointerId == dragPointer_) dragging_ = false;
}

void ScrollRect::Update() {
    if (!content || !Input::mousePresent()) return;
    Vector2 wheel = Input::mouseScrollDelta();
    if (wheel == Vector2{}) return;
    GameObject* over = EventSystem::current().Raycast(Input::mousePosition()).gameObject.get();
    if (!over || !over->transform().IsChildOf(transform())) return;
    // A wheel that only turns one way scrolls whichever axis the view has.
    if (vertical && !horizontal && std::fabs(wheel.x) > std::fabs(wheel.y)) wheel = {0, wheel.x};
    if (horizontal && !vertical && std::fabs(wheel.y) > std::fabs(wheel.x)) wheel = {wheel.y, 0};
    UpdateBounds();
    // Wheel up (away from the user) shows what is above: the content moves down.
    Vector2 position = content->anchoredPosition() - wheel * scrollSensitivity;
    // Elastic content may be wheeled past an edge here; LateUpdate then springs it back.
    if (movementType == MovementType::Clamped)
        position = position + CalculateOffset(position - content->anchoredPosition());
    SetContentAnchoredPosition(position);
}

void ScrollRect::LateUpdate() {
    RectTransform* c = content.get();
    if (!c) return;
    UpdateBounds();
    const float dt = Time::unscaledDeltaTime();
    const Vector2 offset = CalculateOffset({});
    if (!dragging_ && dt > 0 && (offset != Vector2{} || velocity_ != Vector2{})) {
        Vector2 position = c->anchoredPosition();
        for (int axis = 0; axis < 2; ++axis) {
            float& v = At(velocity_, axis);
            // Past an edge the spring replaces the gliding on that axis and starts from its
            // current speed, while the other axis may still glide.
            if (movementType == MovementType::Elastic && At(offset, axis) != 0) {
                float speed = v;
                At(position, axis) = SmoothDamp(At(position, axis), At(position, axis) + At(offset, axis),
                                                 speed, elasticity, dt);
                v = std::fabs(speed) < 1 ? 0 : speed;
            } else if (inertia) {
                // Raising the rate to dt makes the slowdown independent of the frame rate: at
                // 0.135, half a second leaves about 37% of the speed.
                v *= std::pow(decelerationRate, dt);
                if (std::fabs(v) < 1) v = 0;
                At(position, axis) += v * dt;
            } else {
                v = 0;
            }
        }
        if (movementType == MovementType::Clamped)
            position = position + CalculateOffset(position - c->anchoredPosition());
        SetContentAnchoredPosition(position);
    }
    if (dragging_ && inertia && dt > 0) {
        // prevPosition_ still holds the value from the previous LateUpdate, so this must run
        // before it is overwritten below.
        const Vector2 fresh = (c->anchoredPosition() - prevPosition_) / dt;
        // Blending smooths out single jerky frames; at dt 0.016 the velocity moves 16% of the way
        // to the fresh value. Holding the pointer still lets it fade before release.
        velocity_ = Vector2::Lerp(velocity_, fresh, dt * 10);
    }
    const Vector2 now = c->anchoredPosition();
    // The first run has nothing to compare with, so it only records the values.
    const bool changed = hasPrev_ && (now != prevPosition_ || viewBounds_.min != prevViewBounds_.min ||
                                      viewBounds_.max != prevViewBounds_.max ||
                                      contentBounds_.min != prevContentBounds_.min ||
                                      contentBounds_.max != prevContentBounds_.max);
    // Stored before the event is raised, so a move made by a listener is noticed in the next
    // LateUpdate.
    prevPosition_ = now;
    prevViewBounds_ = viewBounds_;
    prevContentBounds_ = contentBounds_;
    hasPrev_ = true;
    if (changed) onValueChanged.Invoke(normalizedPosition());
}

}  // namespace engine
