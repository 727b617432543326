/*
 * Turns key, mouse and finger gestures into entries of the current runtime's scripted input. The
 * path-based helpers resolve an element to its screen centre and then go through the point-based
 * ones, so both queue the same events. The last point of each finger is held in run state, which
 * lets a lift be queued without coordinates.
 */
#include "engine/testing/UiDriver.h"

#include <map>

#include "engine/core/Runtime.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/RectTransform.h"

namespace engine::testing {

namespace {
struct FingerPositions {
    std::map<int, Vector2> last;
};
FingerPositions& Fingers() {
    return Runtime::current().RunState<FingerPositions>();
}
}  // namespace

ScriptedInput& Script() {
    return Runtime::current().GetSystem<InputSystem>().scripted();
}

void PressKey(KeyCode k) {
    Script().PressKey(k);
}
void ReleaseKey(KeyCode k) {
    Script().ReleaseKey(k);
}
void TapKey(KeyCode k) {
    Script().PressKey(k);
    // The 1 puts the release a frame after the press, so the key is seen down before it goes up.
    Script().ReleaseKey(k, 1);
}

std::optional<Vector2> ScreenCenter(std::string_view path) {
    GameObject* go = GameObject::Find(path);
    if (!go) return std::nullopt;
    auto* rt = go->GetComponent<RectTransform>();
    if (!rt) return std::nullopt;
    return rt->GetWorldRect().center();
}

bool Tap(std::string_view path) {
    auto p = ScreenCenter(path);
    if (!p) return false;
    TapAt(*p);
    return true;
}

void TapAt(Vector2 p) {
    Script().PointerMove(p);
    Script().PointerDown(p);
    Script().PointerUp(p, 0, 1);
}

bool TouchBegin(int fingerId, std::string_view path) {
    auto p = ScreenCenter(path);
    if (!p) return false;
    TouchBeginAt(fingerId, *p);
    return true;
}

void TouchBeginAt(int fingerId, Vector2 p) {
    Fingers().last[fingerId] = p;
    Script().TouchBegin(fingerId, p);
}

void TouchMoveTo(int fingerId, Vector2 p) {
    Fingers().last[fingerId] = p;
    Script().TouchMove(fingerId, p);
}

void TouchEnd(int fingerId) {
    auto& last = Fingers().last;
    auto it = last.find(fingerId);
    // A finger with no recorded point lifts at a default Vector2. A recorded point is erased, so a
    // later touch with the same id does not inherit it.
    const Vector2 p = it == last.end() ? Vector2{} : it->second;
    if (it != last.end()) last.erase(it);
    Script().TouchEnd(fingerId, p);
}

}  // namespace engine::testing
