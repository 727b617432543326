// What the player means rather than which key or button was used: the race and the menus read
// actions, and the controls page binds keys and pad buttons to them. Each action belongs to one
// or both of two contexts, riding and menus; within a context no two actions share a key or a
// pad button, across them they may (A throttles in a race and presses a button in a menu).
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/input/KeyCode.h"
#include "engine/input/PadButton.h"

namespace engine {

enum class InputAction : int {
    SteerLeft,
    SteerRight,
    Throttle,
    Pause,
    Back,
    Confirm,
    MenuUp,
    MenuDown,
    MenuLeft,
    MenuRight,
    Count
};

inline constexpr size_t kInputActionCount = static_cast<size_t>(InputAction::Count);

enum ActionContext : uint8_t {
    kRidingContext = 1,
    kMenuContext = 2,
};

struct InputActionDef {
    InputAction action;
    std::string_view name;  // key of the stored settings
    uint8_t contexts;       // ActionContext bits
    std::vector<KeyCode> keys;
    std::vector<PadButton> pads;
};

// The default bindings, in InputAction order.
const std::array<InputActionDef, kInputActionCount>& InputActionDefaults();

}  // namespace engine
