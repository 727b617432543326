// Buttons of a game controller laid out as SDL's game controller interface names them (A at
// the bottom of the four face buttons, B to its right). The sticks and triggers count as
// buttons too: a stick pushed past half way in a direction, a trigger pulled past half way.
#pragma once
#include <array>
#include <cstddef>
#include <string_view>

namespace engine {

enum class PadButton : int {
    None,
    A,
    B,
    X,
    Y,
    Back,
    Guide,
    Start,
    LeftStick,  // the sticks pressed in
    RightStick,
    LeftShoulder,
    RightShoulder,
    DPadUp,
    DPadDown,
    DPadLeft,
    DPadRight,
    LeftStickLeft,
    LeftStickRight,
    LeftStickUp,
    LeftStickDown,
    RightStickLeft,
    RightStickRight,
    RightStickUp,
    RightStickDown,
    LeftTrigger,
    RightTrigger,
    Count
};

inline constexpr size_t kPadButtonCount = static_cast<size_t>(PadButton::Count);

// Stable names, used in stored settings and shown on the controls page.
inline constexpr std::array<std::string_view, kPadButtonCount> kPadButtonNames{
    "", "A", "B", "X", "Y", "BACK", "GUIDE", "START", "LS", "RS", "LB", "RB",
    "D-PAD UP", "D-PAD DOWN", "D-PAD LEFT", "D-PAD RIGHT", "LS LEFT", "LS RIGHT", "LS UP",
    "LS DOWN", "RS LEFT", "RS RIGHT", "RS UP", "RS DOWN", "LT", "RT"};

constexpr std::string_view PadButtonName(PadButton b) {
    const auto i = static_cast<size_t>(b);
    return i < kPadButtonCount ? kPadButtonNames[i] : std::string_view{};
}

}  // namespace engine
