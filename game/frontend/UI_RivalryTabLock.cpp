/*
 * Compares the player's level with the unlock level every frame and shows the mark accordingly.
 */
#include "game/frontend/UI_RivalryTabLock.h"

#include "engine/core/GameObject.h"
#include "game/services/Globals.h"
#include "game/services/UserPreferences.h"

bool UI_RivalryTabLock::IsLocked() {
    const Globals* globals = Globals::instance();
    const UserPreferences* prefs = UserPreferences::instance();
    const int level = prefs ? prefs->playerData.experience.currentLevel : 1;
    // Without Globals the threshold is 6: level 5 is locked, level 6 is open.
    return level < (globals ? globals->rivalryUnlockLevel : 6);
}

void UI_RivalryTabLock::Refresh() {
    engine::GameObject* mark = lockMark.get();
    if (!mark) return;
    const bool locked = IsLocked();
    // Refresh runs each frame, so the object is touched only on a change.
    if (mark->activeSelf() != locked) mark->SetActive(locked);
}
