// The race controller adds the controller of its race's mode through the registry that the
// modes fill once, and seeds the race from its record.
#include "game/modes/GameModeControllers.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/testing/World.h"
#include "game/modes/StoryModeGameController.h"
#include "game/modes/TestingModeGameController.h"
#include "game/race/RaceData.h"
#include "game/race/StadiumGameController.h"

namespace {

void NoController(StadiumGameController&) {}

constexpr ModeControllerTable kSwapped = {{
    {GameMode::Training, nullptr},
    {GameMode::StoryMode, nullptr},
    {GameMode::Tutorial, nullptr},
    {GameMode::Testing, nullptr},
    {GameMode::LocalMultiplayer, nullptr},
}};
static_assert(!ModeControllerTableIsOrdered(kSwapped),
              "a table out of the enumeration's order is caught");

// A race controller set up, as a scene builder does, for the given race record.
StadiumGameController& SetUpRace(RaceData& race) {
    engine::Runtime::current().BeginAwakeBatch();
    auto& controller =
        engine::GameObject::Create("RaceController").AddComponent<StadiumGameController>();
    controller.raceData = &race;
    engine::Runtime::current().EndAwakeBatch();
    return controller;
}

TEST(GameModeControllersTest, TheRaceAddsTheControllerOfItsOwnModeAndASecondTableChangesNothing) {
    engine::testing::World world;
    RegisterGameModes();
    RegisterGameModes();  // again: the same table
    ASSERT_TRUE(ModeControllerRegistry::IsFilled());
    EXPECT_EQ(world.log().Count(engine::LogLevel::Error), 0);
    for (const GameModeNameEntry& entry : kAllGameModes)
        EXPECT_EQ(ModeControllerRegistry::Find(entry.mode) != nullptr,
                  entry.mode == GameMode::Testing || entry.mode == GameMode::StoryMode ||
                      entry.mode == GameMode::Training || entry.mode == GameMode::Tutorial ||
                      entry.mode == GameMode::LocalMultiplayer)
            << entry.name;
    EXPECT_EQ(ModeControllerRegistry::Find(static_cast<GameMode>(99)), nullptr);

    // Each race by its own record: the Testing race gets its mode, the career race its own.
    RaceData testing;
    testing.gameMode = GameMode::Testing;
    testing.playerModel = PlayerModel::None;
    RaceData career;
    career.gameMode = GameMode::StoryMode;
    EXPECT_NE(SetUpRace(testing).GetComponent<TestingModeGameController>(), nullptr);
    StadiumGameController& careerRace = SetUpRace(career);
    EXPECT_EQ(careerRace.GetComponent<TestingModeGameController>(), nullptr);
    EXPECT_NE(careerRace.GetComponent<StoryModeGameController>(), nullptr);

    // Someone trying to put its own controllers in place is told, and nothing changes.
    static constexpr ModeControllerTable kOther = {{
        {GameMode::StoryMode, &NoController},
        {GameMode::Training, nullptr},
        {GameMode::Tutorial, nullptr},
        {GameMode::Testing, &NoController},
        {GameMode::LocalMultiplayer, nullptr},
    }};
    ModeControllerRegistry::Fill(kOther);
    EXPECT_TRUE(world.log().ContainsSubstring("registered once"));
    EXPECT_EQ(ModeControllerRegistry::Find(GameMode::Testing),
              GameModeControllers()[static_cast<size_t>(GameMode::Testing)].install);
    EXPECT_EQ(ModeControllerRegistry::Find(GameMode::StoryMode),
              GameModeControllers()[static_cast<size_t>(GameMode::StoryMode)].install);
    EXPECT_NE(SetUpRace(testing).GetComponent<TestingModeGameController>(), nullptr);
}

TEST(GameModeControllersTest, ARaceWithASeedDrawsTheSameWhateverRanBefore) {
    engine::testing::World world;
    RaceData race;
    race.seed = 4242;
    float draws[2];
    for (float& draw : draws) {
        engine::Random::value();  // whatever ran before this race
        SetUpRace(race);
        draw = engine::Random::value();
    }
    EXPECT_EQ(draws[0], draws[1]);
    RaceData unseeded;  // runs on with the generator as it stands
    SetUpRace(unseeded);
    EXPECT_NE(engine::Random::value(), draws[0]);
}

}  // namespace
