/*
 * Turns mouse and touch state into pointer events on UI objects. Once per input step each pointer
 * is raycast against the canvas graphics, then goes through enter and exit, press, and finally
 * either release or drag. What was pressed, hovered or dragged is remembered in the pointer's
 * entry in pointers_ between frames, so a release can be matched to its press. Handlers run in the
 * middle of these steps and may destroy or disable objects, which is why targets are held as Ref
 * and checked again before use.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>

#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/CanvasGraphics.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerHandlers.h"

namespace engine {

namespace {
// Measured from press to press, not from release to press.
constexpr double kDoubleClickSeconds = 0.3;

// A Behaviour must itself be enabled, while any other component only needs its object to be
// active.
bool CanReceive(const Component& c) {
    if (c.IsDestroyRequested()) return false;
    if (auto* b = dynamic_cast<const Behaviour*>(&c)) return b->isActiveAndEnabled();
    return c.gameObject().activeInHierarchy();
}

// Runs `call` on every component of go that implements H; true when there was one.
template <class H, class F>
bool Execute(GameObject* go, F&& call) {
    if (!go) return false;
    std::vector<Ref<Component>> targets;  // snapshot: a handler may add components
    for (auto& c : go->components())
        if (dynamic_cast<H*>(c.get()) && CanReceive(*c)) targets.emplace_back(c.get());
    bool any = false;
    for (auto& r : targets) {
        Component* c = r.get();
        // Checked a second time because a handler called earlier in this loop may have destroyed
        // or disabled this one.
        if (!c || !CanReceive(*c)) continue;
        call(*dynamic_cast<H*>(c));
        any = true;
    }
    return any;
}

// The nearest object at or above go with a receiving H.
template <class H>
GameObject* GetEventHandler(GameObject* go) {
    // Only looks, calling nothing, so Press and Release can compare targets without side effects.
    for (Transform* t = go ? &go->transform() : nullptr; t; t = t->parent())
        for (auto& c : t->gameObject().components())
            if (dynamic_cast<H*>(c.get()) && CanReceive(*c)) return &t->gameObject();
    return nullptr;
}

template <class H, class F>
GameObject* ExecuteHierarchy(GameObject* go, F&& call) {
    // The event stops at the nearest object that handles it; ancestors further up are not called,
    // even if they implement H.
    GameObject* target = GetEventHandler<H>(go);
    if (target) Execute<H>(target, call);
    return target;
}

bool Contains(const std::vector<Ref<GameObject>>& v, const GameObject* go) {
    return std::any_of(v.begin(), v.end(), [&](const Ref<GameObject>& r) { return r.get() == go; });
}
}  // namespace

EventSystem& EventSystem::current() {
    return Runtime::current().GetSystem<EventSystem>();
}

std::vector<RaycastResult> EventSystem::RaycastAll(Vector2 screenPoint) const {
    std::vector<RaycastResult> hits;
    const auto graphics = CollectCanvasGraphics();
    // The list is in draw order, so walking it backwards puts the topmost hit first; Raycast
    // depends on that when it takes the front.
    for (auto it = graphics.rbegin(); it != graphics.rend(); ++it) {
        if (!it->graphic->raycastTarget || !it->blocksRaycasts) continue;
        if (!it->graphic->Raycast(screenPoint)) continue;
        RaycastResult r;
        r.gameObject = &it->graphic->gameObject();
        r.graphic = it->graphic;
        r.sortingOrder = it->sortingOrder;
        r.depth = it->depth;
        r.screenPosition = screenPoint;
        hits.push_back(std::move(r));
    }
    return hits;
}

RaycastResult EventSystem::Raycast(Vector2 screenPoint) const {
    auto hits = RaycastAll(screenPoint);
    return hits.empty() ? RaycastResult{} : hits.front();
}

bool EventSystem::AnyButtonTakesTaps() const {
    if (!sendPointerEvents) return false;
    for (Button* button : FindObjectsOfType<Button>()) {
        if (!button->IsInteractable()) continue;
        const auto* rt = button->GetComponent<RectTransform>();
        if (!rt) continue;
        // Probes only the centre of each button. The button counts when the topmost hit there
        // belongs to its hierarchy, so one whose centre is covered by another panel does not.
        const RaycastResult hit = Raycast(rt->GetWorldRect().center());
        if (hit.isValid() && hit.gameObject->transform().IsChildOf(button->transform())) return true;
    }
    return false;
}

bool EventSystem::IsPointerOverGameObject(int pointerId) const {
    const PointerEventData* p = GetPointer(pointerId);
    return p && p->pointerEnter;
}

const PointerEventData* EventSystem::GetPointer(int pointerId) const {
    auto it = pointers_.find(pointerId);
    // Points into pointers_, so it must not be kept: a finger's entry is erased in the step that
    // sees it lift.
    return it == pointers_.end() ? nullptr : &it->second;
}

void EventSystem::OnInput() {
    // The input system runs before this one in the frame (kSystemOrder): its state is fresh.
    const InputSystem& input = Runtime::current().GetSystem<InputSystem>();

    if (!sendPointerEvents) {
        for (auto& [id, p] : pointers_) {
            // Releasing over nothing still sends pointer up and end drag, so no control stays
            // stuck pressed, but it can never produce a click.
            if (p.pressed) Release(p, nullptr, true);
            EnterExit(p, nullptr);
        }
        pointers_.clear();
        navigator_.Clear();
        return;
    }

    if (input.mousePresent()) {
        PointerEventData& p = pointers_[PointerEventData::kMousePointerId];
        p.pointerId = PointerEventData::kMousePointerId;
        p.delta = input.mousePosition() - p.position;
        p.position = input.mousePosition();
        ProcessPointer(p, input.GetMouseButtonDown(0), input.GetMouseButtonUp(0), false);
    }

    std::vector<int> seen;
    for (const Touch& t : input.touches()) {
        seen.push_back(t.fingerId);
        const bool began = t.phase == TouchPhase::Began;
        const bool ended = t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
        auto [it, fresh] = pointers_.try_emplace(t.fingerId);
        PointerEventData& p = it->second;
        p.pointerId = t.fingerId;
        // A new touch has no earlier position to measure from, so its delta is zero instead of a
        // jump from the origin.
        p.delta = fresh || began ? Vector2{} : t.position - p.position;
        p.position = t.position;
        // A finger first seen in mid-touch is treated as pressing now. One first seen when already
        // ended gets no press.
        ProcessPointer(p, began || (fresh && !ended), ended, true);
        if (ended) pointers_.erase(t.fingerId);
    }
    // Fingers that vanished without an end (multi-touch switched off, focus lost).
    for (auto it = pointers_.begin(); it != pointers_.end();) {
        if (it->first == PointerEventData::kMousePointerId ||
            std::find(seen.begin(), seen.end(), it->first) != seen.end()) {
            ++it;
            continue;
        }
        if (it->second.pressed) Release(it->second, nullptr, true);
        EnterExit(it->second, nullptr);
        it = pointers_.erase(it);
    }
    if (navigation)
        navigator_.Step(input, *this);
    else if (navigator_.focused())
        navigator_.Clear();
}

void EventSystem::ProcessPointer(PointerEventData& p, bool pressed, bool released, bool isTouch) {
    // One raycast serves the whole step, so enter, press and release agree on the object under the
    // pointer. When a press and release arrive in the same step both run, in that order, and a
    // very quick tap still clicks.
    p.pointerCurrentRaycast = Raycast(p.position);
    GameObject* hit = p.pointerCurrentRaycast.gameObject.get();
    EnterExit(p, hit);  // a finger enters as it lands
    if (pressed) Press(p, hit);
    if (released)
        Release(p, hit, isTouch);
    else
        Drag(p);
}

void EventSystem::Press(PointerEventData& p, GameObject* hit) {
    p.pressed = true;
    p.eligibleForClick = true;
    p.dragging = false;
    p.delta = {};
    p.pressPosition = p.position;
    p.pointerPressRaycast = p.pointerCurrentRaycast;

    GameObject* pressTarget = ExecuteHierarchy<IPointerDownHandler>(
        hit, [&](IPointerDownHandler& h) { h.OnPointerDown(p); });
    // Without a pointer down handler, the click handler's object counts as pressed.
    if (!pressTarget) pressTarget = GetEventHandler<IPointerClickHandler>(hit);

    const double now = Time::unscaledTime();
    // Presses on one target at 1.0 s and 1.2 s count 1 and 2; another at 1.6 s is 0.4 s after the
    // last and starts again at 1.
    if (pressTarget && pressTarget == p.lastPress.get() && now - p.clickTime < kDoubleClickSeconds)
        ++p.clickCount;
    else
        p.clickCount = 1;
    p.clickTime = now;

    p.pointerPress = pressTarget;
    p.lastPress = pressTarget;
    p.rawPointerPress = hit;
    // Kept apart from pointerPress, since the nearest down handler and the nearest click handler
    // can sit on different objects.
    p.pointerClick = GetEventHandler<IPointerClickHandler>(hit);
    p.pointerDrag = GetEventHandler<IDragHandler>(hit);
}

void EventSystem::Release(PointerEventData& p, GameObject* over, bool isTouch) {
    p.pressed = false;
    // Goes to the object that was pressed, wherever the pointer is now.
    Execute<IPointerUpHandler>(p.pointerPress.get(),
                               [&](IPointerUpHandler& h) { h.OnPointerUp(p); });
    // Compares click handlers, not the graphics hit: pressing a button's label and releasing on
    // its icon still clicks the button.
    GameObject* clickTarget = GetEventHandler<IPointerClickHandler>(over);
    if (p.eligibleForClick && p.pointerClick && p.pointerClick.get() == clickTarget)
        Execute<IPointerClickHandler>(clickTarget,
                                      [&](IPointerClickHandler& h) { h.OnPointerClick(p); });
    if (p.dragging)
        Execute<IEndDragHandler>(p.pointerDrag.get(), [&](IEndDragHandler& h) { h.OnEndDrag(p); });
    // Cleared only after the handlers have run, so they can still read the press and drag state.
    p.eligibleForClick = false;
    p.dragging = false;
    p.pointerPress = nullptr;
    p.rawPointerPress = nullptr;
    p.pointerClick = nullptr;
    p.pointerDrag = nullptr;
    if (isTouch) EnterExit(p, nullptr);  // a lifted finger points nowhere
}

void EventSystem::EnterExit(PointerEventData& p, GameObject* newEnter) {
    // Also taken when the entered object has been destroyed: the Ref is then empty, and the
    // ancestors still listed in hovered get their exit here before the new chain is entered.
    if (!newEnter || !p.pointerEnter) {
        const auto hovered = p.hovered;
        for (auto& r : hovered)
            Execute<IPointerExitHandler>(r.get(),
                                         [&](IPointerExitHandler& h) { h.OnPointerExit(p); });
        p.hovered.clear();
        if (!newEnter) {
            p.pointerEnter = nullptr;
            return;
        }
    }
    if (p.pointerEnter.get() == newEnter) return;

    // Exit the old chain up to the first ancestor the new object shares, enter the new one.
    const GameObject* common = nullptr;
    if (GameObject* old = p.pointerEnter.get()) {
        // Moving from A/B/C to A/D finds A as common: C and then B are exited, D is entered, and A
        // gets neither event.
        for (Transform* t = &old->transform(); t && !common; t = t->parent())
            if (newEnter->transform().IsChildOf(*t)) common = &t->gameObject();
        for (Transform* t = &old->transform(); t && &t->gameObject() != common; t = t->parent()) {
            GameObject* go = &t->gameObject();
            Execute<IPointerExitHandler>(go, [&](IPointerExitHandler& h) { h.OnPointerExit(p); });
            // Drops references to destroyed objects along the way.
            std::erase_if(p.hovered, [&](const Ref<GameObject>& r) { return r.get() == go || !r; });
        }
    }
    p.pointerEnter = newEnter;
    // Enters from the innermost object outwards, stopping below the common ancestor.
    for (Transform* t = &newEnter->transform(); t && &t->gameObject() != common; t = t->parent()) {
        GameObject* go = &t->gameObject();
        if (Contains(p.hovered, go)) continue;
        Execute<IPointerEnterHandler>(go, [&](IPointerEnterHandler& h) { h.OnPointerEnter(p); });
        p.hovered.emplace_back(go);
    }
}

void EventSystem::Drag(PointerEventData& p) {
    if (!p.pressed || !p.pointerDrag || !p.IsPointerMoving()) return;
    if (!p.dragging) {
        // Distance is taken from the press position, not per frame: with a threshold of 10, steps
        // of 4 pixels in one direction begin the drag on the third. Once dragging, the threshold
        // no longer applies.
        if ((p.position - p.pressPosition).magnitude() < pixelDragThreshold) return;
        Execute<IBeginDragHandler>(p.pointerDrag.get(),
                                   [&](IBeginDragHandler& h) { h.OnBeginDrag(p); });
        p.dragging = true;
    }
    // A drag takes the pointer away from what was pressed, unless that is the dragged object.
    if (p.pointerPress && p.pointerPress.get() != p.pointerDrag.get()) {
        Execute<IPointerUpHandler>(p.pointerPress.get(),
                                   [&](IPointerUpHandler& h) { h.OnPointerUp(p); });
        // Cancels the click that Release would send, and the emptied pointerPress keeps it from
        // sending a second pointer up. When the pressed object is the dragged one, this block is
        // skipped and a click can still follow.
        p.eligibleForClick = false;
        p.pointerPress = nullptr;
        p.rawPointerPress = nullptr;
    }
    // The move that begins a drag also delivers its first OnDrag.
    Execute<IDragHandler>(p.pointerDrag.get(), [&](IDragHandler& h) { h.OnDrag(p); });
}

}  // namespace engine
