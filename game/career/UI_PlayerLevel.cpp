/*
 * Shows the player's level and progress, redrawing on the level-changed event only while enabled.
 */
#include "game/career/UI_PlayerLevel.h"

#include <algorithm>
#include <string>

#include "game/career/PlayerEvents.h"
#include "game/career/PlayerLevels.h"
#include "game/services/UserPreferences.h"

void UI_PlayerLevel::OnEnable() {
    PlayerEvents::OnLevelChanged() +=
        engine::Delegate<void()>::Bind<&UI_PlayerLevel::Refresh>(this);
    // The event reports only later changes, so anything that changed while disabled is picked up
    // here.
    Refresh();
}

void UI_PlayerLevel::OnDisable() {
    PlayerEvents::OnLevelChanged() -=
        engine::Delegate<void()>::Bind<&UI_PlayerLevel::Refresh>(this);
}

void UI_PlayerLevel::Refresh() {
    const UserPreferences* prefs = UserPreferences::instance();
    if (levelText && prefs)
        levelText->text = std::to_string(prefs->playerData.experience.currentLevel);
    if (levelBar) {
        const PlayerLevels* levels = PlayerLevels::Asset();
        const float progress = levels ? levels->LevelProgress() : 0.0f;
        // With the default maximum, progress 0.5 fills 0.3075 of the image, and 1.0 is held to
        // 0.99, about 0.609.
        levelBar->fillAmount = maxBarFillUpAmount * std::clamp(progress, 0.0f, 0.99f);
    }
}
