// The game from its start scene, headless on the fixed clock, from a fresh data folder and
// driven by taps, keys and typed text: the first scene each kind of player gets, the start
// counted, the nickname scene's rules and messages, the nickname saved in upper case, the first
// drive tutorial through to the main menu, and the back key on the way.
#include <gtest/gtest.h>

#include <string>

#include "content/scenes/PracticeRace.h"
#include "content/scenes/Scenes.h"
#include "content/scenes/StartUpScenes.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInput.h"
#include "engine/platform/Application.h"
#include "engine/platform/FileUtil.h"
#include "engine/testing/UiDriver.h"
#include "engine/testing/World.h"
#include "engine/ui/Animator.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/core/Time.h"
#include "game/bike/BikeController.h"
#include "game/career/GameProgress.h"
#include "game/career/RecordsManager.h"
#include "game/modes/TutorialGameController.h"
#include "game/stats/PlayerBaseStatisticsManager.h"
#include "game/core/DES.h"
#include "game/core/GameplayActions.h"
#include "game/core/SceneNames.h"
#include "game/frontend/NicknameMessagePanel.h"
#include "game/frontend/PickAvatarAndNicknameSceneController.h"
#include "game/frontend/RODOInfoPanelController.h"
#include "game/services/Globals.h"
#include "game/services/LoadingCanvasController.h"
#include "game/services/UserPreferences.h"

namespace {

using engine::GameObject;
using engine::KeyCode;
namespace testing = engine::testing;

constexpr const char* kField = "NicknameCanvas/NicknameInputField";
constexpr const char* kReady = "NicknameCanvas/Ready";
constexpr const char* kMenuStandIn = "MainMenuStandIn";

std::string Active() { return engine::SceneManager::GetActiveScene().name(); }

// Whether the object at that path exists and is switched on (it may be hidden higher up).
bool IsOn(const char* path) {
    const GameObject* go = GameObject::Find(path);
    return go && go->activeSelf();
}
// Its canvas group's alpha; -1 without one.
float AlphaOf(const char* path) {
    const GameObject* go = GameObject::Find(path);
    const auto* group = go ? go->GetComponent<engine::CanvasGroup>() : nullptr;
    return group ? group->alpha : -1.0f;
}

// The save as written to the data folder (not the record in memory).
PlayerData SavedPlayer() {
    const auto text = engine::FileUtil::ReadFile(UserPreferences::DefaultFilePath());
    if (!text) return {};
    const auto json = DES::DecryptFromBase64(*text, UserPreferences::DESKey());
    return json ? PlayerData::FromJson(*json).value_or(PlayerData{}) : PlayerData{};
}

// The game's scenes, as the program registers them, in the current runtime.
void RegisterGame() {
    engine::Application::SetSystemLocale("en", "GB");
    content::RegisterScenes();
    content::InstallPracticeScenes();
    // The main menu is its own screen; a stand-in where this build has none yet.
    if (!engine::SceneManager::HasScene(std::string(SceneNames::MainMenu)))
        engine::SceneManager::RegisterScene(std::string(SceneNames::MainMenu),
                                            [](engine::Scene&) { GameObject::Create(kMenuStandIn); });
    Globals::SetSeedRandomFromClock(false);
}

class StartUpFlowTest : public ::testing::Test {
protected:
    void SetUp() override { RegisterGame(); }

    // The game started as the program starts it.
    void Start() {
        content::EnablePracticeRaces();
        ASSERT_TRUE(world.runtime().LoadSceneImmediate(std::string(SceneNames::LoadingScene)));
    }

    // Runs until the scene is active and the loading screen has gone.
    bool ArriveAt(std::string_view scene, double seconds = 10.0) {
        return world.RunUntil(
            [&] {
                const LoadingCanvasController* screen = LoadingCanvasController::Instance();
                return Active() == scene &&
                       (!screen || screen->state() == LoadingCanvasController::LoadingState::Hidden);
            },
            seconds);
    }

    static engine::InputField& Field() { return *GameObject::Find(kField)->GetComponent<engine::InputField>(); }
    static PickAvatarAndNicknameSceneController& Scene() {
        return *engine::FindObjectOfType<PickAvatarAndNicknameSceneController>();
    }
    static engine::Animator& MessageBox() {
        return *GameObject::Find("NicknameCanvas/MessageBox")->GetComponent<engine::Animator>();
    }
    static std::string Message() {
        return GameObject::Find("NicknameCanvas/MessageBox/Message")->GetComponent<engine::Text>()->text;
    }
    static std::string Shown(const char* path) { return GameObject::Find(path)->GetComponent<engine::Text>()->text; }

    // Taps the field and types a nickname, ending the edit with Return: the tap selects what the
    // field held (the suggested name or the last try), so the typing replaces it as a player expects.
    void Type(const std::string& text) {
        ASSERT_TRUE(testing::Tap(kField));
        world.RunFrames(3);
        ASSERT_TRUE(Field().isFocused());
        testing::Script().TypeText(text);
        world.RunFrames(1);
        testing::TapKey(KeyCode::Return);
        world.RunFrames(3);
    }

    void PressBack() {
        testing::TapKey(KeyCode::Escape);
        world.RunFrames(2);
    }

    testing::World world;
};

TEST_F(StartUpFlowTest, AFreshStartCountsTheRunAndOpensTheNicknameBehindTheLoadingScreen) {
    Start();
    world.RunFrames(1);
    // Up at once over the start scene, with the managers in place.
    ASSERT_NE(LoadingCanvasController::Instance(), nullptr);
    EXPECT_TRUE(LoadingCanvasController::Instance()->canvas->enabled());
    EXPECT_FLOAT_EQ(LoadingCanvasController::Instance()->alphaFade->alpha, 1.0f);
    EXPECT_EQ(LoadingCanvasController::Instance()->sceneName, SceneNames::SelectAvatarAndNicknameScene);
    ASSERT_NE(UserPreferences::instance(), nullptr);
    EXPECT_EQ(UserPreferences::instance()->playerData.gameRuns, 1);
    EXPECT_EQ(UserPreferences::instance()->playerData.EventsProgress().GetEventProgress(
                  std::string(Trackers::GameplayEventTypes::GameRuns)).Progress,
              1.0f);
    EXPECT_TRUE(Globals::instance()->backManager);

    ASSERT_TRUE(ArriveAt(SceneNames::SelectAvatarAndNicknameScene));
    EXPECT_EQ(Field().text(), "RIDER");  // the localised default name
    EXPECT_EQ(Shown("NicknameCanvas/Title"), "CHOOSE YOUR NICKNAME");
    EXPECT_EQ(Shown("NicknameCanvas/Ready/Label"), "READY");
    EXPECT_EQ(Shown("NicknameCanvas/Hint"), "Tap the field to type your nickname");
    EXPECT_EQ(SavedPlayer().playerName, "") << "nothing chosen, nothing saved";
}

TEST_F(StartUpFlowTest, AFirstStartInTheUnionAsksForConsentOverTheNickname) {
    engine::Application::SetSystemLocale("pl", "PL");
    Start();
    ASSERT_TRUE(ArriveAt(SceneNames::SelectAvatarAndNicknameScene));
    world.RunSeconds(1.5);
    RODOInfoPanelController* consent = engine::FindObjectOfType<RODOInfoPanelController>();
    ASSERT_NE(consent, nullptr);
    // The panel answers the back key; the scene stays.
    PressBack();
    EXPECT_EQ(Active(), SceneNames::SelectAvatarAndNicknameScene);
    EXPECT_NE(engine::FindObjectOfType<RODOInfoPanelController>(), nullptr);
    // Refusing quits, and no nickname was ever saved.
    consent->OnDisagreeButtonPressed();
    EXPECT_TRUE(engine::Application::isQuitting());
    EXPECT_EQ(SavedPlayer().playerName, "");
    EXPECT_FALSE(SavedPlayer().RODOAccepted);
}

TEST_F(StartUpFlowTest, TheNicknameIsCheckedUpperCasedSavedAndLeadsToTheDriveTutorial) {
    Start();
    ASSERT_TRUE(ArriveAt(SceneNames::SelectAvatarAndNicknameScene));
    EXPECT_TRUE(MessageBox().GetCurrentAnimatorStateInfo(0).IsName("Hidden"));

    // A character outside the set: the listing message shows in the box.
    Type("ab#d");
    EXPECT_EQ(Field().text(), "AB#D");
    EXPECT_EQ(Message(), "Characters not allowed: #");
    world.RunFrames(2);
    EXPECT_TRUE(MessageBox().GetCurrentAnimatorStateInfo(0).IsName("Shown"));
    EXPECT_TRUE(MessageBox().GetCurrentAnimatorStateInfo(1).IsName("ShakeMessageBox"));
    world.RunSeconds(1.0);

    // Ready on a broken rule checks again and shakes the box that is up; nothing is saved.
    ASSERT_TRUE(testing::Tap(kReady));
    world.RunFrames(4);
    EXPECT_LT(MessageBox().GetCurrentAnimatorStateInfo(1).normalizedTime, 0.5f) << "shaking again";
    EXPECT_TRUE(MessageBox().GetCurrentAnimatorStateInfo(0).IsName("Shown"));
    EXPECT_EQ(Active(), SceneNames::SelectAvatarAndNicknameScene);
    EXPECT_EQ(UserPreferences::instance()->playerData.playerName, "");
    EXPECT_EQ(SavedPlayer().playerName, "");

    // Too short: touching the field hides the box, the new message brings it back.
    ASSERT_TRUE(testing::Tap(kField));
    world.RunFrames(3);
    world.RunSeconds(0.5);
    EXPECT_TRUE(MessageBox().GetCurrentAnimatorStateInfo(0).IsName("Hidden"));
    EXPECT_TRUE(MessageBox().GetCurrentAnimatorStateInfo(1).IsName("Idle"));
    testing::TapKey(KeyCode::Return);
    world.RunFrames(3);
    Type("abc");
    EXPECT_EQ(Message(), "Your nickname needs at least 4 characters other than spaces.");

    // Typed in lower case, shown and saved in upper case.
    Type("łukasz");
    EXPECT_EQ(Field().text(), "ŁUKASZ");
    EXPECT_TRUE(Scene().playerNicknameAccepted);
    ASSERT_TRUE(testing::Tap(kReady));
    world.RunFrames(3);
    EXPECT_EQ(SavedPlayer().playerName, "ŁUKASZ");
    EXPECT_TRUE(GameObject::Find("NicknameCanvas/BlockInput")->activeSelf()) << "input blocked on the way out";
    ASSERT_TRUE(ArriveAt(SceneNames::StadiumTutorial));
}

// A first start from nickname to main menu through the drive tutorial: the countdown waits
// for the throttle, the world slows to a standstill 0.7 s after "GO" with the steering buttons
// and the tip up, the first steering touch brings the time back within half a second, and the
// finish marks the tutorial done and goes on to the menu without money, progress or records.
TEST_F(StartUpFlowTest, TheFirstDriveTutorialFromNicknameToTheMainMenu) {
    content::SetPracticeAutopilot(true);  // the lap itself ridden by the computer
    Start();
    ASSERT_TRUE(ArriveAt(SceneNames::SelectAvatarAndNicknameScene));
    Type("łukasz");
    ASSERT_TRUE(testing::Tap(kReady));
    ASSERT_TRUE(ArriveAt(SceneNames::StadiumTutorial));
    auto* lesson = engine::FindObjectOfType<TutorialGameController>();
    ASSERT_NE(lesson, nullptr);
    EXPECT_EQ(engine::FindObjectsOfType<BikeController>().size(), 1u) << "no computer riders";
    BikeController* bike = lesson->playerBike.get();
    ASSERT_NE(bike, nullptr);
    EXPECT_FLOAT_EQ(bike->GetPlayerStatistics().MaximalVelocity.BaseValue(), 16.0f) << "the tutorial's statistics";
    const PlayerData before = SavedPlayer();
    const float record = RecordsManager::instance()->GetRecord(0).Record();

    // Nothing starts until the throttle is touched.
    world.RunSeconds(5.0);
    EXPECT_FALSE(lesson->raceStarted);
    EXPECT_EQ(GameObject::Find("GAME_ROOM_UI/Countdown"), nullptr);
    EXPECT_FALSE(IsOn("GAME_ROOM_UI/SteeringButtons"));
    EXPECT_EQ(AlphaOf("GAME_ROOM_UI/RaceInfo/LapTime"), 0.0f);
    ASSERT_NE(lesson->PauseButton(), nullptr);
    EXPECT_FALSE(lesson->PauseButton()->activeSelf()) << "no pause on a first run";
    ASSERT_NE(GameObject::Find("GAME_ROOM_UI/ThrottleTip"), nullptr);
    ASSERT_TRUE(testing::Tap("GAME_ROOM_UI/TachometerPiece/Shifter"));
    world.RunFrames(3);
    EXPECT_NE(GameObject::Find("GAME_ROOM_UI/Countdown"), nullptr);
    EXPECT_EQ(GameObject::Find("GAME_ROOM_UI/ThrottleTip"), nullptr);
    EXPECT_EQ(AlphaOf("GAME_ROOM_UI/RaceInfo/LapTime"), 1.0f);
    ASSERT_TRUE(world.RunUntil([&] { return lesson->raceStarted; }, 6.0));

    // 0.7 s of riding, then about two thirds of a second of slowing down to a standstill.
    const float go = engine::Time::unscaledTime();
    world.RunSeconds(0.65);
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    ASSERT_TRUE(world.RunUntil([] { return engine::Time::timeScale() == 0.0f; }, 2.0));
    EXPECT_NEAR(engine::Time::unscaledTime() - go, 0.7f + 1.0f / 1.5f, 0.1f);
    world.RunFrames(2);
    EXPECT_TRUE(lesson->lessonShown);
    EXPECT_TRUE(IsOn("GAME_ROOM_UI/SteeringButtons"));
    const engine::Vector3 standing = bike->transform().position();
    float biggest = 1.0f;
    for (int frame = 0; frame < 60; ++frame) {
        world.RunFrames(1);
        biggest = std::max(biggest, GameObject::Find("GAME_ROOM_UI/SteeringButtons/Left")->transform().localScale().x);
    }
    EXPECT_EQ(bike->transform().position(), standing) << "the world stands still";
    EXPECT_GT(biggest, 1.05f) << "the left button bounces";
    EXPECT_EQ(AlphaOf("GAME_ROOM_UI/SteeringTip"), 1.0f);

    ASSERT_TRUE(testing::Tap("GAME_ROOM_UI/SteeringButtons/Left"));
    world.RunFrames(1);
    ASSERT_TRUE(world.RunUntil([] { return engine::Time::timeScale() == 1.0f; }, 0.5)) << "time back within 0.5 s";
    ASSERT_NE(GameObject::Find("GAME_ROOM_UI/SteeringButtons/Left"), nullptr);
    EXPECT_EQ(GameObject::Find("GAME_ROOM_UI/SteeringButtons/Left")->transform().localScale(), engine::Vector3::one());
    EXPECT_NE(bike->transform().position(), standing);
    ASSERT_TRUE(world.RunUntil([] { return GameObject::Find("GAME_ROOM_UI/SteeringTip") == nullptr; }, 3.0))
        << "the tip fades 2 s after the touch";

    ASSERT_TRUE(world.RunUntil([&] { return lesson->raceFinished; }, 120.0));
    world.RunFrames(2);
    EXPECT_FALSE(lesson->disqualified);
    EXPECT_EQ(Shown("RaceResultPanel/Panel/Ribbon/Title"), "VICTORY!");
    const PlayerData after = SavedPlayer();
    EXPECT_FALSE(before.finishedDriveTutorial);
    EXPECT_TRUE(after.finishedDriveTutorial);
    EXPECT_EQ(after.money, before.money);
    EXPECT_EQ(after.experience.currentExp, before.experience.currentExp);
    EXPECT_EQ(after.completedGamesNumber, before.completedGamesNumber);
    EXPECT_EQ(RecordsManager::instance()->GetRecord(0).Record(), record);
    EXPECT_EQ(GameProgress::instance()->GetOwnedStars(), 0);
    EXPECT_NE(PlayerBaseStatisticsManager::instance()->GetStatistics().MaximalVelocity.BaseValue(), 16.0f)
        << "the normal statistics from now on";
    world.RunSeconds(1.9);
    EXPECT_EQ(LoadingCanvasController::Instance()->sceneName, SceneNames::StadiumTutorial)
        << "the place panel for two seconds";
    world.RunSeconds(0.2);
    EXPECT_EQ(LoadingCanvasController::Instance()->sceneName, SceneNames::MainMenu);
    ASSERT_TRUE(ArriveAt(SceneNames::MainMenu));
}

struct FirstSceneCase {
    const char* name;
    std::string playerName;
    bool tutorialDone;
    std::string_view scene;
};

TEST(StartUpFirstSceneTest, EachPlayerStartsWhereTheirSaveLeftThem) {
    const FirstSceneCase cases[] = {
        {"nickname and tutorial done", "ŁUKASZ", true, SceneNames::MainMenu},
        {"nickname, tutorial not done", "ŁUKASZ", false, SceneNames::StadiumTutorial},
        {"a nickname of white space only", " \t\u00a0", true, SceneNames::SelectAvatarAndNicknameScene},
    };
    for (const FirstSceneCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The save a previous run wrote.
        testing::World run;
        RegisterGame();
        PlayerData saved;
        saved.firstTimePlayed = false;
        saved.playerName = c.playerName;
        saved.finishedDriveTutorial = c.tutorialDone;
        saved.gameRuns = 6;
        ASSERT_TRUE(engine::FileUtil::WriteFileAtomic(UserPreferences::DefaultFilePath(),
                                                      *DES::EncryptToBase64(saved.ToJson(), UserPreferences::DESKey())));
        content::EnablePracticeRaces();
        ASSERT_TRUE(run.runtime().LoadSceneImmediate(std::string(SceneNames::LoadingScene)));
        run.RunFrames(1);
        EXPECT_EQ(LoadingCanvasController::Instance()->sceneName, c.scene);
        EXPECT_EQ(UserPreferences::instance()->playerData.gameRuns, 7);
        EXPECT_TRUE(run.RunUntil([&] { return Active() == c.scene; }, 10.0));
    }
}

TEST_F(StartUpFlowTest, TheBackKeyLeavesTheNicknameSceneOnlyWhenThereIsANickname) {
    Start();
    ASSERT_TRUE(ArriveAt(SceneNames::SelectAvatarAndNicknameScene));
    // A first start has nowhere to go back to.
    PressBack();
    world.RunSeconds(1.0);
    EXPECT_EQ(Active(), SceneNames::SelectAvatarAndNicknameScene);

    // Opened again from the options: Escape while typing only cancels the edit...
    UserPreferences::instance()->playerData.playerName = "ŁUKASZ";
    UserPreferences::instance()->playerData.finishedDriveTutorial = true;
    ASSERT_TRUE(testing::Tap(kField));
    world.RunFrames(3);
    testing::Script().TypeText("xyz");
    world.RunFrames(1);
    PressBack();
    EXPECT_FALSE(Field().isFocused());
    EXPECT_EQ(Field().text(), "RIDER");
    world.RunSeconds(1.0);
    EXPECT_EQ(Active(), SceneNames::SelectAvatarAndNicknameScene);
    // ...and the next one goes back, the nickname unchanged.
    PressBack();
    ASSERT_TRUE(ArriveAt(SceneNames::MainMenu));
    EXPECT_EQ(UserPreferences::instance()->playerData.playerName, "ŁUKASZ");
}

TEST_F(StartUpFlowTest, TheBackKeyPausesARaceWhosePauseMenuLeavesForTheMainMenu) {
    UserPreferences::instance()->playerData.playerName = "ŁUKASZ";
    // Level 1 won, so this tutorial is not a first ride (which cannot be paused).
    ASSERT_TRUE(GameProgress::instance()->CompleteLvl(1, 3));
    Start();
    ASSERT_TRUE(ArriveAt(SceneNames::StadiumTutorial));
    world.RunSeconds(2.0);
    PressBack();
    ASSERT_NE(GameObject::Find("PauseMenu"), nullptr) << "the back key pauses the race";
    world.RunSeconds(0.5);
    ASSERT_TRUE(testing::Tap("PauseMenu/OptionsPanel/Buttons/Menu"));
    world.RunFrames(2);
    EXPECT_EQ(LoadingCanvasController::Instance()->sceneName, SceneNames::MainMenu);
    ASSERT_TRUE(ArriveAt(SceneNames::MainMenu));
}

}  // namespace
