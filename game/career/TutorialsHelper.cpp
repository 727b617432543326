/*
 * Works out both answers from saved progress at each call; they are never both true, since the
 * player check first rules out the country one.
 */
#include "game/career/TutorialsHelper.h"

#include "game/career/GameProgress.h"
#include "game/core/PlayerSkills.h"
#include "game/services/UserPreferences.h"

bool TutorialsHelper::IsCountryTutorialEnabled() {
    return !GameProgress::instance()->GetLevelProgress(kTutorialLevelId).IsCompleted;
}

bool TutorialsHelper::IsPlayerTutorialEnabled() {
    if (IsCountryTutorialEnabled()) return false;
    return UserPreferences::instance()->playerData.playerSkills.GetSkill(SkillTypes::Engine).currentLevel == 0;
}
