// The race HUD in a stadium, headless on the fixed clock and driven through the event system:
// pausing keeps the race exactly where it was, the pause menu's restart is counted and races
// again, its menu button leaves for the main menu, the back key opens it, a boss level's
// banner holds the countdown, and a disqualification shows its panel before the standings.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "content/scenes/PracticeHud.h"
#include "content/scenes/PracticeRace.h"
#include "content/scenes/Scenes.h"
#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/math/Vector3.h"
#include "engine/platform/Application.h"
#include "engine/testing/UiDriver.h"
#include "engine/testing/World.h"
#include "engine/ui/Text.h"
#include "game/bike/BikeController.h"
#include "game/bike/Shifter.h"
#include "game/frontend/UI_PauseBehaviour.h"
#include "game/modes/TestingModeGameController.h"
#include "game/race/RaceResult.h"
#include "game/race/StadiumGameController.h"
#include "game/race/TimeController.h"
#include "game/race/Timer.h"
#include "game/services/UserPreferences.h"
#include "game/core/StringFormater.h"
#include "game/services/LoadingCanvasController.h"
#include "game/services/Globals.h"
#include "game/frontend/UI_WorldMapController.h"
#include "game/frontend/UI_PrizeSceneItemsPreviewList.h"
#include "game/frontend/StoryModePrizeSceneController.h"
#include "game/modes/GameModeControllers.h"
#include "game/modes/TrainingGameController.h"
#include "game/modes/StoryModeGameController.h"
#include "game/bike/BikeInput.h"
#include "game/core/AccessibilitySettings.h"

namespace {

using engine::GameObject;
namespace et = engine::testing;

// Pointers into the loaded scene, which owns the objects. Once that scene is replaced they must
// not be used, and the tests that restart look the objects up again.
struct Race {
    StadiumGameController* controller = nullptr;
    TestingModeGameController* mode = nullptr;
    content::PracticeRace* flow = nullptr;
};

// Needs a living et::World, because it loads through the current runtime. If the load fails it
// gives a Race full of null pointers, which callers catch by asserting on mode. Tests that steer
// or open the throttle themselves turn the autopilot off.
Race Load(const std::string& stadium, bool autopilot = true) {
    engine::Application::SetSystemLocale("en", "US");  // no consent to wait for: saves are written
    content::RegisterScenes();
    content::InstallPracticeScenes();
    content::EnablePracticeRaces();
    content::SetPracticeAutopilot(autopilot);
    // A fixed seed, set before the load, makes two loads of one stadium run the same race; the
    // pause test depends on it.
    content::SetPracticeSeed(21);
    if (!engine::Runtime::current().LoadSceneImmediate(stadium)) return {};
    return {engine::FindObjectOfType<StadiumGameController>(), engine::FindObjectOfType<TestingModeGameController>(),
            engine::FindObjectOfType<content::PracticeRace>()};
}

// A missing object or text turns into a message with the path, which then shows up in the failed
// comparison.
std::string TextAt(const std::string& path) {
    GameObject* go = GameObject::Find(path);
    auto* text = go ? go->GetComponent<engine::Text>() : nullptr;
    return text ? text->text : "<no text at " + path + ">";
}

// Runs two frames after the tap so that its effect is there when the caller looks.
void Tap(et::World& world, const std::string& path) {
    ASSERT_TRUE(et::Tap(path)) << "nothing to tap at " << path;
    world.RunFrames(2);
}

// Null while the menu is closed, so the tests use it to ask whether the menu is open as well as to
// reach it.
UI_PauseBehaviour* PauseMenu() { return engine::FindObjectOfType<UI_PauseBehaviour>(); }

// Every bike's position and velocity, by start slot.
struct Snapshot {
    // Starts at zero, so a slot without a bike compares equal in two snapshots.
    std::array<engine::Vector3, 4> positions{}, velocities{};
    float raceTime = 0.0f;
    // Compares the floats exactly, with no tolerance. That works because the clock is fixed and
    // the seed is the same, and it catches even the smallest drift.
    bool operator==(const Snapshot&) const = default;
};

Snapshot Take(const Race& race) {
    Snapshot s;
    for (int slot = 0; slot < 4; ++slot)
        if (BikeController* bike = race.mode->Bike(slot)) {
            s.positions[static_cast<size_t>(slot)] = bike->transform().position();
            s.velocities[static_cast<size_t>(slot)] = bike->Velocity();
        }
    s.raceTime = race.controller->timer->Time();
    return s;
}

// Rides one race twice, once with a pause and once without, up to the same game time. Game time
// stands still during the pause: 3 seconds before it and 5 after it count, the 4 behind the menu
// do not. Any motion or timing that leaks through the pause makes the two ends differ.
TEST(RaceHudFlowTest, PauseAndResumeLeaveTheRaceExactlyAsAnUnpausedOne) {
    Snapshot paused, straight;
    float pausedRunTime = 0.0f;
    {
        // The block ends this world before the second one is built, so nothing of the first race
        // can carry over.
        et::World world;
        Race race = Load("Stadium_001");
        ASSERT_NE(race.mode, nullptr);
        ASSERT_TRUE(world.RunUntil([&] { return race.mode->raceStarted; }, 15.0));
        world.RunSeconds(3.0);  // the bikes at speed
        Tap(world, "GAME_ROOM_UI/PauseButton");
        ASSERT_NE(PauseMenu(), nullptr);
        const Snapshot atPause = Take(race);
        world.RunSeconds(4.0);
        // A first, nearer check: it tells a race that moves while paused from one that goes wrong
        // only on resuming.
        EXPECT_EQ(Take(race), atPause) << "nothing moves behind the pause menu";
        Tap(world, "PauseMenu/OptionsPanel/Buttons/Resume");
        ASSERT_TRUE(world.RunUntil([] { return PauseMenu() == nullptr; }, 2.0));
        world.RunSeconds(5.0);
        paused = Take(race);
        // The game time the second run has to reach, taken at the same moment as the snapshot.
        pausedRunTime = engine::Time::time();
    }
    {
        et::World world;
        Race race = Load("Stadium_001");
        ASSERT_NE(race.mode, nullptr);
        ASSERT_TRUE(world.RunUntil([&] { return engine::Time::time() >= pausedRunTime; }, 60.0));
        // The run has to stop on exactly the same frame time. If it stopped a frame later, the
        // positions would differ for a reason that has nothing to do with pausing.
        EXPECT_EQ(engine::Time::time(), pausedRunTime);
        straight = Take(race);
    }
    // Makes sure there was a real race to compare; two races that had not started would be equal
    // as well.
    EXPECT_GT(paused.raceTime, 5.0f);
    // Compared rider by rider and not as whole snapshots, so that a failure says which bike went
    // astray.
    for (int slot = 0; slot < 4; ++slot) {
        const size_t i = static_cast<size_t>(slot);
        EXPECT_EQ(paused.positions[i], straight.positions[i]) << "rider " << slot;
        EXPECT_EQ(paused.velocities[i], straight.velocities[i]) << "rider " << slot;
    }
    EXPECT_EQ(paused.raceTime, straight.raceTime);
}

TEST(RaceHudFlowTest, TheBackKeyOpensThePauseMenuAndItsRestartIsCountedAndRacesAgain) {
    et::World world;
    Race race = Load("Stadium_002");
    ASSERT_NE(race.mode, nullptr);
    ASSERT_TRUE(world.RunUntil([&] { return race.mode->raceStarted; }, 15.0));
    // A reference, so it shows the counters as they change, while the two numbers below keep their
    // old values. The checks use the difference because the save may not start at zero.
    const PlayerData& player = UserPreferences::instance()->playerData;
    const int completed = player.completedGamesNumber, restarts = player.gameRestarts;

    et::TapKey(engine::KeyCode::Escape);
    world.RunFrames(2);
    ASSERT_NE(PauseMenu(), nullptr);
    EXPECT_TRUE(TimeController::IsTimePaused());
    world.RunSeconds(0.5);
    // The restarted scene has the same name, so the name cannot tell the old race from the new
    // one. This reference turns false when the old controller is destroyed, which is the sign that
    // the stadium was really loaded again.
    engine::Ref<StadiumGameController> old(race.controller);
    Tap(world, "PauseMenu/OptionsPanel/Buttons/Restart");
    // Looked at before the reload is waited for: the tap itself has to count the restart, and an
    // abandoned race counts as a completed game too.
    EXPECT_EQ(player.completedGamesNumber, completed + 1);
    EXPECT_EQ(player.gameRestarts, restarts + 1);
    // Behind the loading screen, which fades in on real time while the race stands still.
    ASSERT_TRUE(world.RunUntil([&] { return !old; }, 5.0)) << "the stadium is loaded again";
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), "Stadium_002");
    EXPECT_EQ(PauseMenu(), nullptr);
    EXPECT_FALSE(TimeController::IsTimePaused());
    // The mode in race went away with the old scene, so the new one has to be found.
    auto* again = engine::FindObjectOfType<TestingModeGameController>();
    ASSERT_NE(again, nullptr);
    // The new race must begin before its start and not take over the running state of the old one.
    EXPECT_FALSE(again->raceStarted);
    EXPECT_TRUE(world.RunUntil([&] { return again->raceStarted; }, 15.0)) << "and the new race runs";

    // The saved record holds both counters.
    UserPreferences* prefs = UserPreferences::instance();
    // Puts impossible values in memory, so that the right ones can only come back from the save.
    // The reference player sees them too, which is why the checks use the numbers stored at the
    // top.
    prefs->playerData.gameRestarts = prefs->playerData.completedGamesNumber = -5;
    prefs->Load();
    EXPECT_EQ(prefs->playerData.gameRestarts, restarts + 1);
    EXPECT_EQ(prefs->playerData.completedGamesNumber, completed + 1);
}

TEST(RaceHudFlowTest, ThePauseMenusMainMenuButtonLeavesTheRace) {
    et::World world;
    Race race = Load("Stadium_001");
    ASSERT_NE(race.mode, nullptr);
    world.RunSeconds(1.0);
    Tap(world, "GAME_ROOM_UI/PauseButton");
    world.RunSeconds(0.5);
    Tap(world, "PauseMenu/OptionsPanel/Buttons/Menu");
    ASSERT_TRUE(world.RunUntil([] { return engine::SceneManager::GetActiveScene().name() == "MainMenu"; }, 5.0));
    // The menu is reached from a paused race, so leaving has to lift the pause; otherwise the main
    // menu would stand still.
    EXPECT_FALSE(TimeController::IsTimePaused());
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
}

TEST(RaceHudFlowTest, ABossLevelsBannerHoldsTheCountdownUntilItHasGone) {
    et::World world;
    Race race = Load("Stadium_004");  // the first country's boss
    ASSERT_NE(race.mode, nullptr);
    world.RunSeconds(0.8);
    EXPECT_EQ(TextAt("LevelTypeBanner/Panel/Ribbon/Title"), "BOSS");
    EXPECT_EQ(TextAt("LevelTypeBanner/Panel/Text"), "Beat the champion of this country");
    EXPECT_EQ(TextAt("LevelTypeBanner/Panel/Laps"), "4 LAPS");
    // Together with the texts above this shows the order: while the banner is up, the countdown
    // does not exist yet.
    EXPECT_EQ(GameObject::Find("GAME_ROOM_UI/Countdown"), nullptr);
    ASSERT_TRUE(world.RunUntil([] { return GameObject::Find("LevelTypeBanner") == nullptr; }, 5.0));
    // The countdown may come one frame after the banner has gone.
    world.RunFrames(1);
    EXPECT_NE(GameObject::Find("GAME_ROOM_UI/Countdown"), nullptr);
    EXPECT_TRUE(world.RunUntil([&] { return race.mode->raceStarted; }, 6.0));
}

// The autopilot is off, so the key is the only thing that can press the shifter.
TEST(RaceHudFlowTest, TheThrottleKeyCountsAsAPressOfTheShifter) {
    et::World world;
    Race race = Load("Stadium_001", false);
    ASSERT_NE(race.mode, nullptr);
    int presses = 0;
    // Subscribed after the load and before the key goes down, so the count covers this one press
    // from its start.
    Shifter::OnShifterPressed() += [&] { ++presses; };
    world.RunFrames(2);
    et::PressKey(engine::KeyCode::Space);
    world.RunSeconds(0.3);
    et::ReleaseKey(engine::KeyCode::Space);
    world.RunFrames(2);
    // The key was down for 0.3 seconds, which is many frames, yet it counts once: the event marks
    // the press, not the holding.
    EXPECT_EQ(presses, 1);
    EXPECT_GT(race.controller->tachometer->rotationSpeed, 0.0f);
}

TEST(RaceHudFlowTest, ADisqualificationShowsItsPanelThenTheStandings) {
    et::World world;
    Race race = Load("Stadium_001", false);
    ASSERT_NE(race.mode, nullptr);
    ASSERT_TRUE(world.RunUntil([&] { return race.mode->raceStarted; }, 15.0));
    BikeController* player = race.mode->Bike(0);
    // The bike is put back each time the condition is checked, so it cannot ride out of the
    // infield and reset its time off the track. The race then has to end within 6 seconds.
    ASSERT_TRUE(world.RunUntil(
        [&] {
            player->transform().SetPosition({4.0f, 0.0f, 0.0f});  // held in the infield
            return race.mode->raceFinished;
        },
        6.0));
    world.RunFrames(2);
    EXPECT_EQ(TextAt("RaceResultPanel/Panel/Ribbon/Title"), "DISQUALIFIED");
    EXPECT_EQ(TextAt("RaceResultPanel/Panel/Reason/Text"), "You stayed off the track for too long.");
    // The panel comes first and the standings must wait for it; once they are shown, the panel is
    // gone and they carry the same title.
    EXPECT_FALSE(race.flow->standingsShown);
    ASSERT_TRUE(world.RunUntil([&] { return race.flow->standingsShown; }, 4.0));
    world.RunFrames(1);
    EXPECT_EQ(GameObject::Find("RaceResultPanel"), nullptr);
    EXPECT_EQ(TextAt("GAME_ROOM_UI/Standings/Title"), "DISQUALIFIED");
}

// Counts an object as shown only when it exists and is active along with its parents, so a mark
// that is present but switched off is not shown.
bool Shown(const std::string& path) {
    const GameObject* go = GameObject::Find(path);
    return go && go->activeInHierarchy();
}

// The real modes in the dressed stadiums, through the HUD the player sees.
class ModeThroughTheHudTest : public ::testing::Test {
protected:
    et::World world;

    // Unlike Load, this sets neither autopilot nor seed for the practice race. Who rides and in
    // which mode comes from the race each test sets up before loading the stadium.
    void SetUp() override {
        engine::Application::SetSystemLocale("en", "US");
        Globals::SetSeedRandomFromClock(false);
        content::RegisterScenes();
        content::InstallPracticeScenes();
        content::EnablePracticeRaces();
    }
    // Holds the left arrow from the moment the player's engine runs: with the steering assist
    // the bike rides round every bend's inner edge, without it onto the infield.
    template <typename Mode>
    bool HoldLeftFromTheStart(Mode& mode) {
        // The start of the race alone is not enough: the player's bike must exist and its engine
        // must run. The order of the conditions keeps a null bike from being used.
        if (!world.RunUntil([&] { return mode.raceStarted && mode.PlayerBike() && mode.PlayerBike()->EngineRunning(); },
                            20.0))
            return false;
        BikeController* bike = mode.PlayerBike();
        // The component that reads the keys is added only when the bike has none, so input is not
        // handled twice.
        if (!bike->template GetComponent<BikeInput>()) bike->gameObject().template AddComponent<BikeInput>();
        // Gives a newly added component a frame to start before the key goes down.
        world.RunFrames(1);
        et::PressKey(engine::KeyCode::LeftArrow);
        world.RunFrames(1);
        // Tells whether the key has reached the bike. The key stays down on return, so the caller
        // has to release it once the ride is over.
        return bike->leftSteer;
    }
    // Waits for the scene and for the loading canvas to be gone, where no canvas counts as gone.
    // The default is long because the career test starts waiting while the result panel is still
    // up.
    bool ArriveAt(const std::string& scene, double seconds = 8.0) {
        return world.RunUntil(
            [&] {
                const LoadingCanvasController* loading = LoadingCanvasController::Instance();
                return engine::SceneManager::GetActiveScene().name() == scene &&
                       (!loading || loading->state() == LoadingCanvasController::LoadingState::Hidden);
            },
            seconds);
    }
};

TEST_F(ModeThroughTheHudTest, ACareerRaceFromItsBannerThroughThePlacePanelToThePrizesAndBackToTheMap) {
    Globals* globals = Globals::instance();
    // Set before the race as the menu would leave them; at the end they decide that Continue leads
    // to the map of world 1.
    globals->LastMenu = UIMenuType::CarrierMap;
    globals->LastVisitedWorld = 1;
    ASSERT_TRUE(StoryModeGameController::SetUpRace(1, PlayerModel::Autopilot));
    const std::string stadium = RaceData::Shared().levelData.stadium;
    ASSERT_TRUE(world.runtime().LoadSceneImmediate(stadium));
    auto* mode = engine::FindObjectOfType<StoryModeGameController>();
    ASSERT_NE(mode, nullptr);
    // SetUp has practice races enabled, so this makes sure that a race set up as a career race
    // does not get the practice one on top.
    EXPECT_EQ(engine::FindObjectOfType<content::PracticeRace>(), nullptr) << "a career race, not the practice";

    world.RunSeconds(0.8);
    EXPECT_EQ(TextAt("LevelTypeBanner/Panel/Ribbon/Title"), "RACE");
    EXPECT_EQ(TextAt("LevelTypeBanner/Panel/Laps"), "2 LAPS");
    EXPECT_EQ(GameObject::Find("GAME_ROOM_UI/Countdown"), nullptr);
    ASSERT_TRUE(world.RunUntil([&] { return mode->raceStarted; }, 12.0));
    world.RunSeconds(1.0);  // the place display's fade
    ASSERT_NE(GameObject::Find("GAME_ROOM_UI/RaceInfo/Place"), nullptr);
    EXPECT_FLOAT_EQ(GameObject::Find("GAME_ROOM_UI/RaceInfo/Place")->GetComponent<engine::CanvasGroup>()->alpha, 1.0f);
    // The last lap's sign marks the moment to read the lap counter. The limits of 120 seconds only
    // end a ride that has got stuck.
    ASSERT_TRUE(world.RunUntil([] { return GameObject::Find("GAME_ROOM_UI/LastLap") != nullptr; }, 120.0));
    world.RunFrames(1);
    EXPECT_EQ(TextAt("GAME_ROOM_UI/RaceInfo/LapTime/Laps"), "2/2");
    ASSERT_TRUE(world.RunUntil([&] { return mode->raceFinished; }, 120.0));
    world.RunFrames(2);
    const char* titles[] = {"VICTORY!", "SECOND PLACE", "THIRD PLACE", "FOURTH PLACE"};
    // A copy, since it is compared again in the prize scene. The test does not fix who wins; it
    // asks that the panel and the prize scene agree with the recorded place.
    const RaceResult result = RaceResult::Shared();
    // Places start at 1 and the titles at 0: place 3 reads titles[2], "THIRD PLACE". A place of 0
    // would read before the array.
    ASSERT_GE(result.place, 1);
    EXPECT_EQ(TextAt("RaceResultPanel/Panel/Ribbon/Title"), titles[result.place - 1]);
    EXPECT_FALSE(Shown("RaceResultPanel/Panel/Assist")) << "the assist rides the player's own bike only";
    EXPECT_EQ(TextAt("GAME_ROOM_UI/RaceInfo/LapTime/Laps"), "2/2") << "the finish does not count past the limit";

    ASSERT_TRUE(ArriveAt("SingleplayerPrizeScene"));
    auto* prizes = engine::FindObjectOfType<StoryModePrizeSceneController>();
    ASSERT_NE(prizes, nullptr);
    ASSERT_TRUE(world.RunUntil([&] { return prizes->ButtonsShown(); }, 4.0));
    EXPECT_EQ(TextAt("PrizeCanvas/PlaceBanner/PlaceBanner/Content/Ribbon/Title"), titles[result.place - 1]);
    auto* list = engine::FindObjectOfType<UI_PrizeSceneItemsPreviewList>();
    ASSERT_NE(list, nullptr);
    // One item in the list for each prize of the result.
    EXPECT_EQ(list->panelItems.size(), result.prize.size());
    ASSERT_TRUE(et::Tap("PrizeCanvas/Buttons/Continue"));
    ASSERT_TRUE(ArriveAt("MainMenu"));
    ASSERT_TRUE(world.RunUntil([] { return engine::FindObjectOfType<UI_WorldMapController>() != nullptr; }, 3.0));
    EXPECT_EQ(engine::FindObjectOfType<UI_WorldMapController>()->world.worldID, 1) << "the map the race was chosen on";
}

// The steering assist marks the results of a race it rode: the place panel and the prize
// scene of a career race, the finish panel of a training; a race ridden without it has none.
TEST_F(ModeThroughTheHudTest, ACareerRaceRiddenWithTheAssistIsMarkedInItsResultsAndOneWithoutIsNot) {
    // Both rounds hold the same key on the same level; only the setting differs, so the different
    // outcome and mark come from the assist.
    for (const bool assist : {true, false}) {
        SCOPED_TRACE(assist ? "assist on" : "assist off");
        // Set before the race is set up, so that the whole ride runs under it.
        AccessibilitySettings::SetSteeringAssist(assist);
        ASSERT_TRUE(StoryModeGameController::SetUpRace(1, PlayerModel::Device));
        ASSERT_TRUE(world.runtime().LoadSceneImmediate(RaceData::Shared().levelData.stadium));
        auto* mode = engine::FindObjectOfType<StoryModeGameController>();
        ASSERT_NE(mode, nullptr);
        ASSERT_TRUE(HoldLeftFromTheStart(*mode));
        // With the assist the rider finishes; without it the infield disqualifies them.
        ASSERT_TRUE(world.RunUntil([] { return GameObject::Find("RaceResultPanel") != nullptr; }, 200.0));
        // Released before going on, so the key is not still down in the prize scene or at the
        // start of the second round.
        et::ReleaseKey(engine::KeyCode::LeftArrow);
        world.RunSeconds(0.6);
        // The outcome tells whether the assist really steered: with it the rider is not
        // disqualified, without it they are.
        EXPECT_EQ(RaceResult::Shared().disqualified, !assist);
        EXPECT_EQ(Shown("RaceResultPanel/Panel/Assist"), assist);
        if (assist) {
            EXPECT_EQ(TextAt("RaceResultPanel/Panel/Assist/Label"), "ASSIST");
            EXPECT_TRUE(Shown("RaceResultPanel/Panel/Assist/Icon"));
        }
        ASSERT_TRUE(ArriveAt("SingleplayerPrizeScene"));
        auto* prizes = engine::FindObjectOfType<StoryModePrizeSceneController>();
        ASSERT_NE(prizes, nullptr);
        ASSERT_TRUE(world.RunUntil([&] { return prizes->ButtonsShown(); }, 4.0));
        EXPECT_EQ(Shown("PrizeCanvas/Assist"), assist);
        if (assist) {
            EXPECT_EQ(TextAt("PrizeCanvas/Assist/Label"), "ASSIST");
        }
    }
}

TEST_F(ModeThroughTheHudTest, ATrainingRiddenWithTheAssistIsMarkedOnItsFinishPanel) {
    AccessibilitySettings::SetSteeringAssist(true);
    // The race is set up for the player's own controls, since the mark is for a ride of the
    // player's and the autopilot would not need the assist.
    ASSERT_TRUE(SetUpLevelRace(1, GameMode::Training, PlayerModel::Device));
    ASSERT_TRUE(world.runtime().LoadSceneImmediate(RaceData::Shared().levelData.stadium));
    auto* mode = engine::FindObjectOfType<TrainingGameController>();
    ASSERT_NE(mode, nullptr);
    ASSERT_TRUE(HoldLeftFromTheStart(*mode));
    // The panel is the end of the ride here, so waiting for it covers all laps; 200 seconds is
    // only the limit.
    ASSERT_TRUE(world.RunUntil([] { return GameObject::Find("TrainingFinishPanel") != nullptr; }, 200.0));
    et::ReleaseKey(engine::KeyCode::LeftArrow);
    world.RunFrames(2);
    EXPECT_TRUE(Shown("TrainingFinishPanel/Window/Assist"));
    EXPECT_EQ(TextAt("TrainingFinishPanel/Window/Assist/Label"), "ASSIST");
}

TEST_F(ModeThroughTheHudTest, ATrainingRideEndsOnItsFinishPanelWithTheTimeAndRidesAgain) {
    ASSERT_TRUE(SetUpLevelRace(1, GameMode::Training, PlayerModel::Autopilot));
    const std::string stadium = RaceData::Shared().levelData.stadium;
    ASSERT_TRUE(world.runtime().LoadSceneImmediate(stadium));
    auto* mode = engine::FindObjectOfType<TrainingGameController>();
    ASSERT_NE(mode, nullptr);
    // Alone against the clock: the lap and time show, no place at any moment of the ride.
    bool placeShown = false;
    // Looks at the place display at each check and remembers if it was visible even once; a look
    // at the end alone would miss a short flash. An absent display or one with alpha 0 counts as
    // hidden.
    ASSERT_TRUE(world.RunUntil(
        [&] {
            const GameObject* place = GameObject::Find("GAME_ROOM_UI/RaceInfo/Place");
            placeShown = placeShown || (place && place->GetComponent<engine::CanvasGroup>()->alpha > 0.0f);
            return mode->raceFinished;
        },
        150.0));
    EXPECT_FALSE(placeShown);
    EXPECT_NE(GameObject::Find("GAME_ROOM_UI/RaceInfo/LapTime/Time"), nullptr);
    world.RunFrames(2);
    ASSERT_NE(GameObject::Find("TrainingFinishPanel"), nullptr);
    EXPECT_EQ(TextAt("TrainingFinishPanel/Window/Title"), "TRAINING COMPLETE");
    // The expected text is made from the stadium's own timer with the shared formatter, so the
    // panel has to show the ridden time to the millisecond without the test fixing a number.
    EXPECT_EQ(TextAt("TrainingFinishPanel/Window/Time"),
              StringFormater::FormatSecondsWithMilliseconds(mode->stadiumController->timer->Time()));
    // Taken before the tap. The same stadium is loaded again under the same name, so ArriveAt
    // alone could succeed on the old scene; waiting for this to turn false comes first.
    engine::Ref<TrainingGameController> old(mode);
    ASSERT_TRUE(et::Tap("TrainingFinishPanel/Window/Restart"));
    ASSERT_TRUE(world.RunUntil([&] { return !old; }, 5.0));
    ASSERT_TRUE(ArriveAt(stadium));
    EXPECT_NE(engine::FindObjectOfType<TrainingGameController>(), nullptr) << "the same training again";
    EXPECT_EQ(RaceData::Shared().gameMode, GameMode::Training);
}

}  // namespace
