/*
 * Checks the rules that depend on game mode, level type and the player's saved counters: laps,
 * restart and pause, the offer to rate the game, and the data of the rivalry mode. The lap,
 * restart and boss rules are called with plain values. The rating rule reads a PlayerData, whose
 * count of races won decides when an offer is due. Tests of the saved counters, the rating panel
 * and the rivalry data first set up a World, and the first two of these reach the player's record
 * through UserPreferences::instance().
 */
#include <gtest/gtest.h>

#include "engine/core/Assets.h"
#include "engine/core/Runtime.h"
#include "engine/testing/World.h"
#include "game/services/PlayerData.h"
#include "game/services/UserPreferences.h"
#include "game/rules/GameEndPermissions.h"
#include "game/rules/GameModeData.h"
#include "game/rules/LevelsHelper.h"
#include "game/core/GameplayActions.h"

namespace {

TEST(LevelsHelperTest, LapLimitsByModeAndLevelType) {
    struct Case {
        GameMode mode;
        LevelType type;
        int laps;
    };
    // The tutorial has one lap and the local multiplayer race four, whatever level type is listed;
    // in the other modes BASIC gives two laps and the remaining types listed give four.
    const Case cases[] = {
        {GameMode::StoryMode, LevelType::BASIC, 2},
        {GameMode::StoryMode, LevelType::SEMIBOSS, 4},
        {GameMode::StoryMode, LevelType::BOSS, 4},
        {GameMode::StoryMode, LevelType::DEFAULT, 4},
        {GameMode::Training, LevelType::BASIC, 2},
        {GameMode::Training, LevelType::BOSS, 4},
        {GameMode::Testing, LevelType::BASIC, 2},
        {GameMode::Tutorial, LevelType::BASIC, 1},
        {GameMode::Tutorial, LevelType::BOSS, 1},
        {GameMode::LocalMultiplayer, LevelType::BASIC, 4},
        {GameMode::LocalMultiplayer, LevelType::DEFAULT, 4},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LevelsHelper::GetLapLimit(c.mode, c.type), c.laps)
            << GameModeName(c.mode) << " on " << LevelTypeName(c.type);
}

TEST(LevelsHelperTest, OnlyTheRivalryRaceForbidsRestartAndRunsOnWhilePaused) {
    // A struct with nothing but gameMode is enough for these helpers, so that member is all they
    // need from a race.
    struct Race {
        GameMode gameMode;
    };
    // Going through kAllGameModes means a mode added to that table is checked too, and is expected
    // to allow both.
    for (const GameModeNameEntry& entry : kAllGameModes) {
        const bool rivalry = entry.mode == GameMode::LocalMultiplayer;
        EXPECT_EQ(LevelsHelper::IsRestartEnabled(Race{entry.mode}), !rivalry) << entry.name;
        EXPECT_EQ(LevelsHelper::IsPauseTimeEnabled(Race{entry.mode}), !rivalry) << entry.name;
    }
    LevelData level;
    // SEMIBOSS counts as a boss level; DEFAULT does not, though the lap table gives it the same
    // four laps.
    for (auto [type, boss] :
         {std::pair{LevelType::BASIC, false}, std::pair{LevelType::SEMIBOSS, true},
          std::pair{LevelType::BOSS, true}, std::pair{LevelType::DEFAULT, false}}) {
        level.levelType = type;
        EXPECT_EQ(LevelsHelper::IsBossLevel(level), boss) << LevelTypeName(type);
    }
}

PlayerData PlayerWithWins(float won) {
    PlayerData player;
    // The call adds to the counter instead of setting it, as the panel test below shows with 2 and
    // then 1; on a fresh record the sum is just won.
    player.EventsProgress().UpdateEventProgress(Trackers::GameplayEventTypes::RacesWon, won);
    return player;
}

TEST(GameEndPermissionsTest, RatingIsOfferedOnTheThirdNinthFifteenthWin) {
    const GameEndPermissions::RateAppSettings defaults;
    std::vector<int> offered;
    // With the default settings an offer is due at three wins and then after each six more.
    for (int won = 0; won <= 21; ++won)
        if (GameEndPermissions::CanRateAppBeShow(PlayerWithWins(static_cast<float>(won)), defaults))
            offered.push_back(won);
    EXPECT_EQ(offered, (std::vector<int>{3, 9, 15, 21}));
    // The counter is a float; a fraction does not make a win.
    EXPECT_FALSE(GameEndPermissions::CanRateAppBeShow(PlayerWithWins(8.9f), defaults));
    EXPECT_FALSE(GameEndPermissions::CanRateAppBeShow(PlayerData{}, defaults));  // no counter yet
}

TEST(GameEndPermissionsTest, RatingIsRefusedAfterRatingOrTooManyOffers) {
    struct Case {
        const char* what;
        bool rated;
        int shown;
        int frequency;
        float won;
        bool offered;
    };
    // An offer is refused once shown exceeds the limit: 3 still passes, 4 does not. A frequency of
    // 0 means no repeat after the threshold and must not end up as a divisor; with 1 a win between
    // the usual steps, here the eighth, is enough.
    const Case cases[] = {
        {"rated already", true, 0, 6, 3, false},
        {"shown more often than the limit", false, 4, 6, 3, false},
        {"shown as often as the limit", false, 3, 6, 3, true},
        {"frequency 0 at the threshold", false, 0, 0, 3, true},
        {"frequency 0 after the threshold", false, 0, 0, 9, false},
        {"frequency 1 after the threshold", false, 0, 1, 8, true},
    };
    for (const Case& c : cases) {
        PlayerData player = PlayerWithWins(c.won);
        player.gameRated = c.rated;
        player.rateAppsShowed = c.shown;
        GameEndPermissions::RateAppSettings settings;
        settings.rateAppPanelShowFrequency = c.frequency;
        EXPECT_EQ(GameEndPermissions::CanRateAppBeShow(player, settings), c.offered) << c.what;
    }
}

TEST(GameEndPermissionsTest, CountersAreSavedAtOnce) {
    engine::testing::World world;
    UserPreferences* prefs = UserPreferences::instance();
    ASSERT_NE(prefs, nullptr);
    prefs->playerData.completedGamesNumber = 4;
    prefs->playerData.gameRestarts = 1;

    // Together the two calls take the completed games from 4 to 6 and the restarts from 1 to 2.
    // The test makes no save call itself, so what Load finds later must have been written by these
    // functions.
    GameEndPermissions::RequestRestartAd();
    GameEndPermissions::IncreaseCompletedGames();
    EXPECT_EQ(prefs->playerData.completedGamesNumber, 6);
    EXPECT_EQ(prefs->playerData.gameRestarts, 2);

    // What the file holds, read back into a fresh record.
    PlayerData saved;
    // Wipes the record in memory, so that 6 and 2 can come only from the file.
    prefs->playerData = saved;
    prefs->Load();
    EXPECT_EQ(prefs->playerData.completedGamesNumber, 6);
    EXPECT_EQ(prefs->playerData.gameRestarts, 2);
}

TEST(GameEndPermissionsTest, TheRatingPanelIsOpenedOnlyWhenDue) {
    engine::testing::World world;
    int opened = 0;
    engine::Templates::Register(GameEndPermissions::RateAppPanelPath,
                                {"UI_RateAppPanel", [&](engine::GameObject&) { ++opened; }});
    UserPreferences* prefs = UserPreferences::instance();
    // Two wins are one short of the threshold; the single win added next makes three.
    prefs->playerData.EventsProgress().UpdateEventProgress(Trackers::GameplayEventTypes::RacesWon,
                                                           2);
    EXPECT_FALSE(GameEndPermissions::RequestRateAppPanel());
    prefs->playerData.EventsProgress().UpdateEventProgress(Trackers::GameplayEventTypes::RacesWon,
                                                           1);
    EXPECT_TRUE(GameEndPermissions::RequestRateAppPanel());
    EXPECT_EQ(opened, 1);
    EXPECT_NE(engine::GameObject::Find("UI_RateAppPanel"), nullptr);
    // The template holds a reference to the local opened, so it has to be replaced before the test
    // returns.
    engine::Templates::Register(GameEndPermissions::RateAppPanelPath, {});
}

TEST(GameModeDataTest, TheRivalryModeNamesItsStadiumsAndRewards) {
    engine::testing::World world;
    const GameModeData* rivalry =
        engine::Assets::Get<GameModeData>(GameModeData::RivalryResourcePath);
    ASSERT_NE(rivalry, nullptr);
    EXPECT_GT(rivalry->ModeID(), 20);  // above every career level id: the bot counters share keys
    ASSERT_NE(rivalry->GetStadiumsData(), nullptr);
    EXPECT_GE(rivalry->GetStadiumsData()->Count(), 4);
    ASSERT_NE(rivalry->GetRaceRewards(), nullptr);
    EXPECT_EQ(rivalry->GetRaceRewards()->placeRewards.size(), 4u);
    EXPECT_FALSE(rivalry->aiData.empty());
}

}  // namespace
