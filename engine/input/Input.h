// The game's view of keyboard, mouse, touch and game controller input for the current frame. State changes
// once per frame, before any fixed step or Update: GetKeyDown and GetKeyUp are true only in
// the frame of the change (and in every fixed step of that frame).
// Coordinates are screen pixels with the origin at the bottom-left corner, y up.
#pragma once
#include <string>

#include "engine/input/InputAction.h"
#include "engine/input/KeyCode.h"
#include "engine/input/Touch.h"

namespace engine {

struct Input {
    static bool GetKey(KeyCode k);
    static bool GetKeyDown(KeyCode k);
    static bool GetKeyUp(KeyCode k);
    static bool anyKey();
    static bool anyKeyDown();

    static Vector2 mousePosition();
    static bool mousePresent();
    static Vector2 mouseScrollDelta();
    // 0 left, 1 right, 2 middle.
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);

    static int touchCount();
    static Touch GetTouch(int index);  // 0 <= index < touchCount()

    static bool multiTouchEnabled();
    static void SetMultiTouchEnabled(bool on);

    static const std::string& inputString();

    // Game controllers (all pads together) and the pad last used going away this frame.
    static bool GetPadButton(PadButton b);
    static bool GetPadButtonDown(PadButton b);
    static bool GetPadButtonUp(PadButton b);
    static bool padLost();

    // Actions through the player's bindings (keys and pad buttons).
    static bool GetAction(InputAction a);
    static bool GetActionDown(InputAction a);
    static bool GetActionUp(InputAction a);
};

}  // namespace engine
