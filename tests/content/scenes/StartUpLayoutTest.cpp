// The loading screen and the nickname scene laid out in every window shape the game supports,
// in English and Polish: nothing visible off the screen, no text cut or wrapped against its
// box, no two texts over each other; the nickname's longest messages included.
#include <gtest/gtest.h>

#include <string>

#include "content/scenes/Scenes.h"
#include "engine/core/GameObject.h"
#include "engine/input/Screen.h"
#include "engine/platform/Application.h"
#include "engine/testing/World.h"
#include "engine/ui/InputField.h"
#include "game/core/SceneNames.h"
#include "game/frontend/PickAvatarAndNicknameSceneController.h"
#include "game/services/Globals.h"
#include "game/services/LoadingCanvasController.h"
#include "game/services/UserPreferences.h"
#include "tests/support/UiLayoutWalk.h"

namespace {

struct Shape {
    int width, height;
};
constexpr Shape kShapes[] = {{1280, 720}, {1920, 1080}, {720, 1280}, {1080, 2400}};

struct Language {
    const char* code;
    const char* region;
};

class StartUpLayoutTest : public ::testing::TestWithParam<Language> {
protected:
    void SetUp() override {
        engine::Application::SetSystemLocale(GetParam().code, GetParam().region);
        content::RegisterScenes();
        Globals::SetSeedRandomFromClock(false);
        UserPreferences::instance()->playerData.RODOAccepted = true;  // no consent panel over the scene
    }

    void Check(const char* root, const std::string& what) {
        engine::GameObject* go = engine::GameObject::Find(root);
        ASSERT_NE(go, nullptr) << root;
        const auto problems = uiwalk::Walk(*go);
        EXPECT_TRUE(problems.empty()) << what << "\n" << uiwalk::Describe(problems);
    }

    engine::testing::World world;
};

TEST_P(StartUpLayoutTest, LoadingScreenAndNicknameFitEveryWindowShape) {
    ASSERT_TRUE(world.runtime().LoadSceneImmediate(std::string(SceneNames::SelectAvatarAndNicknameScene)));
    world.RunFrames(2);
    auto* scene = engine::FindObjectOfType<PickAvatarAndNicknameSceneController>();
    ASSERT_NE(scene, nullptr);
    engine::InputField* field =
        engine::GameObject::Find("NicknameCanvas/NicknameInputField")->GetComponent<engine::InputField>();
    for (const Shape shape : kShapes) {
        const std::string where = std::to_string(shape.width) + "x" + std::to_string(shape.height);
        SCOPED_TRACE(where);
        engine::Screen::SetResolution(shape.width, shape.height);
        world.RunFrames(2);
        Check("NicknameCanvas", "nickname scene " + where);

        // The longest messages in the box, and a full-length nickname in the field.
        for (const char* nickname : {"ABCDEFGHIJKLMNOPQRSTUVWXYZ", "AB#$%^", "A#B$C%D", "WWWWWWWWWWWWWWWWWWWWWWWWW"}) {
            field->SetTextWithoutNotify(nickname);
            scene->OnInputEnd();
            world.RunSeconds(0.6);
            Check("NicknameCanvas", "nickname scene " + where + " after " + nickname);
        }
        scene->OnInputFieldPointerClick();
        world.RunSeconds(0.4);
    }

    // The loading screen, held on its loading step.
    LoadingCanvasController::ReloadCurrentSecene();
    ASSERT_TRUE(world.RunUntil(
        [] { return LoadingCanvasController::Instance()->state() == LoadingCanvasController::LoadingState::Loading; },
        2.0));
    LoadingCanvasController::Instance()->loadOperation->allowSceneActivation = false;
    for (const Shape shape : kShapes) {
        const std::string where = std::to_string(shape.width) + "x" + std::to_string(shape.height);
        engine::Screen::SetResolution(shape.width, shape.height);
        world.RunSeconds(1.6);  // "LOADING..." at its longest
        Check("LoadingCanvas", "loading screen " + where);
    }
}

INSTANTIATE_TEST_SUITE_P(Languages, StartUpLayoutTest,
                         ::testing::Values(Language{"en", "GB"}, Language{"pl", "PL"}),
                         [](const ::testing::TestParamInfo<Language>& info) { return std::string(info.param.code); });

}  // namespace
