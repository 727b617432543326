// Moving between a screen's buttons without a pointer: the menu actions (d-pad, stick, arrow
// keys unless remapped) move the focus to the nearest button in the pressed direction, the
// Confirm action presses it. The focused button wears a glowing frame while the player uses
// keys or a pad; a mouse click or a touch takes the focus away. A button counts only while
// it can be clicked where it is shown: interactable, on screen, and on top at its centre, so
// a panel over a screen keeps the focus among its own buttons. The event system runs it every
// frame after the pointers.
#pragma once
#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "engine/math/Vector2.h"

namespace engine {

class Button;
class EventSystem;
class GameObject;
class InputSystem;
class Sprite;

class FocusNavigator {
public:
    static constexpr const char* kFrameName = "FocusFrame";
    static constexpr float kFramePadding = 14.0f;  // canvas units the frame stands out

    void Step(const InputSystem& input, const EventSystem& events);

    Button* focused() const { return focused_.get(); }
    // Focuses b (when it can take focus) as a key press would; false otherwise.
    bool Focus(Button* b, const EventSystem& events);
    void Clear();

    // Whether b can take the focus now: navigable, interactable, its centre on the screen and
    // on top there.
    static bool CanFocus(const Button& b, const EventSystem& events);
    // Buttons that can take the focus now.
    static std::vector<Button*> Reachable(const EventSystem& events);
    // The reachable button nearest to `from` in direction `dir` (unit, y up), nullptr if none.
    static Button* Nearest(const std::vector<Button*>& buttons, Vector2 from, Vector2 dir, const Button* skip);

private:
    void ShowFrame();
    Ref<Button> focused_;
    Ref<GameObject> frame_;
    std::shared_ptr<Sprite> frameSprite_;
};

}  // namespace engine
