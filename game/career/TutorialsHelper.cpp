#include "game/career/TutorialsHelper.h"

#include "game/career/GameProgress.h"
#include "game/core/PlayerSkills.h"
#include "game/services/UserPreferences.h"

namespace {
constexpr int kFirstCareerLevel = 1;
}

bool TutorialsHelper::IsCountryTutorialEnabled() {
    return !GameProgress::instance()->GetLevelProgress(kFirstCareerLevel).IsCompleted;
}

bool TutorialsHelper::IsPlayerTutorialEnabled() {
    if (IsCountryTutorialEnabled()) return false;
    return UserPreferences::instance()->playerData.playerSkills.GetSkill(SkillTypes::Engine).currentLevel == 0;
}
