// What a pointer (the mouse or one finger) is doing, as UI handlers receive it.
#pragma once
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/math/Vector2.h"

namespace engine {

class Graphic;

// One graphic under a screen point.
struct RaycastResult {
    Ref<GameObject> gameObject;
    Ref<Graphic> graphic;
    int sortingOrder = 0;  // of its canvas
    int depth = 0;         // draw position: later siblings and later canvases are higher
    Vector2 screenPosition;
    bool isValid() const { return static_cast<bool>(gameObject); }
};

enum class PointerButton { Left, Right, Middle };

struct PointerEventData {
    static constexpr int kMousePointerId = -1;

    int pointerId = kMousePointerId;  // a finger id (0, 1, …) or kMousePointerId
    PointerButton button = PointerButton::Left;
    Vector2 position;       // screen pixels, origin bottom-left
    Vector2 delta;          // since the previous frame
    Vector2 pressPosition;  // where the current press began
    RaycastResult pointerCurrentRaycast;
    RaycastResult pointerPressRaycast;

    Ref<GameObject> pointerEnter;          // the topmost object under the pointer
    Ref<GameObject> pointerPress;          // the object that took the press (pointer-up goes here)
    Ref<GameObject> rawPointerPress;       // the object hit when pressing
    Ref<GameObject> pointerClick;          // the object a click on release would go to
    Ref<GameObject> pointerDrag;           // the object being dragged
    Ref<GameObject> lastPress;             // what took the previous press, for double clicks
    std::vector<Ref<GameObject>> hovered;  // pointerEnter and every ancestor it entered

    bool eligibleForClick = false;
    bool dragging = false;
    bool pressed = false;  // held down at the moment
    int clickCount = 0;    // 2 for a double click
    double clickTime = 0;  // unscaled seconds of the last press

    bool IsPointerMoving() const { return delta.sqrMagnitude() > 0.0f; }
};

}  // namespace engine
