/*
 * Fills the slot panels with text, a bar share and a sprite, testing each widget reference first
 * so that a panel without one skips that part. The unlocking panel needs Setup before UpdateTime,
 * because the bar divides by the total Setup stores.
 */
#include "game/frontend/UI_LootBoxSlotStatusPanels.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/ui/Image.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/StringFormater.h"

int ShownSeconds(float remainingSeconds) {
    // The negated test also catches NaN, which fails the comparison and so shows 0.
    if (!(remainingSeconds > 0.0f)) return 0;
    // Rounding up shows 0.2 s as 1; the cap keeps the cast within a 32-bit int.
    return static_cast<int>(std::min(std::ceil(static_cast<double>(remainingSeconds)), 2.0e9));
}

void UI_SlotStatusPanelGraphics::SetPressed(bool pressed) {
    if (image) image->sprite = pressed && pressedSprite ? pressedSprite : normalSprite;
}

void UI_SlotStatusPanel_TimeLocked::Setup(int secondsToOpen) {
    if (timeText) timeText->text = StringFormater::FormatSeconds(secondsToOpen);
}

void UI_SlotStatusPanel_TimeUnboxing::Setup(float initialSeconds) {
    initialTimeOnTimer = initialSeconds;
}

void UI_SlotStatusPanel_TimeUnboxing::UpdateTime(float remainingSeconds) {
    if (timeText) timeText->text = StringFormater::FormatSeconds(ShownSeconds(remainingSeconds));
    // With 30 of 120 seconds left the bar is 0.25 full; a total of zero or less empties it instead
    // of being divided by.
    if (fillBar)
        fillBar->fillAmount =
            initialTimeOnTimer > 0.0f ? std::clamp(remainingSeconds / initialTimeOnTimer, 0.0f, 1.0f) : 0.0f;
}

void UI_SlotStatusPanel_MoneyUnboxing::Setup(int price) {
    if (priceText) priceText->text = std::to_string(price);
    if (row) engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*row);
}
