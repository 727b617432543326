// The game from its start scene, headless on the fixed clock, from a fresh data folder and
// driven by taps, keys and typed text: the first scene each kind of player gets, the start
// counted, the nickname scene's rules and messages, the nickname saved in upper case, the drive
// tutorial marked done and leading to the main menu, and the back key on the way.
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

    // Taps the field, clears it and types a nickname, ending the edit with Return.
    void Type(const std::string& text) {
        ASSERT_TRUE(testing::Tap(kField));
        world.RunFrames(3);
        ASSERT_TRUE(Field().isFocused());
        const int chars = static_cast<int>(Field().text().size());
        Field().SetCaretPosition(1 << 20);
        for (int i = 0; i < chars; ++i) {
            testing::TapKey(KeyCode::Backspace);
            world.RunFrames(2);
        }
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

TEST_F(StartUpFlowTest, TheDriveTutorialIsMarkedDoneAndGoesOnToTheMainMenu) {
    UserPreferences::instance()->playerData.playerName = "ŁUKASZ";
    content::SetPracticeAutopilot(true);
    Start();
    ASSERT_TRUE(ArriveAt(SceneNames::StadiumTutorial));
    content::PracticeRace* race = engine::FindObjectOfType<content::PracticeRace>();
    ASSERT_NE(race, nullptr);
    EXPECT_TRUE(race->driveTutorial);
    EXPECT_EQ(race->riderNames.front(), "ŁUKASZ");
    ASSERT_TRUE(world.RunUntil([&] { return race->standingsShown; }, 300.0));
    EXPECT_TRUE(SavedPlayer().finishedDriveTutorial);
    EXPECT_EQ(Shown("GAME_ROOM_UI/Standings/RaceAgain/Label"), "CONTINUE");

    ASSERT_TRUE(testing::Tap("GAME_ROOM_UI/Standings/RaceAgain"));
    world.RunFrames(3);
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
