// Sends pointer events to the UI each frame, right after the input state is updated: the
// mouse (while one is present) and every touch, each tracked on its own, so a held
// steering button and the shifter can be held at once. A pointer goes to the topmost
// graphic under it that takes raycasts (canvas sorting order, then hierarchy order),
// skipping graphics whose canvas groups let rays through.
//
// Order for a press: enter (as the pointer arrives), down; for a release: up, click (when
// released over the object that was pressed), then exit for a finger. The mouse enters and
// exits as it moves.
// Once a drag begins on an object that takes drags, the press is cancelled: a drag across
// a list of buttons scrolls it and clicks nothing.
#pragma once
#include <map>
#include <vector>

#include "engine/core/System.h"
#include "engine/ui/FocusNavigator.h"
#include "engine/ui/PointerEventData.h"

namespace engine {

class EventSystem : public System {
public:
    static constexpr SystemKind kind = SystemKind::UiEvents;
    static EventSystem& current();

    bool sendPointerEvents = true;     // off: pointers reach no UI (pressed ones are released)
    float pixelDragThreshold = 10.0f;  // screen pixels before a press becomes a drag
    bool navigation = true;            // off: keys and pads move no focus between buttons

    void OnInput() override;
    void OnShutdown() override {
        pointers_.clear();
        navigator_.Clear();
    }
    // The focus that keys and pads move between buttons.
    FocusNavigator& navigator() { return navigator_; }

    // Graphics that take raycasts under the point, topmost first.
    std::vector<RaycastResult> RaycastAll(Vector2 screenPoint) const;
    RaycastResult Raycast(Vector2 screenPoint) const;
    // True when some interactable button would take a tap at its centre: nothing (a fade, a
    // cover, the loading screen) lies over every one of them. Start-up benchmarks wait for it.
    bool AnyButtonTakesTaps() const;
    // True when the pointer is over a UI object.
    bool IsPointerOverGameObject(int pointerId = PointerEventData::kMousePointerId) const;
    // The pointer's data, nullptr when it is not down or tracked.
    const PointerEventData* GetPointer(int pointerId) const;

private:
    void ProcessPointer(PointerEventData& p, bool pressed, bool released, bool isTouch);
    void Press(PointerEventData& p, GameObject* hit);
    void Release(PointerEventData& p, GameObject* over, bool isTouch);
    void EnterExit(PointerEventData& p, GameObject* newEnter);
    void Drag(PointerEventData& p);

    std::map<int, PointerEventData> pointers_;
    FocusNavigator navigator_;
};

}  // namespace engine
