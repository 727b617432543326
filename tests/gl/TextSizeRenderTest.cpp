// The largest text size drawn by the GL backend, in a landscape and a portrait window: the
// options' TEXT SIZE tile tapped up to 150 % re-draws the open panel with larger letters at
// once (the drawn title holds more ink than at 100 %), the main menu behind it follows, and a
// race loaded after the choice shows its HUD at that size. With SPEEDWAY_SCREENSHOT_DIR set
// the frames are kept there to look at.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "content/scenes/PracticeRace.h"
#include "content/scenes/Scenes.h"
#include "engine/core/GameObject.h"
#include "engine/input/Screen.h"
#include "engine/platform/Application.h"
#include "engine/testing/UiDriver.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextScale.h"
#include "game/core/AccessibilitySettings.h"
#include "game/core/GameSettings.h"
#include "game/frontend/UI_MainMenuCover.h"
#include "game/frontend/UI_OptionsBehaviour.h"
#include "game/modes/TestingModeGameController.h"
#include "game/race/RaceData.h"
#include "game/services/Globals.h"
#include "game/services/UserPreferences.h"
#include "tests/gl/GlFixture.h"
#include "tests/support/MenuTutorialsDone.h"
#include "tests/support/UiLayoutWalk.h"

using namespace engine;

namespace gltest {
namespace {

struct Shape {
    int width, height;
};

class TextSizeRenderTest : public GlTest {
protected:
    void SetUp() override {
        GlTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        GameSettings::ResetForTests();
        Globals::SetSeedRandomFromClock(false);
        Application::SetSystemLocale("en", "GB");
        content::RegisterScenes();
        UserPreferences::instance()->playerData.RODOAccepted = true;  // no privacy notice over the menu
        test_support::FinishMenuTutorials();
    }
    void TearDown() override {
        GlTest::TearDown();
        GameSettings::ResetForTests();
    }

    Picture Shoot(const std::string& name) {
        const Picture p = Render(2);
        EXPECT_EQ(p.width, window().drawableWidth());
        KeepFrame(name);
        return p;
    }
    // Light pixels (the letters) inside an element's rectangle.
    static int LightIn(const Picture& p, const std::string& path) {
        GameObject* go = GameObject::Find(path);
        EXPECT_NE(go, nullptr) << path;
        if (!go) return 0;
        const Rect r = go->GetComponent<RectTransform>()->GetWorldRect();
        int light = 0;
        for (int y = static_cast<int>(r.yMin()); y < static_cast<int>(r.yMax()); ++y)
            for (int x = static_cast<int>(r.xMin()); x < static_cast<int>(r.xMax()); ++x) {
                const Rgb c = p.At(x, y);
                if (c.r > 200 && c.g > 150) ++light;
            }
        return light;
    }
    void Press(const std::string& path) {
        ASSERT_TRUE(engine::testing::Tap(path)) << path;
        world().RunFrames(2);
    }
};

TEST_F(TextSizeRenderTest, TheMenuAndOptionsRedrawLargerAtOnceAndARaceLoadsAtTheChosenSize) {
    const std::string title = "MainMenuCanvas/OptionsPanel/Panel/Title";
    for (const Shape shape : {Shape{1280, 720}, Shape{720, 1280}}) {
        const std::string suffix = std::to_string(shape.width) + "x" + std::to_string(shape.height);
        SCOPED_TRACE(suffix);
        window().SetSize(shape.width, shape.height);
        ASSERT_EQ(window().drawableWidth(), shape.width) << "the X screen is smaller than the window";
        AccessibilitySettings::SetTextSize(100);
        ASSERT_TRUE(world().runtime().LoadSceneImmediate("MainMenu"));
        auto* cover = FindObjectOfType<UI_MainMenuCover>();
        cover->animationTime = 0.0f;
        world().RunFrames(2);
        ASSERT_TRUE(world().RunUntil([&] { return !cover->IsCovering(); }, 2.0));
        world().RunSeconds(0.35);

        Press("MainMenuCanvas/TopPanel/Options");
        world().RunSeconds(0.5);
        const int inkAt100 = LightIn(Shoot("textsize_options_100_" + suffix), title);
        Press("MainMenuCanvas/OptionsPanel/Panel/Buttons/TextSize");
        Press("MainMenuCanvas/OptionsPanel/Panel/Buttons/TextSize");
        ASSERT_FLOAT_EQ(TextScale::Get(), 1.5f);
        const int inkAt150 = LightIn(Shoot("textsize_options_150_" + suffix), title);
        EXPECT_GT(inkAt150, inkAt100 * 5 / 4) << "the title is drawn larger at once: " << inkAt100 << " -> " << inkAt150;

        FindObjectOfType<UI_OptionsBehaviour>()->CloseOptionsPanel();
        world().RunSeconds(0.6);
        Shoot("textsize_mainmenu_150_" + suffix);

        // A practice race loaded now takes the stored size up; its HUD is drawn a few seconds
        // after "GO" and lies clean on the screen at that size.
        content::InstallPracticeScenes();
        content::EnablePracticeRaces();
        content::SetPracticeAutopilot(true);
        RaceData::Shared() = RaceData{};
        ASSERT_TRUE(world().runtime().LoadSceneImmediate("Stadium_001"));
        EXPECT_FLOAT_EQ(TextScale::Get(), 1.5f);
        world().RunFrames(2);
        auto* mode = FindObjectOfType<TestingModeGameController>();
        ASSERT_NE(mode, nullptr);
        mode->StartRace();
        world().RunSeconds(4.5);
        Shoot("textsize_race_hud_150_" + suffix);
        const auto problems = uiwalk::Walk(*GameObject::Find("GAME_ROOM_UI"), {.textSizes = {150}});
        EXPECT_TRUE(problems.empty()) << uiwalk::Describe(problems);
        content::SetPracticeAutopilot(false);
    }
}

}  // namespace
}  // namespace gltest
