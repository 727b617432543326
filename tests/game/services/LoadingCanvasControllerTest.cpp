// The loading screen on the fixed clock: its states and text steps in real time while the game
// is paused, the fade-out after the new scene, a reload fading again, one screen per run, and
// what happens without the template, for unknown scenes and for a second request.
#include "game/services/LoadingCanvasController.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioLowPassFilter.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/platform/Application.h"
#include "engine/testing/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/LanguageController.h"
#include "game/services/AudioController.h"

namespace {

using State = LoadingCanvasController::LoadingState;

constexpr const char* kFrom = "LoadingTest_From";
constexpr const char* kTo = "LoadingTest_To";
constexpr const char* kQuiet = "LoadingTest_Quiet";

// Each scene holds one object named after it, so a test can tell which one is loaded and
// whether it was built anew.
void RegisterTestScenes() {
    for (const char* name : {kFrom, kTo, kQuiet})
        engine::SceneManager::RegisterScene(name, [name](engine::Scene&) { engine::GameObject::Create(name); });
}

// The loading screen as its template lays it out, in small: canvas, fade, text and sound.
engine::Template TestScreen() {
    engine::Template t;
    t.name = "LoadingCanvas";
    t.build = [](engine::GameObject& root) {
        engine::RectTransform::Of(root);
        root.AddComponent<engine::Canvas>().sortingOrder = 1000;
        auto& fade = root.AddComponent<engine::CanvasGroup>();
        auto& text = engine::RectTransform::Create("LoadingText", &root.transform()).gameObject().AddComponent<engine::Text>();
        auto& sound = root.AddComponent<engine::AudioSource>();
        sound.clip = engine::AudioClip::Create("loading", 8000, 1, 8000);
        sound.playOnAwake = false;
        auto& controller = root.AddComponent<LoadingCanvasController>();
        controller.alphaFade = fade;
        controller.loadingText = text;
        controller.loadingAudio = sound;
        controller.loadingAudioDisabledScenes = {{kQuiet}};
    };
    return t;
}

class LoadingCanvasControllerTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Application::SetSystemLocale("en", "");
        RegisterTestScenes();
        engine::Templates::Register(LoadingCanvasController::kTemplatePath, TestScreen());
        LanguageController::instance();
        ASSERT_TRUE(world.runtime().LoadSceneImmediate(kFrom));
    }
    // The registry outlives the test; an empty template counts as none.
    void TearDown() override { engine::Templates::Register(LoadingCanvasController::kTemplatePath, {}); }

    static std::string Active() { return engine::SceneManager::GetActiveScene().name(); }
    static LoadingCanvasController& Screen() { return *LoadingCanvasController::Instance(); }
    static float Alpha() { return Screen().alphaFade->alpha; }
    static std::string Shown() { return Screen().loadingText->text; }

    engine::testing::World world;
};

TEST_F(LoadingCanvasControllerTest, StatesAndTextStepInRealTimeWhileTheGameIsPaused) {
    engine::Time::SetTimeScale(0.0f);  // a paused race
    LoadingCanvasController::LoadScene(kTo);
    ASSERT_NE(LoadingCanvasController::Instance(), nullptr);
    LoadingCanvasController& screen = Screen();
    EXPECT_EQ(screen.state(), State::FadingIn);
    EXPECT_TRUE(screen.canvas->enabled());
    EXPECT_TRUE(screen.alphaFade->blocksRaycasts);
    EXPECT_FLOAT_EQ(Alpha(), 0.0f);
    EXPECT_EQ(screen.sceneName, kTo);
    EXPECT_EQ(Shown(), "LOADING");
    const std::array<std::string, 4> steps{"LOADING", "LOADING.", "LOADING..", "LOADING..."};
    EXPECT_EQ(screen.loadingTexts, steps);

    world.RunSeconds(0.3);
    EXPECT_EQ(screen.state(), State::FadingIn);
    EXPECT_NEAR(Alpha(), 0.5f, 0.05f);
    EXPECT_EQ(Active(), kFrom);

    ASSERT_TRUE(world.RunUntil([&] { return screen.state() == State::Loading; }, 1.0));
    EXPECT_NEAR(engine::Time::unscaledTime(), 0.6, 0.05);
    EXPECT_FLOAT_EQ(Alpha(), 1.0f);
    ASSERT_TRUE(screen.loadOperation);
    // Held on the loading screen, the text gains a dot every half second and starts over
    // (looked at halfway through each step).
    screen.loadOperation->allowSceneActivation = false;
    world.RunSeconds(0.25);
    for (int step = 0; step < 5; ++step) {
        SCOPED_TRACE(step);
        EXPECT_EQ(Shown(), steps[static_cast<size_t>(step % 4)]);
        EXPECT_TRUE(screen.isLoading);
        world.RunSeconds(0.5);
    }
    EXPECT_EQ(Active(), kFrom);

    screen.loadOperation->allowSceneActivation = true;
    ASSERT_TRUE(world.RunUntil([] { return Active() == kTo; }, 1.0));
    EXPECT_EQ(screen.state(), State::Waiting);
    EXPECT_FALSE(screen.isLoading);
    EXPECT_FALSE(screen.alphaFade->blocksRaycasts) << "the new scene takes input under the fade";
    world.RunSeconds(0.2);
    EXPECT_EQ(screen.state(), State::Waiting);
    EXPECT_FLOAT_EQ(Alpha(), 1.0f);
    world.RunSeconds(0.35);
    EXPECT_EQ(screen.state(), State::FadingOut);
    EXPECT_LT(Alpha(), 1.0f);
    ASSERT_TRUE(world.RunUntil([&] { return screen.state() == State::Hidden; }, 1.0));
    EXPECT_FLOAT_EQ(Alpha(), 0.0f);
    EXPECT_FALSE(screen.canvas->enabled());
    EXPECT_FLOAT_EQ(engine::Time::time(), 0.0f) << "no game time passed";
}

TEST_F(LoadingCanvasControllerTest, AReloadFadesAgainBehindTheSameScreen) {
    LoadingCanvasController::LoadScene(kTo);
    ASSERT_TRUE(world.RunUntil([] { return Screen().state() == State::Hidden && Active() == kTo; }, 3.0));
    LoadingCanvasController* first = LoadingCanvasController::Instance();
    engine::Ref<engine::GameObject> before = engine::GameObject::Find(kTo);
    ASSERT_TRUE(before);

    LoadingCanvasController::ReloadCurrentSecene();
    EXPECT_EQ(Screen().state(), State::FadingIn);
    EXPECT_TRUE(Screen().canvas->enabled());
    EXPECT_EQ(Screen().sceneName, kTo);
    world.RunSeconds(0.3);
    EXPECT_GT(Alpha(), 0.3f);
    EXPECT_LT(Alpha(), 0.7f);
    ASSERT_TRUE(world.RunUntil([] { return Screen().state() == State::Hidden; }, 3.0));
    EXPECT_FALSE(before) << "the scene was built anew";
    EXPECT_NE(engine::GameObject::Find(kTo), nullptr);
    EXPECT_EQ(LoadingCanvasController::Instance(), first);
    EXPECT_EQ(engine::FindObjectsOfType<LoadingCanvasController>(true).size(), 1u);
}

TEST_F(LoadingCanvasControllerTest, TheStartSceneKeepsTheScreenUpForTheChangeItMakes) {
    if (!engine::SceneManager::HasScene("LoadingScene"))
        engine::SceneManager::RegisterScene("LoadingScene", [](engine::Scene&) {});
    LoadingCanvasController::LoadScene("LoadingScene");
    ASSERT_TRUE(world.RunUntil([] { return Active() == "LoadingScene"; }, 3.0));
    world.RunSeconds(2.0);
    EXPECT_TRUE(Screen().canvas->enabled());
    EXPECT_FLOAT_EQ(Alpha(), 1.0f);
    EXPECT_FALSE(Screen().IsChangingScene());
    // The start scene's own change goes ahead at once, without a fade in.
    LoadingCanvasController::LoadScene(kTo);
    EXPECT_EQ(Screen().state(), State::Loading);
    ASSERT_TRUE(world.RunUntil([] { return Active() == kTo && Screen().state() == State::Hidden; }, 3.0));
}

TEST_F(LoadingCanvasControllerTest, ASecondLoadingScreenDestroysItself) {
    LoadingCanvasController::LoadScene(kTo);
    LoadingCanvasController* first = LoadingCanvasController::Instance();
    engine::Instantiate(TestScreen());  // one placed in a scene
    world.RunFrames(1);
    EXPECT_EQ(LoadingCanvasController::Instance(), first);
    EXPECT_EQ(engine::FindObjectsOfType<LoadingCanvasController>(true).size(), 1u);
    ASSERT_TRUE(world.RunUntil([] { return Active() == kTo; }, 3.0));
}

TEST_F(LoadingCanvasControllerTest, RequestsItCannotServeChangeNothing) {
    // An unknown scene is logged, and the screen does not come up for it.
    LoadingCanvasController::LoadScene("NoSuchScene");
    EXPECT_EQ(LoadingCanvasController::Instance(), nullptr);
    EXPECT_TRUE(world.log().ContainsSubstring("Scene 'NoSuchScene' couldn't be loaded"));
    world.RunFrames(5);
    EXPECT_EQ(Active(), kFrom);

    // A second change while one is under way is dropped: the first one is loaded.
    LoadingCanvasController::LoadScene(kTo);
    world.RunSeconds(0.2);
    LoadingCanvasController::LoadScene(kQuiet);
    EXPECT_EQ(Screen().sceneName, kTo);
    ASSERT_TRUE(world.RunUntil([] { return Screen().state() == State::Hidden; }, 3.0));
    EXPECT_EQ(Active(), kTo);

    // A scene path is loaded by its name.
    LoadingCanvasController::LoadScene(std::string("Scenes/") + kQuiet);
    ASSERT_TRUE(world.RunUntil([] { return Active() == kQuiet; }, 3.0));
}

TEST_F(LoadingCanvasControllerTest, WithoutTheTemplateScenesChangeDirectly) {
    engine::Templates::Register(LoadingCanvasController::kTemplatePath, {});
    LoadingCanvasController::LoadScene(kTo);
    EXPECT_EQ(LoadingCanvasController::Instance(), nullptr);
    world.RunFrames(1);
    EXPECT_EQ(Active(), kTo);
}

TEST_F(LoadingCanvasControllerTest, SoundUnlessTheSceneIsListedAndTheMenuMusicMuffledWhileShown) {
    auto& audioObject = engine::GameObject::Create("Audio");
    audioObject.SetActive(false);
    auto& audio = audioObject.AddComponent<AudioController>();
    audio.menuFilter = &audioObject.AddComponent<engine::AudioLowPassFilter>();
    audioObject.SetActive(true);
    engine::DontDestroyOnLoad(audioObject);
    audio.SetMenuFilterEnabled(false);

    LoadingCanvasController::LoadScene(kTo);
    EXPECT_TRUE(Screen().loadingAudio->isPlaying());
    EXPECT_TRUE(audio.menuFilter->enabled());
    ASSERT_TRUE(world.RunUntil([] { return Active() == kTo; }, 3.0));
    EXPECT_FALSE(audio.menuFilter->enabled()) << "off once the new scene is active";
    ASSERT_TRUE(world.RunUntil([] { return Screen().state() == State::Hidden; }, 3.0));
    Screen().loadingAudio->Stop();

    // Listed by its name: silent, compared exactly, so its path still plays the sound.
    LoadingCanvasController::LoadScene(kQuiet);
    EXPECT_FALSE(Screen().loadingAudio->isPlaying());
    ASSERT_TRUE(world.RunUntil([] { return Screen().state() == State::Hidden; }, 3.0));
    LoadingCanvasController::LoadScene(std::string("Scenes/") + kQuiet);
    EXPECT_TRUE(Screen().loadingAudio->isPlaying());
}

}  // namespace
