// A player past the menu tutorials: the career's level 1 completed and the first engine
// upgrade bought, both saved, so the main menu's screens take taps with no tutorial's cover
// over them. For tests of those screens that are not about the tutorials.
#pragma once
#include "game/career/GameProgress.h"
#include "game/career/TutorialsHelper.h"
#include "game/core/PlayerSkills.h"
#include "game/services/UserPreferences.h"

namespace test_support {

inline void FinishMenuTutorials() {
    GameProgress::instance()->CompleteLvl(TutorialsHelper::kTutorialLevelId, 1);
    UserPreferences* prefs = UserPreferences::instance();
    prefs->playerData.playerSkills.SetSkillLevel(SkillTypes::Engine, 1);
    prefs->Save();
}

}  // namespace test_support
