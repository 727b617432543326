/*
 * Switches the shop's whole game object; IsShown reads that object's own flag, whatever its
 * parents' state.
 */
#include "game/frontend/UI_LootboxShop.h"

#include "engine/core/GameObject.h"

void UI_LootboxShop::Show() {
    gameObject().SetActive(true);
}

void UI_LootboxShop::Hide() {
    gameObject().SetActive(false);
}

bool UI_LootboxShop::IsShown() const {
    return gameObject().activeSelf();
}
