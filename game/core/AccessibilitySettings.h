// The device's accessibility switches, kept in the stored settings (PlayerPrefs), not in the
// player's save: they belong to whoever holds this device. Both are off until switched on.
#pragma once
#include <string_view>

struct AccessibilitySettings {
    static constexpr std::string_view SteeringAssistKey = "SteeringAssist";  // 1 on, 0 off
    static constexpr std::string_view ReduceMotionKey = "ReduceMotion";      // 1 on, 0 off

    // Career and training races let go of a held steering input before the bike runs onto
    // the infield.
    static bool SteeringAssist();
    static void SetSteeringAssist(bool on);
    // No camera shake, no bouncing panels or pulsing buttons, no blinking warnings.
    static bool ReduceMotion();
    static void SetReduceMotion(bool on);
};
