// The device's accessibility switches, kept in the stored settings (PlayerPrefs), not in the
// player's save: they belong to whoever holds this device. The switches are off until switched
// on; the text size is 100 % until chosen.
#pragma once
#include <string_view>

struct AccessibilitySettings {
    static constexpr std::string_view SteeringAssistKey = "SteeringAssist";  // 1 on, 0 off
    static constexpr std::string_view ReduceMotionKey = "ReduceMotion";      // 1 on, 0 off
    static constexpr std::string_view TextSizeKey = "TextSize";              // percent
    static constexpr int TextSizes[] = {100, 125, 150};                      // in the order offered

    // Career and training races let go of a held steering input before the bike runs onto
    // the infield.
    static bool SteeringAssist();
    static void SetSteeringAssist(bool on);
    // No camera shake, no bouncing panels or pulsing buttons, no blinking warnings.
    static bool ReduceMotion();
    static void SetReduceMotion(bool on);
    // Percent of every UI text's size; a stored value other than one of TextSizes reads as 100.
    static int TextSize();
    static void SetTextSize(int percent);  // one of TextSizes, else stores 100
    static int NextTextSize(int percent);  // the one after it in TextSizes, wrapping round
    // Sets the engine's text scale from the stored size: at every scene load, and at once when
    // the options change it.
    static void ApplyTextSize();
};
