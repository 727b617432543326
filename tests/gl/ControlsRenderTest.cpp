// The pad's focus and the controls page drawn by the GL backend: a main-menu button focused
// with the keys wears its gold frame, and the controls page lists every action, in landscape
// and portrait. With SPEEDWAY_SCREENSHOT_DIR set the pictures are kept.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "content/scenes/Scenes.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Application.h"
#include "engine/testing/UiDriver.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "game/core/GameSettings.h"
#include "game/frontend/UI_ControlsPage.h"
#include "game/frontend/UI_MainMenuCover.h"
#include "game/services/Globals.h"
#include "game/services/UserPreferences.h"
#include "tests/gl/GlFixture.h"
#include "tests/support/MenuTutorialsDone.h"

using namespace engine;

namespace gltest {
namespace {

class ControlsRenderTest : public GlTest {
protected:
    void SetUp() override {
        GlTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        GameSettings::ResetForTests();
        Globals::SetSeedRandomFromClock(false);
        Application::SetSystemLocale("en", "GB");
        content::RegisterScenes();
    }
    void TearDown() override {
        GlTest::TearDown();
        GameSettings::ResetForTests();
    }
    // Gold pixels (the frame's colour) in the band just outside a rectangle.
    static int GoldAround(const Picture& p, Rect r) {
        int n = 0;
        const int pad = 16;
        for (int y = static_cast<int>(r.yMin()) - pad; y < static_cast<int>(r.yMax()) + pad; ++y)
            for (int x = static_cast<int>(r.xMin()) - pad; x < static_cast<int>(r.xMax()) + pad; ++x) {
                if (x < 0 || y < 0 || x >= p.width || y >= p.height) continue;
                if (r.Contains({static_cast<float>(x), static_cast<float>(y)})) continue;
                const Rgb c = p.At(x, y);
                if (c.r > 180 && c.g > 130 && c.b < c.r - 60) ++n;  // gold, not the white or blue around
            }
        return n;
    }
};

TEST_F(ControlsRenderTest, AFocusedMenuButtonAndTheControlsPageInLandscapeAndPortrait) {
    UserPreferences::instance()->playerData.RODOAccepted = true;
    test_support::FinishMenuTutorials();
    struct Size {
        int width, height;
    };
    for (const Size size : {Size{1280, 720}, Size{720, 1280}}) {
        window().SetSize(size.width, size.height);
        ASSERT_EQ(window().drawableWidth(), size.width) << "the X screen is smaller than the window";
        const std::string prefix = "controls_" + std::to_string(size.width) + "x" + std::to_string(size.height) + "_";
        SCOPED_TRACE(prefix);
        ASSERT_TRUE(world().runtime().LoadSceneImmediate("MainMenu"));
        FindObjectOfType<UI_MainMenuCover>()->animationTime = 0.0f;
        world().RunFrames(2);
        world().RunSeconds(0.5);

        // The arrows bring the focus in from the top: the first button below the top edge.
        engine::testing::TapKey(KeyCode::DownArrow);
        world().RunFrames(3);
        Button* focused = world().runtime().GetSystem<EventSystem>().navigator().focused();
        ASSERT_NE(focused, nullptr);
        const Rect rect = RectTransform::Of(focused->gameObject()).GetWorldRect();
        const Picture menu = Render(2);
        KeepFrame(prefix + "menu_focus");
        EXPECT_GT(GoldAround(menu, rect), static_cast<int>(rect.width + rect.height)) << "no frame around the focused button";

        // Portrait: Right to the countries the row has off the screen; each scrolls in, framed.
        if (size.height > size.width) {
            Button* far = focused;
            for (int i = 0; i < 3; ++i) {
                engine::testing::TapKey(KeyCode::RightArrow);
                world().RunFrames(3);
                far = world().runtime().GetSystem<EventSystem>().navigator().focused();
                ASSERT_NE(far, nullptr);
            }
            ASSERT_NE(far, focused);
            const Rect farRect = RectTransform::Of(far->gameObject()).GetWorldRect();
            EXPECT_GE(farRect.xMin(), 0.0f);
            EXPECT_LE(farRect.xMax(), static_cast<float>(size.width) + 0.5f);
            const Picture scrolled = Render(2);
            KeepFrame(prefix + "menu_focus_scrolled");
            EXPECT_GT(GoldAround(scrolled, farRect), static_cast<int>(farRect.width + farRect.height))
                << "no frame around the scrolled-in button";
        }

        ASSERT_TRUE(engine::testing::Tap("MainMenuCanvas/TopPanel/Options"));
        world().RunSeconds(0.6);
        ASSERT_TRUE(engine::testing::Tap("MainMenuCanvas/OptionsPanel/Panel/Controls"));
        world().RunFrames(3);
        ASSERT_NE(FindObjectOfType<UI_ControlsPage>(), nullptr);
        const Picture page = Render(2);
        KeepFrame(prefix + "page");
        const Rect panel = RectTransform::Of(*GameObject::Find("MainMenuCanvas/OptionsPanel/ControlsPage/Panel")).GetWorldRect();
        // The panel is painted, not the dimmed menu showing through.
        EXPECT_GT(page.CountNot(Color{0, 0, 0, 1}, static_cast<int>(panel.xMin()), static_cast<int>(panel.yMin()),
                                static_cast<int>(panel.xMax()), static_cast<int>(panel.yMax()), 40),
                  static_cast<int>(panel.width * panel.height * 0.5f));
    }
}

}  // namespace
}  // namespace gltest
