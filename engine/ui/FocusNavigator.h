// Moving between a screen's buttons without a pointer: the menu actions (d-pad, stick, arrow
// keys unless remapped) move the focus to the nearest button in the pressed direction, the
// Confirm action presses it. The focused button wears a glowing frame while the player uses
// keys or a pad; a mouse click or a touch takes the focus away. A button counts only while
// it can be clicked where it is shown: interactable, on screen, and on top at its centre, so
// a panel over a screen keeps the focus among its own buttons. The event system runs it every
// frame after the pointers.
//
// "Nearest in a direction" prefers buttons within 45 degrees of it, and only then looks
// further to the side, so Down from the top of a screen goes into its content rather than
// to a button in a corner. A button of a scroll list that the list has scrolled away (off
// the screen or outside its viewport) counts too while the list itself is on top; focusing
// it scrolls the list until the button is in view. While a text field is being edited the
// keyboard is the field's: arrows move its caret and Enter ends the edit, not the focus.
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
class ScrollRect;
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
    // Buttons a move may go to: those that can take the focus now, and those a list on top
    // has scrolled out of view.
    static std::vector<Button*> Reachable(const EventSystem& events);
    // The scroll list that b is in, when the list is on top and b lies scrolled out of its
    // view (so focusing it means scrolling); nullptr otherwise.
    static ScrollRect* ScrolledAway(const Button& b, const EventSystem& events);
    // Moves b's scroll list, if it is in one, the least that shows b whole in its view.
    static void ScrollIntoView(const Button& b);
    // The reachable button nearest to `from` in direction `dir` (unit, y up), nullptr if none.
    static Button* Nearest(const std::vector<Button*>& buttons, Vector2 from, Vector2 dir, const Button* skip);

private:
    void ShowFrame();
    Ref<Button> focused_;
    Ref<GameObject> frame_;
    std::shared_ptr<Sprite> frameSprite_;
};

}  // namespace engine
