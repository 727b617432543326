/*
 * The sprite depends on two flags, pressed or selected, while the mark follows selection alone.
 */
#include "game/frontend/UI_LootBoxMenuTabButton.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "game/services/AudioController.h"

void UI_LootBoxMenuTabButton::ShowSprite(bool selectedLook) {
    if (image) image->sprite = selectedLook ? selectedSprite : normalSprite;
}

void UI_LootBoxMenuTabButton::SetSelected(bool selected) {
    isSelected = selected;
    // A tab unmarked while a finger is still on it keeps the selected sprite until OnPointerUp.
    ShowSprite(selected || isPressed);
    if (engine::GameObject* mark = selectedMark.get()) mark->SetActive(selected);
}

void UI_LootBoxMenuTabButton::OnPointerDown(const engine::PointerEventData&) {
    isPressed = true;
    ShowSprite(true);
}

void UI_LootBoxMenuTabButton::OnPointerUp(const engine::PointerEventData&) {
    isPressed = false;
    ShowSprite(isSelected);
}

void UI_LootBoxMenuTabButton::OnPointerClick(const engine::PointerEventData&) {
    // Clicking the current tab makes no sound and raises no event.
    if (isSelected) return;
    // Marked before the event, so listeners already see isSelected as true.
    SetSelected(true);
    if (AudioController* audio = AudioController::Instance()) audio->PlayButtonSound();
    onSelected.Invoke();
}
