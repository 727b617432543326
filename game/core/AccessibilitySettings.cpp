/*
 * Reads and writes the device's accessibility choices straight through PlayerPrefs, keeping no
 * copy, so a change shows at the next read. Text size is checked against the offered list both
 * when stored and when read.
 */
#include "game/core/AccessibilitySettings.h"

#include <algorithm>
#include <iterator>

#include "engine/core/PlayerPrefs.h"
#include "engine/ui/TextScale.h"

namespace {
bool Offered(int percent) {
    return std::find(std::begin(AccessibilitySettings::TextSizes), std::end(AccessibilitySettings::TextSizes),
                     percent) != std::end(AccessibilitySettings::TextSizes);
}
}  // namespace

bool AccessibilitySettings::SteeringAssist() {
    // Only a stored 1 counts as on; a missing key or another number reads as off.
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

int AccessibilitySettings::TextSize() {
    const int stored = engine::PlayerPrefs::GetInt(TextSizeKey, 100);
    return Offered(stored) ? stored : 100;
}

void AccessibilitySettings::SetTextSize(int percent) {
    engine::PlayerPrefs::SetInt(TextSizeKey, Offered(percent) ? percent : 100);
}

int AccessibilitySettings::NextTextSize(int percent) {
    const auto* it = std::find(std::begin(TextSizes), std::end(TextSizes), percent);
    // 100 gives 125, 125 gives 150 and 150 wraps to 100; an unlisted 110 also gives 100. The first
    // test must precede the increment, which may not step past the end.
    if (it == std::end(TextSizes) || ++it == std::end(TextSizes)) return TextSizes[0];
    return *it;
}

void AccessibilitySettings::ApplyTextSize() {
    // 125 becomes a scale of 1.25.
    engine::TextScale::Set(static_cast<float>(TextSize()) / 100.0f);
}
