/*
 * Switches two objects oppositely; IsActive reads the highlighted one and reports false when it is
 * unset.
 */
#include "game/frontend/UI_TabButton.h"

#include "engine/core/GameObject.h"

void UI_TabButton::SetActive(bool state) {
    if (activeButton) activeButton->SetActive(state);
    if (inactiveButton) inactiveButton->SetActive(!state);
}

bool UI_TabButton::IsActive() const {
    return activeButton && activeButton->activeSelf();
}
