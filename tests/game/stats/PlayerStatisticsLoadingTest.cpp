/*
 * Loads the player's base statistics from section files that the tests write, and checks which
 * file is used and what becomes of odd values. The first instance() call of the manager reads a
 * file chosen by the tutorial flag, so files and flag have to be set before it. Later changes are
 * taken up when the reloadStatistics action of Globals is invoked. The manager is registered with
 * that action, and the last tests destroy the two objects in either order.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/testing/World.h"
#include "game/services/Globals.h"
#include "game/services/UserPreferences.h"
#include "game/stats/PlayerBaseStatisticsManager.h"
#include "game/stats/PlayerStatistics.h"
#include "tests/game/race/RaceTestFiles.h"

namespace {

// Members are built in the order they are declared and destroyed in reverse, so the world outlives
// the resources folder that is built from it.
class PlayerStatisticsLoadingTest : public ::testing::Test {
protected:
    engine::testing::World world;
    racetest::ResourcesFolder files{world};
    Globals* globals = nullptr;  // made first, so it also goes first when the world ends

    void SetUp() override {
        Globals::SetSeedRandomFromClock(false);
        globals = Globals::instance();
        // The tutorial file holds 8 and the tests' base files hold 30, so the velocity read back
        // tells which file was loaded.
        files.Write("TutorialPlayerStatistics", "[MaximalVelocity]\nvalue = 8\n");
    }
    // Call it before the manager is created if the first load should see the flag; afterwards it
    // takes a reload.
    void SetTutorialFinished(bool finished) {
        UserPreferences::instance()->playerData.finishedDriveTutorial = finished;
    }
};

TEST_F(PlayerStatisticsLoadingTest, ReadsEachStatisticsSectionRoundingHalvesAwayFromZero) {
    SetTutorialFinished(true);
    files.Write("BasePlayerStatistics",
                "; base values\n"
                "[TurningRadius]\nvalue = 12.125\n"  // any order
                "[MaximalVelocity]\nvalue = 30\n"
                "[Acceleration]\nvalue = -0.125\n"  // below its range: 0
                "[Controll]\nvalue = 2.345\n"
                "[BoostRange]\nvalue = 12abc\n"  // unreadable: 0
                "[ViewRange]\nother = 60\n"      // no value key: 0
                "[Unknown]\nvalue = 5\n"
                "[Negotiation]\nvalue = +1.5\n");
    auto* manager = PlayerBaseStatisticsManager::instance();
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(manager->pathToFile, "BasePlayerStatistics");
    EXPECT_EQ(manager->pathToTutorialFile, "TutorialPlayerStatistics");
    EXPECT_EQ(manager->valueKey, "value");
    // All eleven fields are there although the file names fewer, and the unknown section adds
    // none.
    EXPECT_EQ(manager->fields.size(), 11u);

    const PlayerStatistics& s = manager->GetStatistics();
    EXPECT_FLOAT_EQ(s.MaximalVelocity.Value(), 30.0f);
    // 12.125 is an exact half in binary; rounding halves to even would give 12.12.
    EXPECT_FLOAT_EQ(s.TurningRadius.BaseValue(), 12.13f);
    EXPECT_FLOAT_EQ(s.Acceleration.BaseValue(), 0.0f);
    EXPECT_TRUE(world.log().Contains(
        engine::LogLevel::Warning,
        "'BasePlayerStatistics', key 'Acceleration.value': -0.125 is outside 0 to 1000; the "
        "default 0 is used"));
    EXPECT_FLOAT_EQ(s.Controll.BaseValue(), 2.35f);
    EXPECT_FLOAT_EQ(s.BoostRange.BaseValue(), 0.0f);
    EXPECT_FLOAT_EQ(s.ViewRange.BaseValue(), 0.0f);
    // A leading plus sign is accepted as part of the number.
    EXPECT_FLOAT_EQ(s.Negotiation.BaseValue(), 1.5f);
    EXPECT_FLOAT_EQ(s.MaxVelocityDampeningAngle.BaseValue(), 0.0f);  // no section
}

// A first load has no earlier value to keep, so a refused value reads 0 there. Here 30 is loaded
// first and has to survive the reloads.
TEST_F(PlayerStatisticsLoadingTest, AValueBeyondItsRangeKeepsTheValueLoadedBefore) {
    SetTutorialFinished(true);
    files.Write("BasePlayerStatistics", "[MaximalVelocity]\nvalue = 30\n");
    auto* manager = PlayerBaseStatisticsManager::instance();
    ASSERT_FLOAT_EQ(manager->GetStatistics().MaximalVelocity.Value(), 30.0f);
    // 1e300 would be infinity as a float, and the bike's path queries would read past their
    // arrays; inf, nan and text are refused the same way.
    for (const char* bad : {"1e300", "-1e300", "inf", "nan", "1e39"}) {
        SCOPED_TRACE(bad);
        files.Write("BasePlayerStatistics", std::string("[MaximalVelocity]\nvalue = ") + bad + "\n");
        globals->reloadStatistics.Invoke();
        EXPECT_FLOAT_EQ(manager->GetStatistics().MaximalVelocity.Value(), 30.0f);
        EXPECT_TRUE(world.log().ContainsSubstring("'BasePlayerStatistics', key 'MaximalVelocity.value'"));
    }
}

// The flag is looked at when a file is loaded and not when a statistic is read, so the velocity
// goes 8, 8, 30.
TEST_F(PlayerStatisticsLoadingTest, TutorialFileUntilTheReloadAfterTheTutorial) {
    files.Write("BasePlayerStatistics", "[MaximalVelocity]\nvalue = 30\n");
    SetTutorialFinished(false);
    auto* manager = PlayerBaseStatisticsManager::instance();
    EXPECT_FLOAT_EQ(manager->GetStatistics().MaximalVelocity.Value(), 8.0f);

    SetTutorialFinished(true);  // the flag alone changes nothing
    EXPECT_FLOAT_EQ(manager->GetStatistics().MaximalVelocity.Value(), 8.0f);
    globals->reloadStatistics.Invoke();
    EXPECT_FLOAT_EQ(manager->GetStatistics().MaximalVelocity.Value(), 30.0f);
}

TEST_F(PlayerStatisticsLoadingTest, MissingFileGivesZerosWithoutALogLine) {
    SetTutorialFinished(true);  // there is no BasePlayerStatistics
    auto* manager = PlayerBaseStatisticsManager::instance();
    // Goes through the field table, so a statistic added to it later is checked here too.
    for (const auto& field : PlayerStatistics::Fields())
        EXPECT_EQ(field.Of(manager->GetStatistics()).Value(), 0.0f) << field.name;
    // The search covers the whole log, so a warning naming the file would fail the test just as an
    // error would.
    EXPECT_FALSE(world.log().ContainsSubstring("BasePlayerStatistics"));
}

// The manager has to take its handler out when it ends; otherwise the next reload would call into
// a destroyed object.
TEST_F(PlayerStatisticsLoadingTest, DestroyedManagerLeavesTheReloadAction) {
    auto* manager = PlayerBaseStatisticsManager::instance();
    EXPECT_EQ(globals->reloadStatistics.Count(), 1u);
    engine::Object::DestroyImmediate(&manager->gameObject());
    EXPECT_EQ(globals->reloadStatistics.Count(), 0u);
}

TEST_F(PlayerStatisticsLoadingTest, GlobalsMayGoBeforeTheManager) {
    auto* manager = PlayerBaseStatisticsManager::instance();
    // The Ref turns false once its object is destroyed, which shows that the manager outlives
    // Globals and then ends itself.
    engine::Ref<PlayerBaseStatisticsManager> alive(manager);
    // The reload action goes with its owner; the manager's own end must not reach for it.
    engine::Object::DestroyImmediate(&globals->gameObject());
    ASSERT_TRUE(alive);
    // The loaded values belong to the manager, so they can still be read without Globals.
    EXPECT_FLOAT_EQ(manager->GetStatistics().MaximalVelocity.Value(), 8.0f);
    engine::Object::DestroyImmediate(&manager->gameObject());
    EXPECT_FALSE(alive);
}

}  // namespace
