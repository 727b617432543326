#include "game/career/TutorialsHelper.h"

#include <gtest/gtest.h>

#include "engine/testing/World.h"
#include "game/career/GameProgress.h"
#include "game/core/PlayerSkills.h"
#include "game/services/UserPreferences.h"

TEST(TutorialsHelperTest, StepsFollowTheSavedState) {
    struct Case {
        bool levelOneDone;
        int engineLevel;
        bool country;
        bool player;
    };
    const Case cases[] = {
        {false, 0, true, false},  // a fresh career: the map tutorials
        {false, 2, true, false},  // an engine bought before level 1 still leaves the map ones first
        {true, 0, false, true},   // level 1 won, nothing bought: the development tutorials
        {true, 1, false, false},  // the first engine upgrade ends them
    };
    for (const Case& c : cases) {
        engine::testing::World world;
        if (c.levelOneDone) GameProgress::instance()->CompleteLvl(1, 3);
        UserPreferences::instance()->playerData.playerSkills.SetSkillLevel(SkillTypes::Engine, c.engineLevel);
        SCOPED_TRACE(testing::Message() << "level 1 done " << c.levelOneDone << ", engine " << c.engineLevel);
        EXPECT_EQ(TutorialsHelper::IsCountryTutorialEnabled(), c.country);
        EXPECT_EQ(TutorialsHelper::IsPlayerTutorialEnabled(), c.player);
    }
}
