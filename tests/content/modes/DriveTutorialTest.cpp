// The drive tutorial in its stadium, headless on the fixed clock and driven through the event
// system: riding off the track starts it again after a second with nothing saved, a pause
// during the slow-down or the restore holds the time scale where it is, leaving through the
// pause menu while the world stands still does not take the standstill along, a steering key
// counts as the first touch, and a repeat from the options (level 1 done) has its pause
// button.
#include "game/modes/TutorialGameController.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>

#include "content/scenes/PracticeRace.h"
#include "content/scenes/Scenes.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/platform/Application.h"
#include "engine/input/Screen.h"
#include "engine/platform/FileUtil.h"
#include "engine/testing/UiDriver.h"
#include "engine/testing/World.h"
#include "engine/tween/Tween.h"
#include "game/bike/BikeController.h"
#include "game/bike/Shifter.h"
#include "game/career/GameProgress.h"
#include "game/core/AccessibilitySettings.h"
#include "game/core/SceneNames.h"
#include "game/frontend/UI_PauseBehaviour.h"
#include "game/race/RaceData.h"
#include "game/race/StadiumGameController.h"
#include "game/race/TimeController.h"
#include "game/services/Globals.h"
#include "game/services/LoadingCanvasController.h"
#include "game/services/UserPreferences.h"
#include "tests/support/MenuTutorialsDone.h"
#include "tests/support/UiLayoutWalk.h"

namespace {

using engine::GameObject;
namespace et = engine::testing;

// Paths through the scene's object tree, used both for taps and for GameObject::Find; renaming an
// object in the scene breaks them.
constexpr const char* kThrottle = "GAME_ROOM_UI/TachometerPiece/Shifter";
constexpr const char* kLeft = "GAME_ROOM_UI/SteeringButtons/Left";
constexpr const char* kResume = "PauseMenu/OptionsPanel/Buttons/Resume";

// The tutorial's own scale, kept apart from engine::Time::timeScale(). During a pause the engine's
// scale is 0 while this one keeps the value the ramp had reached, so the tests compare both.
float Scale() { return TimeController::state().currentTimeScale; }
// Null while no pause menu is open, which is how the tests tell whether a key or button opened it.
UI_PauseBehaviour* PauseMenu() { return engine::FindObjectOfType<UI_PauseBehaviour>(); }

// Brings up a world with the scenes registered and a saved player; each test sets its own progress
// and then calls Load. The helpers return void and use ASSERT, which leaves only the helper, so
// callers wrap the longer ones in ASSERT_NO_FATAL_FAILURE to stop as well.
class DriveTutorialTest : public ::testing::Test {
protected:
    et::World world;
    // Set by Load and owned by the scene. After a reload it points to a destroyed controller, so
    // it has to be looked up again.
    TutorialGameController* lesson = nullptr;

    void SetUp() override {
        engine::Application::SetSystemLocale("en", "US");  // no consent to wait for
        // Keeps the clock out of the random seed, so a ride goes the same way on each run.
        Globals::SetSeedRandomFromClock(false);
        content::RegisterScenes();
        content::InstallPracticeScenes();
        content::EnablePracticeRaces();
        UserPreferences::instance()->playerData.playerName = "ŁUKASZ";
        // Puts a preferences file on disk, so there is something to compare when a test shows that
        // nothing was saved.
        UserPreferences::instance()->Save();
    }

    void Load() {
        ASSERT_TRUE(world.runtime().LoadSceneImmediate(std::string(SceneNames::StadiumTutorial)));
        lesson = engine::FindObjectOfType<TutorialGameController>();
        ASSERT_NE(lesson, nullptr);
    }

    void Tap(const char* path) {
        ASSERT_TRUE(et::Tap(path)) << "nothing to tap at " << path;
        // Leaves the interface two frames to act on the tap before the caller looks at the result.
        world.RunFrames(2);
    }

    // From the stadium's start to the moment the slow-down begins (0.7 s after "GO").
    void RideToTheSlowDown() {
        world.RunFrames(2);
        Tap(kThrottle);
        // The times are upper limits, not waits: RunUntil goes on as soon as the condition holds
        // and gives false when the time runs out. The second limit of 1.0 s leaves room for the
        // 0.7 s between the start and the slow-down.
        ASSERT_TRUE(world.RunUntil([&] { return lesson->raceStarted; }, 6.0));
        ASSERT_TRUE(world.RunUntil([] { return Scale() < 1.0f; }, 1.0));
    }

    // Goes on from the slow-down until the lesson is shown, the point at which the world stands
    // still and waits for steering.
    void RideToTheStandstill() {
        ASSERT_NO_FATAL_FAILURE(RideToTheSlowDown());
        ASSERT_TRUE(world.RunUntil([&] { return lesson->lessonShown; }, 1.5));
    }

    // True once the scene is active and the loading screen is gone. The scene name alone would be
    // too early, because the screen can still cover the buttons the next tap needs. Having no
    // loading screen at all counts as hidden.
    bool ArriveAt(std::string_view scene, double seconds) {
        return world.RunUntil(
            [&] {
                const LoadingCanvasController* screen = LoadingCanvasController::Instance();
                return engine::SceneManager::GetActiveScene().name() == scene &&
                       (!screen || screen->state() == LoadingCanvasController::LoadingState::Hidden);
            },
            seconds);
    }
};

// Rides to the standstill twice in one world, loading the scene anew for each setting, so the only
// difference between the rounds is the reduced motion.
TEST_F(DriveTutorialTest, TheLeftArrowPulsesAtTheStandstillUnlessMotionIsReduced) {
    for (bool reduced : {false, true}) {
        SCOPED_TRACE(reduced ? "reduce motion" : "full motion");
        AccessibilitySettings::SetReduceMotion(reduced);
        ASSERT_NO_FATAL_FAILURE(Load());
        ASSERT_NO_FATAL_FAILURE(RideToTheStandstill());
        GameObject* left = GameObject::Find(kLeft);
        ASSERT_NE(left, nullptr);
        EXPECT_EQ(engine::Tween::IsTweening(left->transform()), !reduced);
    }
    // The setting is not part of the fixture, so it is put back for the tests that follow.
    AccessibilitySettings::SetReduceMotion(false);
}

TEST_F(DriveTutorialTest, RidingOffTheTrackStartsItAgainAfterASecondWithNothingSaved) {
    ASSERT_NO_FATAL_FAILURE(Load());
    ASSERT_NO_FATAL_FAILURE(RideToTheStandstill());
    Tap(kLeft);
    ASSERT_TRUE(world.RunUntil([] { return Scale() == 1.0f; }, 1.0));
    // Taken after the steering lesson but before the rider leaves the track, so any write caused
    // by the disqualification or the restart would show as a difference.
    const std::optional<std::string> saved = engine::FileUtil::ReadFile(UserPreferences::DefaultFilePath());
    ASSERT_TRUE(saved.has_value());

    BikeController* bike = lesson->playerBike.get();
    ASSERT_TRUE(world.RunUntil(
        [&] {
            // The position is set again each time the condition is checked; placed there once, the
            // moving bike could ride back onto the track before it is disqualified.
            bike->transform().SetPosition({4.0f, 0.0f, 0.0f});  // held in the infield
            return lesson->disqualified;
        },
        6.0));
    EXPECT_FALSE(bike->EngineRunning());
    // A Ref turns false when its object is destroyed, which the raw pointer cannot show.
    engine::Ref<TutorialGameController> old(lesson);
    // Stops just short of the one second delay: at 0.9 s the old controller must still be there.
    world.RunSeconds(0.9);
    EXPECT_TRUE(old) << "a second before the reload";
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), SceneNames::StadiumTutorial);
    // The old controller has to go first. The scene is reloaded under the same name, so ArriveAt
    // by itself could already be satisfied by the scene that is about to be replaced.
    ASSERT_TRUE(world.RunUntil([&] { return !old; }, 4.0));
    ASSERT_TRUE(ArriveAt(SceneNames::StadiumTutorial, 4.0));
    auto* again = engine::FindObjectOfType<TutorialGameController>();
    ASSERT_NE(again, nullptr);
    EXPECT_TRUE(again->waitingForShifter) << "the tutorial from its start";
    EXPECT_EQ(RaceData::Shared().gameMode, GameMode::Tutorial);
    EXPECT_FALSE(UserPreferences::instance()->playerData.finishedDriveTutorial);
    // Compares the whole file, so even a change in a field this test does not know about would be
    // noticed.
    EXPECT_EQ(engine::FileUtil::ReadFile(UserPreferences::DefaultFilePath()), saved) << "nothing saved";
}

// A first run has no pause button, and no other way into the pause menu: the back key and
// the pause key are swallowed and the lesson goes on.
TEST_F(DriveTutorialTest, AFirstRunCannotBePausedByAnyKey) {
    ASSERT_NO_FATAL_FAILURE(Load());
    ASSERT_NO_FATAL_FAILURE(RideToTheSlowDown());
    // The button object exists on a first run too and is only switched off, so a null here means a
    // changed scene, not a hidden button.
    ASSERT_NE(lesson->PauseButton(), nullptr);
    EXPECT_FALSE(lesson->PauseButton()->activeSelf());
    for (engine::KeyCode key : {engine::KeyCode::Escape, engine::KeyCode::P}) {
        et::TapKey(key);
        world.RunFrames(2);
        EXPECT_EQ(PauseMenu(), nullptr) << "key " << static_cast<int>(key);
    }
    EXPECT_FALSE(TimeController::IsTimePaused());
    // Reaching the standstill in the usual time shows that the keys did not even hold up the ramp,
    // besides opening no menu.
    ASSERT_TRUE(world.RunUntil([&] { return lesson->lessonShown; }, 1.5)) << "the slow-down went on";
    et::TapKey(engine::KeyCode::Escape);
    world.RunFrames(2);
    EXPECT_EQ(PauseMenu(), nullptr) << "nor at the standstill";
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), SceneNames::StadiumTutorial);
    // Steering still ends the standstill, so the swallowed keys have not blocked the lesson.
    Tap(kLeft);
    EXPECT_TRUE(world.RunUntil([] { return engine::Time::timeScale() == 1.0f; }, 1.0));
}

// On a repeat (level 1 won, so the pause button shows) the pause menu opens during the ramps.
TEST_F(DriveTutorialTest, APauseHoldsTheSlowDownAndTheRestoreWhereTheyAre) {
    // Has to come before Load, so that the scene starts as a repeat with its pause button.
    ASSERT_TRUE(GameProgress::instance()->CompleteLvl(1, 3));
    ASSERT_NO_FATAL_FAILURE(Load());
    ASSERT_NO_FATAL_FAILURE(RideToTheSlowDown());
    // Lands in the middle of the ramp. The bounds below are wide, 0.3 to 0.8, because only being
    // between the two ends matters, not the exact curve.
    world.RunSeconds(0.25);
    et::TapKey(engine::KeyCode::Escape);
    world.RunFrames(2);
    ASSERT_NE(PauseMenu(), nullptr);
    const float held = Scale();
    EXPECT_GT(held, 0.3f);
    EXPECT_LT(held, 0.8f);
    world.RunSeconds(2.0);
    // Exact equality is meant: two seconds behind the menu must not move the ramp by a single
    // frame.
    EXPECT_EQ(Scale(), held) << "the slow-down waits behind the menu";
    // The world itself stands still, although the tutorial's scale keeps its value for later.
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    EXPECT_FALSE(lesson->lessonShown);
    Tap(kResume);
    ASSERT_TRUE(world.RunUntil([] { return PauseMenu() == nullptr; }, 2.0));
    ASSERT_TRUE(world.RunUntil([&] { return lesson->lessonShown; }, 1.0)) << "and goes on to the standstill";

    // Touching the arrow starts the way back from 0 to 1, and 0.15 s later the pause falls inside
    // that shorter ramp.
    Tap(kLeft);
    world.RunSeconds(0.15);
    et::TapKey(engine::KeyCode::Escape);
    world.RunFrames(2);
    ASSERT_NE(PauseMenu(), nullptr);
    const float restoring = Scale();
    EXPECT_GT(restoring, 0.0f);
    EXPECT_LT(restoring, 1.0f);
    world.RunSeconds(1.0);
    EXPECT_EQ(Scale(), restoring) << "the restore waits too";
    Tap(kResume);
    // The engine reaches 1 only when the pause is lifted and the restore has run to its end, so
    // this covers both.
    ASSERT_TRUE(world.RunUntil([] { return engine::Time::timeScale() == 1.0f; }, 2.0));
    EXPECT_FALSE(TimeController::IsTimePaused());
}

// Two things hold time at once here, the lesson's standstill and the pause. Closing only the pause
// would bring the player to a frozen main menu.
TEST_F(DriveTutorialTest, LeavingFromThePauseMenuWhileTheWorldStandsStillLeavesNormalTimeBehind) {
    ASSERT_TRUE(GameProgress::instance()->CompleteLvl(1, 3));  // a repeat, which may pause
    ASSERT_NO_FATAL_FAILURE(Load());
    ASSERT_NO_FATAL_FAILURE(RideToTheStandstill());
    et::TapKey(engine::KeyCode::Escape);
    world.RunFrames(2);
    ASSERT_NE(PauseMenu(), nullptr);
    world.RunSeconds(0.5);
    Tap("PauseMenu/OptionsPanel/Buttons/Menu");
    ASSERT_TRUE(ArriveAt(SceneNames::MainMenu, 6.0));
    // The pause flag, the tutorial's scale and the engine's scale are checked one by one, as any
    // of them left behind would slow or stop the next scene.
    EXPECT_FALSE(TimeController::IsTimePaused());
    EXPECT_EQ(Scale(), 1.0f);
    EXPECT_EQ(engine::Time::timeScale(), 1.0f) << "the menu runs at normal speed";
}

TEST_F(DriveTutorialTest, ASteeringKeyCountsAsTheFirstTouch) {
    ASSERT_NO_FATAL_FAILURE(Load());
    ASSERT_NO_FATAL_FAILURE(RideToTheStandstill());
    // A full second with no input shows that the standstill does not end by itself, so the restore
    // below is due to the key.
    world.RunSeconds(1.0);
    EXPECT_EQ(Scale(), 0.0f) << "the world waits for the player";
    // The right arrow serves as well as the left one that the other tests tap; any steering
    // counts, not only the arrow pointed at.
    et::TapKey(engine::KeyCode::RightArrow);
    world.RunFrames(1);
    ASSERT_TRUE(world.RunUntil([] { return engine::Time::timeScale() == 1.0f; }, 0.5));
    EXPECT_TRUE(lesson->steeringTouched);
}

// Takes the player's real way in, through the main menu and its options, instead of loading the
// stadium directly, so what the menu leaves behind is part of the test.
TEST_F(DriveTutorialTest, ARepeatFromTheOptionsRidesTheTutorialWithItsPauseButton) {
    // A player past level 1, coming from a career race whose record is still in memory.
    ASSERT_TRUE(GameProgress::instance()->CompleteLvl(1, 3));
    test_support::FinishMenuTutorials();  // no menu tutorial's cover over the options button
    UserPreferences::instance()->playerData.finishedDriveTutorial = true;
    UserPreferences::instance()->playerData.RODOAccepted = true;
    UserPreferences::instance()->Save();
    // Leaves a career mode in the shared race record on purpose. The stadium must replace it with
    // the tutorial mode, which is checked after arrival.
    RaceData::Shared().gameMode = GameMode::StoryMode;
    ASSERT_TRUE(world.runtime().LoadSceneImmediate(std::string(SceneNames::MainMenu)));
    world.RunSeconds(2.0);
    Tap("MainMenuCanvas/TopPanel/Options");
    world.RunSeconds(0.5);
    Tap("MainMenuCanvas/OptionsPanel/Panel/Buttons/Tutorial");
    ASSERT_TRUE(ArriveAt(SceneNames::StadiumTutorial, 6.0));
    lesson = engine::FindObjectOfType<TutorialGameController>();
    ASSERT_NE(lesson, nullptr) << "the scene's own record, whatever was left before";
    EXPECT_EQ(RaceData::Shared().gameMode, GameMode::Tutorial);
    ASSERT_NE(lesson->PauseButton(), nullptr);
    EXPECT_TRUE(lesson->PauseButton()->activeSelf());
    // Taps the button itself, since being active does not yet prove that it can be reached and
    // opens the menu.
    Tap("GAME_ROOM_UI/UI_PauseGame");
    EXPECT_NE(PauseMenu(), nullptr);
}

// One window to try: its size in pixels and the locale, which decides the language and so the
// length of the tips.
struct Shape {
    int width, height;
    const char* language;
    const char* region;
};

// Has no shared set-up: the test builds its own world, because the locale and the window size
// differ from case to case.
class DriveTutorialLayoutTest : public ::testing::TestWithParam<Shape> {};

// The throttle tip while the race waits, and the steering tip over the buttons while the
// world stands still, on the screen and clear of every other text.
TEST_P(DriveTutorialLayoutTest, TheTipsFitTheWindow) {
    et::World world;
    // Locale and size are set before the scene is loaded, so the interface is built for them from
    // the start.
    engine::Application::SetSystemLocale(GetParam().language, GetParam().region);
    engine::Screen::SetResolution(GetParam().width, GetParam().height);
    content::RegisterScenes();
    content::InstallPracticeScenes();
    content::EnablePracticeRaces();
    ASSERT_TRUE(world.runtime().LoadSceneImmediate(std::string(SceneNames::StadiumTutorial)));
    auto* lesson = engine::FindObjectOfType<TutorialGameController>();
    ASSERT_NE(lesson, nullptr);
    // Looks for the tip among the visible texts first and only then walks the layout. A tip that
    // never appeared would overlap nothing and pass the second check. The tip is found by a part
    // of its path, whatever the language.
    auto expectClean = [&](const char* moment, const char* tip) {
        GameObject* hud = GameObject::Find("GAME_ROOM_UI");
        ASSERT_NE(hud, nullptr);
        const auto texts = uiwalk::VisibleTexts(*hud);
        EXPECT_TRUE(std::any_of(texts.begin(), texts.end(),
                                [&](const uiwalk::TextInk& t) { return t.path.find(tip) != std::string::npos; }))
            << moment << ": the tip shows";
        const auto problems = uiwalk::Walk(*hud);
        EXPECT_TRUE(problems.empty()) << moment << ":\n" << uiwalk::Describe(problems);
    };
    world.RunSeconds(1.0);
    expectClean("waiting for the throttle", "ThrottleTip/Backing/Text");
    Shifter::OnShifterPressed().Invoke();  // as a press of the throttle does
    // One limit for the whole stretch from the throttle to the standstill, which the other tests
    // wait for in steps.
    ASSERT_TRUE(world.RunUntil([&] { return lesson->lessonShown; }, 8.0));
    world.RunSeconds(0.5);  // the tip faded in
    expectClean("world stopped", "SteeringTip/Backing/Text");
}

// Covers wide and tall windows in both languages. The last argument builds names such as
// 1280x720_en, using only the letters, digits and underscores gtest accepts. The region is not in
// the name, so two shapes that differ only there would clash.
INSTANTIATE_TEST_SUITE_P(Shapes, DriveTutorialLayoutTest,
                         ::testing::Values(Shape{1280, 720, "en", "US"}, Shape{720, 1280, "en", "US"},
                                           Shape{1080, 2400, "en", "US"}, Shape{1280, 720, "pl", "PL"},
                                           Shape{720, 1280, "pl", "PL"}, Shape{1920, 1080, "pl", "PL"}),
                         [](const ::testing::TestParamInfo<Shape>& info) {
                             return std::to_string(info.param.width) + "x" + std::to_string(info.param.height) +
                                    "_" + info.param.language;
                         });

}  // namespace
