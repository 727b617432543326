// The loading screen and the nickname scene drawn by the GL backend in the four window shapes
// the game supports, in English and Polish. Each picture is checked for what a player looks
// at (the art over the window, the loading text, the light field, the orange button, the red
// message box once a rule is broken) and, with SPEEDWAY_SCREENSHOT_DIR set, kept there.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "content/scenes/Scenes.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Application.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "game/core/GameSettings.h"
#include "game/core/SceneNames.h"
#include "game/frontend/PickAvatarAndNicknameSceneController.h"
#include "game/services/Globals.h"
#include "game/services/LoadingCanvasController.h"
#include "game/services/UserPreferences.h"
#include "tests/gl/GlFixture.h"

using namespace engine;

namespace gltest {
namespace {

struct Language {
    const char* code;
    const char* region;
};

class StartUpScreensRenderTest : public GlTest, public ::testing::WithParamInterface<Language> {
protected:
    void SetUp() override {
        GlTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        GameSettings::ResetForTests();
        Globals::SetSeedRandomFromClock(false);
        Application::SetSystemLocale(GetParam().code, GetParam().region);
        content::RegisterScenes();
        UserPreferences::instance()->playerData.RODOAccepted = true;  // no consent panel in these
    }
    void TearDown() override {
        GlTest::TearDown();
        GameSettings::ResetForTests();
    }

    Picture Shoot(const std::string& name) {
        const Picture p = Render(2);
        KeepFrame(name);
        return p;
    }

    // Real time passes in a few long frames: every frame is drawn, and big windows draw slowly
    // on a software renderer.
    void Advance(double seconds) {
        for (double left = seconds; left > 1e-6; left -= 0.25) world().runtime().Frame(std::min(left, 0.25));
    }
    template <class Pred>
    bool AdvanceUntil(Pred pred, double limit) {
        for (double t = 0; t < limit; t += 0.25) {
            if (pred()) return true;
            world().runtime().Frame(0.25);
        }
        return pred();
    }

    static Rect WorldRect(const char* path) {
        GameObject* go = GameObject::Find(path);
        return go ? go->GetComponent<RectTransform>()->GetWorldRect() : Rect{};
    }
    // Pixels of the element's rectangle that `pick` accepts, as a share of the rectangle.
    template <class Pick>
    static float Share(const Picture& p, const Rect& r, Pick pick) {
        int hits = 0, all = 0;
        for (int y = std::max(0, int(r.yMin())); y < std::min(p.height, int(r.yMax())); y += 2)
            for (int x = std::max(0, int(r.xMin())); x < std::min(p.width, int(r.xMax())); x += 2, ++all)
                if (pick(p.At(x, y))) ++hits;
        return all ? float(hits) / float(all) : 0.0f;
    }
};

bool Light(const Rgb& c) { return c.r > 200 && c.g > 200 && c.b > 200; }
bool Orange(const Rgb& c) { return c.r > 200 && c.g > 100 && c.g < 200 && c.b < 90; }
bool Red(const Rgb& c) { return c.r > 90 && c.r > c.g * 2 && c.r > c.b * 2; }
bool Warm(const Rgb& c) { return c.r > 200 && c.g > 170 && c.b > 110; }  // the loading text's ink

TEST_P(StartUpScreensRenderTest, LoadingScreenAndNicknameInEveryWindowShape) {
    struct Size {
        int width, height;
    };
    for (const Size size : {Size{1280, 720}, Size{1920, 1080}, Size{720, 1280}, Size{1080, 2400}}) {
        window().SetSize(size.width, size.height);
        ASSERT_EQ(window().drawableWidth(), size.width) << "the X screen is smaller than the window";
        ASSERT_EQ(window().drawableHeight(), size.height);
        const std::string prefix = std::string("startup_") + GetParam().code + "_" + std::to_string(size.width) + "x" +
                                   std::to_string(size.height) + "_";
        SCOPED_TRACE(prefix);

        // The nickname scene, then with a broken rule's message up.
        ASSERT_TRUE(world().runtime().LoadSceneImmediate(std::string(SceneNames::SelectAvatarAndNicknameScene)));
        world().RunFrames(3);
        const Picture nickname = Shoot(prefix + "nickname");
        EXPECT_GT(nickname.CountNot(Color{0, 0, 0, 1}, 0, 0, nickname.width, nickname.height, 30),
                  nickname.width * nickname.height * 9 / 10);
        EXPECT_GT(Share(nickname, WorldRect("NicknameCanvas/NicknameInputField"), Light), 0.5f);
        EXPECT_GT(Share(nickname, WorldRect("NicknameCanvas/Ready"), Orange), 0.4f);
        const Rect box = WorldRect("NicknameCanvas/MessageBox");
        EXPECT_LT(Share(nickname, box, Red), 0.05f) << "no message yet";

        auto* scene = FindObjectOfType<PickAvatarAndNicknameSceneController>();
        GameObject::Find("NicknameCanvas/NicknameInputField")->GetComponent<InputField>()->SetTextWithoutNotify("ab#d");
        scene->OnInputEnd();
        Advance(0.75);
        const Picture message = Shoot(prefix + "nickname_message");
        EXPECT_GT(Share(message, box, Red), 0.3f);

        // The loading screen over it, held while the next scene loads.
        LoadingCanvasController::ReloadCurrentSecene();
        ASSERT_TRUE(AdvanceUntil(
            [] { return LoadingCanvasController::Instance()->state() == LoadingCanvasController::LoadingState::Loading; },
            2.0));
        LoadingCanvasController::Instance()->loadOperation->allowSceneActivation = false;
        Advance(1.5);
        const Picture loading = Shoot(prefix + "loading");
        EXPECT_GT(loading.CountNot(Color{0, 0, 0, 1}, 0, 0, loading.width, loading.height, 30),
                  loading.width * loading.height * 9 / 10);
        EXPECT_GT(Share(loading, WorldRect("LoadingCanvas/LoadingText"), Warm), 0.05f);
        EXPECT_LT(Share(loading, WorldRect("NicknameCanvas/Ready"), Orange), 0.05f) << "the scene below is covered";
        LoadingCanvasController::Instance()->loadOperation->allowSceneActivation = true;
        ASSERT_TRUE(AdvanceUntil(
            [] { return LoadingCanvasController::Instance()->state() == LoadingCanvasController::LoadingState::Hidden; },
            3.0));
    }
}

INSTANTIATE_TEST_SUITE_P(Languages, StartUpScreensRenderTest,
                         ::testing::Values(Language{"en", "GB"}, Language{"pl", "PL"}),
                         [](const ::testing::TestParamInfo<Language>& info) { return std::string(info.param.code); });

}  // namespace
}  // namespace gltest
