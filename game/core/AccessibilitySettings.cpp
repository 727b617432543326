#include "game/core/AccessibilitySettings.h"

#include "engine/core/PlayerPrefs.h"

bool AccessibilitySettings::SteeringAssist() {
    return engine::PlayerPrefs::GetInt(SteeringAssistKey, 0) == 1;
}

void AccessibilitySettings::SetSteeringAssist(bool on) {
    engine::PlayerPrefs::SetInt(SteeringAssistKey, on ? 1 : 0);
}

bool AccessibilitySettings::ReduceMotion() {
    return engine::PlayerPrefs::GetInt(ReduceMotionKey, 0) == 1;
}

void AccessibilitySettings::SetReduceMotion(bool on) {
    engine::PlayerPrefs::SetInt(ReduceMotionKey, on ? 1 : 0);
}
