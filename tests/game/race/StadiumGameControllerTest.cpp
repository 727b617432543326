/*
 * Checks the race controller's rules and side effects without running a race: laps, stars, mode
 * switches, the tachometer's life on the HUD, rewards and first-race analytics. Each test that
 * needs a controller gives it a RaceData of its own and changes that data between calls, and the
 * controller answers from what it finds there. Results that are not returned are read from
 * observers, the log, the save file or the analytics file. A world must exist before a controller
 * is made.
 */
#include "game/race/StadiumGameController.h"
#include "game/race/TimeController.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/ui/CanvasGroup.h"
#include "engine/core/GameObject.h"
#include "engine/testing/World.h"
#include "game/core/GameObservers.h"
#include "game/services/AnalyticsLog.h"
#include "game/services/UserPreferences.h"
#include "game/economy/LootBoxesManager.h"
#include "game/economy/PlayerCurrency.h"
#include "game/stats/PlayerStatistics.h"
#include "game/race/RaceData.h"
#include "game/bike/Tachometer.h"
#include "tests/game/economy/EconomyTestSupport.h"

namespace {

// The controller keeps a pointer to race, so race must live as long as the controller is used. It
// is set only after AddComponent returns; a test that needs the fields in place when the
// controller wakes uses an awake batch instead.
StadiumGameController& MakeController(RaceData& race) {
    auto& go = engine::GameObject::Create("RaceController");
    auto& controller = go.AddComponent<StadiumGameController>();
    controller.raceData = &race;
    return controller;
}

// Tutorial has one lap even for a BOSS level, and LocalMultiplayer has four even for BASIC. In the
// other modes listed the level type decides: BASIC gives two laps, the rest four.
TEST(StadiumGameControllerTest, LapLimitFollowsTheModeBeforeTheLevelType) {
    engine::testing::World world;
    const struct {
        GameMode mode;
        LevelType level;
        int laps;
    } cases[] = {
        {GameMode::StoryMode, LevelType::BASIC, 2},
        {GameMode::StoryMode, LevelType::SEMIBOSS, 4},
        {GameMode::StoryMode, LevelType::BOSS, 4},
        {GameMode::StoryMode, LevelType::DEFAULT, 4},
        {GameMode::Tutorial, LevelType::BOSS, 1},
        {GameMode::Tutorial, LevelType::BASIC, 1},
        {GameMode::LocalMultiplayer, LevelType::BASIC, 4},
        {GameMode::Training, LevelType::BASIC, 2},
        {GameMode::Testing, LevelType::BOSS, 4},
    };
    RaceData race;
    StadiumGameController& controller = MakeController(race);
    // One controller serves all cases, so a lap limit remembered from an earlier call would fail
    // here.
    for (const auto& c : cases) {
        race.gameMode = c.mode;
        race.levelData.levelType = c.level;
        EXPECT_EQ(controller.GetLapLimit(), c.laps) << GameModeName(c.mode) << " " << LevelTypeName(c.level);
    }
}

TEST(StadiumGameControllerTest, ResetUIReportsFirstLapFirstPlaceAndZeroTimeInOrder) {
    engine::testing::World world;
    RaceData race;
    race.gameMode = GameMode::StoryMode;
    race.levelData.levelType = LevelType::BASIC;
    StadiumGameController& controller = MakeController(race);
    // All three observers write into one list, so the comparison checks their order as well as
    // their values. The lap is reported as 1 at the start, not 0.
    std::vector<std::string> seen;
    GameObservers::UIEvents::FinishedLapsChanged() +=
        [&](int lap, int laps) { seen.push_back("laps " + std::to_string(lap) + "/" + std::to_string(laps)); };
    GameObservers::UIEvents::OnPlayerPlaceChanged() += [&](int place) { seen.push_back("place " + std::to_string(place)); };
    GameObservers::UIEvents::RaceTimeChanged() += [&](float t) { seen.push_back("time " + std::to_string(static_cast<int>(t))); };
    controller.ResetUI();
    EXPECT_EQ(seen, (std::vector<std::string>{"laps 1/2", "place 1", "time 0"}));
}

TEST(StadiumGameControllerTest, TachometerPieceLivesUnderTheHudUntilTheRaceStarts) {
    engine::testing::World world;
    RaceData race;
    {
        // Without a HUD or a template there is no tachometer. The needle then never counts as
        // perfect, and the other two calls must pass without effect.
        StadiumGameController& bare = MakeController(race);
        EXPECT_FALSE(bare.IsPerfectTachometerRotation());
        bare.InitializeTachometer(PlayerStatistics{});  // nothing to initialise
        bare.OnRaceStart();
    }

    engine::GameObject& hud = engine::GameObject::Create("HUD");
    engine::GameObject& go = engine::GameObject::Create("RaceController");
    // The batch holds back waking until the fields are set. The controller builds the tachometer
    // piece as it wakes, so it needs the HUD and the template by then.
    engine::Runtime::current().BeginAwakeBatch();
    auto& controller = go.AddComponent<StadiumGameController>();
    controller.raceData = &race;
    controller._gameRoomUI = &hud.transform();
    controller.tachometerTemplate = engine::Template{
        "Tachometer", [](engine::GameObject& root) {
            engine::GameObject::Create("Dial", &root.transform()).AddComponent<Tachometer>();
        }};
    engine::Runtime::current().EndAwakeBatch();

    ASSERT_TRUE(controller.tachometer);
    // The Tachometer sits on the child "Dial", so its parent is the root of the piece, which is
    // what later fades and goes.
    engine::Transform* piece = controller.tachometer->transform().parent();
    ASSERT_NE(piece, nullptr);
    EXPECT_EQ(piece->parent(), &hud.transform());
    PlayerStatistics statistics;
    // BoostRange is the width of the perfect band, measured down from its upper edge: 100 puts the
    // lower edge 100 below the maximum.
    statistics.BoostRange.SetBaseValue(100.0f);
    controller.InitializeTachometer(statistics);
    EXPECT_FLOAT_EQ(controller.tachometer->minPerfectRotationSpeed, controller.tachometer->maxPerfectRotationSpeed - 100.0f);
    controller.tachometer->rotationSpeed = controller.tachometer->maxPerfectRotationSpeed;
    EXPECT_TRUE(controller.IsPerfectTachometerRotation());  // the upper edge counts
    // One below the lower edge is already outside.
    controller.tachometer->rotationSpeed = controller.tachometer->minPerfectRotationSpeed - 1.0f;
    EXPECT_FALSE(controller.IsPerfectTachometerRotation());

    // At the start the needle stays beside "GO" where it was judged, frozen, then the piece
    // fades out and goes, in real time: a world standing still does not hold it.
    engine::Ref<engine::GameObject> pieceRef = &piece->gameObject();
    // A reference of the test's own, because the controller stops reading the gauge at the start
    // while the needle still has to be checked.
    engine::Ref<Tachometer> gauge = controller.tachometer;
    gauge->rotationSpeed = 2300.0f;
    controller.OnRaceStart();
    EXPECT_FALSE(controller.IsPerfectTachometerRotation()) << "the race no longer reads it";
    // Stops game time. RunSeconds still advances real time, which the hold and the fade must
    // follow.
    TimeController::SetTimeScale(0.0f);
    // Stops 0.05 s short of the end of the hold, where the piece must still be fully opaque.
    world.RunSeconds(StadiumGameController::kTachometerHoldSeconds - 0.05);
    ASSERT_TRUE(pieceRef);
    EXPECT_FLOAT_EQ(gauge->rotationSpeed, 2300.0f) << "frozen where GO found it";
    EXPECT_FLOAT_EQ(pieceRef->GetComponent<engine::CanvasGroup>()->alpha, 1.0f);
    // Runs the last 0.05 s of the hold and half of the fade. The bound of 0.9 only asks that
    // fading is under way and leaves its curve open.
    world.RunSeconds(0.05 + StadiumGameController::kTachometerFadeSeconds * 0.5);
    ASSERT_TRUE(pieceRef);
    EXPECT_LT(pieceRef->GetComponent<engine::CanvasGroup>()->alpha, 0.9f);
    // The other half of the fade and a margin of 0.1 s, after which the reference reads as empty
    // because the piece was destroyed.
    world.RunSeconds(StadiumGameController::kTachometerFadeSeconds * 0.5 + 0.1);
    EXPECT_FALSE(pieceRef);
    TimeController::SetTimeScale(1.0f);
}

// Places 1 to 3 give 4 - place stars. The array is indexed by place, so its first entry stands for
// place 0, which scores nothing, like the places below the podium and negative ones.
TEST(StadiumGameControllerTest, PlaceScoreGivesThreeTwoOneStarsAndNoneOtherwise) {
    const int expected[] = {0, 3, 2, 1, 0, 0};
    for (int place = 0; place <= 5; ++place) EXPECT_EQ(StadiumGameController::GetPlaceScore(place), expected[place]) << place;
    EXPECT_EQ(StadiumGameController::GetPlaceScore(-1), 0);
}

TEST(StadiumGameControllerTest, RestartAndPauseTimeAreOffOnlyInLocalMultiplayer) {
    engine::testing::World world;
    RaceData race;
    StadiumGameController& controller = MakeController(race);
    // Goes through the full list of modes, so a newly added mode is expected to allow both until
    // this test says otherwise.
    for (const GameModeNameEntry& entry : kAllGameModes) {
        race.gameMode = entry.mode;
        const bool expected = entry.mode != GameMode::LocalMultiplayer;
        EXPECT_EQ(controller.IsRestartEnabled(), expected) << entry.name;
        EXPECT_EQ(controller.IsPauseTimeEnabled(), expected) << entry.name;
    }
}

TEST(StadiumGameControllerTest, RewardsGrantKnownItemsAndLogOneErrorForAnUnsupportedOne) {
    engine::testing::World world;
    UserPreferences* prefs = UserPreferences::instance();
    ASSERT_NE(prefs, nullptr);
    ASSERT_NE(LootBoxesManager::instance(), nullptr);
    // Emptied so that the one box found later can only come from the reward.
    prefs->playerData.lootBoxesInInventory.lootBoxes.clear();
    // The balances are noted first and compared as differences, since a new player may not start
    // from zero.
    const int32_t money = prefs->playerData.money;
    const int32_t exp = prefs->playerData.experience.currentExp;
    const int32_t gems = prefs->playerData.gems;
    std::vector<int32_t> moneyEvents;
    PlayerCurrency::OnMoneyValueChanged() += [&](int32_t value) { moneyEvents.push_back(value); };
    // Drops what was logged while the world and the managers came up, so that the error count
    // belongs to ApplyRewards alone.
    world.log().Clear();

    // The third argument is the amount: XP adds 50 and MONEY 100. The unsupported DIAMONDS entry
    // must leave gems as they were without undoing the other three.
    const std::vector<ItemInfo> reward = {
        ItemInfo(ItemType::XP, 100, 50, 0),
        ItemInfo(ItemType::MONEY, 100, 100, 0),
        ItemInfo(ItemType::LOOTBOX_EPIC, 100, 1, 1),
        ItemInfo(ItemType::DIAMONDS, 100, 5, 0),
    };
    StadiumGameController::ApplyRewards(reward);

    // Reads the save file and not the preferences in memory, so this also shows that the rewards
    // were written out.
    const std::optional<PlayerData> saved = economy_test::ReadSave(world);
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->money, money + 100);
    EXPECT_EQ(saved->experience.currentExp, exp + 50);
    EXPECT_EQ(saved->gems, gems);
    ASSERT_EQ(saved->lootBoxesInInventory.lootBoxes.size(), 1u);
    EXPECT_EQ(saved->lootBoxesInInventory.lootBoxes[0].lootBoxType, LootBoxType::EPIC);
    EXPECT_EQ(moneyEvents.size(), 1u);
    EXPECT_EQ(world.log().Count(engine::LogLevel::Error), 1);
    EXPECT_TRUE(world.log().Contains(engine::LogLevel::Error, "Rewards list containst unsupported item type: DIAMONDS"));
}

// The save file's bytes, to carry a player's record into a later run.
std::string ReadBytes(const std::filesystem::path& file) {
    // Binary mode keeps the bytes as they are. A file that cannot be opened gives an empty string,
    // which the caller checks for.
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The first world sends and saves, and its scope ends before the second begins. Only the copied
// save file links the two, so silence in the second world must come from the saved record.
TEST(StadiumGameControllerTest, FirstRaceInAWorldIsReportedOnceAlsoAfterARestart) {
    std::string save;
    {
        engine::testing::World world;
        RaceData race;
        race.gameMode = GameMode::StoryMode;
        race.world.worldID = 3;
        StadiumGameController& controller = MakeController(race);
        std::vector<std::string> events;
        StadiumGameController::OnAnalyticsEvent() += [&](const std::string& name) { events.push_back(name); };
        // Called twice on purpose: the second call must add neither an event nor a log line.
        controller.SendFirstPlayAnalytics();
        controller.SendFirstPlayAnalytics();
        EXPECT_EQ(events, (std::vector<std::string>{"first_race_world_3"}));
        EXPECT_EQ(world.log().Count(engine::LogLevel::Info, "Sending analytics: first_race_world_3"), 1);

        // The record is kept per world, so another worldID is reported even though world 3 already
        // was.
        race.world.worldID = 4;
        controller.SendFirstPlayAnalytics();
        EXPECT_EQ(events.back(), "first_race_world_4");
        // The events back end has each world's event once.
        std::ifstream log(AnalyticsLog::FilePath());
        const std::string lines(std::istreambuf_iterator<char>(log), {});
        // Each event takes one line, so a repeated one would make three.
        EXPECT_EQ(std::count(lines.begin(), lines.end(), '\n'), 2);
        EXPECT_NE(lines.find("\"name\":\"first_race_world_3\""), std::string::npos) << lines;
        EXPECT_NE(lines.find("\"name\":\"first_race_world_4\""), std::string::npos) << lines;
        // Copied while the first world still exists, because the path comes from its data folder.
        save = ReadBytes(world.dataDir() / "userPreferences.dat");
    }
    ASSERT_FALSE(save.empty());

    engine::testing::World world;
    // Written before the preferences are first asked for, so that they load this record. The
    // temporary stream closes at the end of the statement, which puts the bytes on disk in time.
    std::ofstream(world.dataDir() / "userPreferences.dat", std::ios::binary) << save;
    ASSERT_NE(UserPreferences::instance(), nullptr);
    RaceData race;
    race.world.worldID = 3;
    StadiumGameController& controller = MakeController(race);
    int events = 0;
    StadiumGameController::OnAnalyticsEvent() += [&](const std::string&) { ++events; };
    controller.SendFirstPlayAnalytics();
    // World 3 is already in the loaded record, so the very first call of this run stays silent.
    EXPECT_EQ(events, 0);
    EXPECT_EQ(world.log().Count(engine::LogLevel::Info, "Sending analytics: first_race_world_3"), 0);
}

}  // namespace
