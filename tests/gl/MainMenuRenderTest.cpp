// The main menu drawn by the GL backend in the four window shapes the game supports, in
// English and Polish: the career, locked rivalry and chests tabs and the options panel. Each
// picture is checked for the menu's frame (art over most of the window, the highlighted tab,
// the options panel inside the window) and, with SPEEDWAY_SCREENSHOT_DIR set, kept there.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "content/scenes/MainMenuScene.h"
#include "content/scenes/Scenes.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Application.h"
#include "engine/testing/UiDriver.h"
#include "engine/ui/RectTransform.h"
#include "game/career/PlayerLevels.h"
#include "game/core/GameSettings.h"
#include "game/frontend/UI_MainMenuController.h"
#include "game/frontend/UI_MainMenuCover.h"
#include "game/services/Globals.h"
#include "game/services/UserPreferences.h"
#include "tests/gl/GlFixture.h"
#include "tests/support/MenuTutorialsDone.h"

using namespace engine;

namespace gltest {
namespace {

struct Language {
    const char* code;
    const char* region;
};

class MainMenuRenderTest : public GlTest, public ::testing::WithParamInterface<Language> {
protected:
    void SetUp() override {
        GlTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        GameSettings::ResetForTests();
        Globals::SetSeedRandomFromClock(false);
        Application::SetSystemLocale(GetParam().code, GetParam().region);
        content::RegisterScenes();
    }
    void TearDown() override {
        GlTest::TearDown();
        GameSettings::ResetForTests();
    }

    // Draws the current frame, keeps a copy when asked to, and checks the menu's frame.
    void Shoot(const std::string& name, const char* activeTab) {
        const Picture p = Render(2);
        ASSERT_EQ(p.width, window().drawableWidth());
        KeepFrame(name);
        SCOPED_TRACE(name);
        // The backdrop, the bars and the sub-menu: most of the window is far from black.
        EXPECT_GT(p.CountNot(Color{0, 0, 0, 1}, 0, 0, p.width, p.height, 40), p.width * p.height / 3);
        // The highlighted tab is orange, the others are not.
        for (const char* tab : {"Career", "Rivalry", "Chests"}) {
            const Rgb c = TabColour(p, tab);
            const bool orange = c.r > 170 && c.g > 80 && c.g < 190 && c.b < 90;
            EXPECT_EQ(orange, std::string(tab) == activeTab) << tab << " " << c;
        }
    }

    Rgb TabColour(const Picture& p, const char* tab) const {
        GameObject* go = GameObject::Find(std::string("MainMenuCanvas/BottomPanel/Tabs/") + tab);
        if (!go) return {};
        const Rect r = go->GetComponent<RectTransform>()->GetWorldRect();
        // Between the icon and the label, away from both.
        return p.At(static_cast<int>(r.xMin() + r.width * 0.12f), static_cast<int>(r.yMin() + r.height * 0.6f));
    }

    void Open() {
        UserPreferences::instance()->playerData.RODOAccepted = true;  // no privacy notice over the menu
        test_support::FinishMenuTutorials();  // no tutorial's cover either
        ASSERT_TRUE(world().runtime().LoadSceneImmediate("MainMenu"));
        // The cover's fades are not what these pictures show; they would only cost frames.
        FindObjectOfType<UI_MainMenuCover>()->animationTime = 0.0f;
        Settle();
    }
    void Settle() {
        auto* cover = FindObjectOfType<UI_MainMenuCover>();
        world().RunFrames(2);
        ASSERT_TRUE(world().RunUntil([&] { return !cover->IsCovering(); }, 2.0));
        world().RunSeconds(0.35);  // the stars counter's slide
    }
    void Press(const std::string& path) {
        ASSERT_TRUE(engine::testing::Tap(path)) << path;
        world().RunFrames(2);
    }
};

TEST_P(MainMenuRenderTest, CareerRivalryChestsAndOptionsInEveryWindowShape) {
    struct Size {
        int width, height;
    };
    for (const Size size : {Size{1280, 720}, Size{1920, 1080}, Size{720, 1280}, Size{1080, 2400}}) {
        window().SetSize(size.width, size.height);
        ASSERT_EQ(window().drawableWidth(), size.width) << "the X screen is smaller than the window";
        ASSERT_EQ(window().drawableHeight(), size.height);
        const std::string prefix = std::string("mainmenu_") + GetParam().code + "_" + std::to_string(size.width) +
                                   "x" + std::to_string(size.height) + "_";
        if (Globals* globals = Globals::instance()) globals->LastMenu = UIMenuType::Carrier;
        Open();
        Shoot(prefix + "career", "Career");
        Press("MainMenuCanvas/BottomPanel/Tabs/Rivalry");
        Settle();
        Shoot(prefix + "rivalry_locked", "Rivalry");
        Press("MainMenuCanvas/BottomPanel/Tabs/Chests");
        Settle();
        Shoot(prefix + "chests", "Chests");
        Press("MainMenuCanvas/TopPanel/Options");
        world().RunSeconds(0.5);
        const Picture options = Render(1);
        ASSERT_GT(options.width, 0);
        KeepFrame(prefix + "options");
        // The options panel sits in the middle of the window, lighter than the dimmed menu.
        const Rect panel = GameObject::Find("MainMenuCanvas/OptionsPanel/Panel")->GetComponent<RectTransform>()->GetWorldRect();
        EXPECT_GT(panel.xMin(), 0);
        EXPECT_LT(panel.xMax(), static_cast<float>(size.width));
        EXPECT_GT(panel.yMin(), 0);
        EXPECT_LT(panel.yMax(), static_cast<float>(size.height));
        const Rgb inside = options.At(static_cast<int>(panel.center().x), static_cast<int>(panel.yMin() + 20));
        const Rgb outside = options.At(4, size.height / 2);
        EXPECT_GT(inside.r + inside.g + inside.b, outside.r + outside.g + outside.b) << inside << " " << outside;
    }
}

// The level-up panel over the menu and a country's map, in a landscape and a portrait window:
// the panel's badge shows the new level and the rider tab's badge is filled by its progress.
TEST_P(MainMenuRenderTest, LevelUpPanelAndCountryMap) {
    UserPreferences* prefs = UserPreferences::instance();
    const PlayerLevels* levels = PlayerLevels::Asset();
    ASSERT_NE(levels, nullptr);
    struct Size {
        int width, height;
    };
    for (const Size size : {Size{1280, 720}, Size{720, 1280}}) {
        window().SetSize(size.width, size.height);
        prefs->playerData.experience.currentLevel = 1;
        prefs->playerData.experience.currentExp =
            levels->rewards[1].expToUnlock + levels->rewards[2].expToUnlock + levels->rewards[3].expToUnlock / 2;
        prefs->Save();
        Globals::instance()->LastMenu = UIMenuType::Carrier;
        Globals::instance()->LastVisitedWorld = 0;
        Open();
        const std::string prefix = std::string("mainmenu_") + GetParam().code + "_" + std::to_string(size.width) +
                                   "x" + std::to_string(size.height) + "_";
        world().RunSeconds(0.3);
        const Picture panel = Render(1);
        KeepFrame(prefix + "levelup");
        GameObject* badge = GameObject::Find("MainMenuCanvas/LevelUpPanel/Panel/Level");
        ASSERT_NE(badge, nullptr);
        const Rect r = badge->GetComponent<RectTransform>()->GetWorldRect();
        EXPECT_GT(panel.CountNot(Color{0, 0, 0, 1}, static_cast<int>(r.xMin()), static_cast<int>(r.yMin()),
                                 static_cast<int>(r.xMax()), static_cast<int>(r.yMax()), 40),
                  static_cast<int>(r.width * r.height / 3));
        Press("MainMenuCanvas/LevelUpPanel/Panel/Collect");
        world().RunFrames(2);

        Press("MainMenuCanvas/SubMenu/CareerMenu/Countries/Country5");
        Settle();
        Render(1);
        KeepFrame(prefix + "countrymap");
    }
}

INSTANTIATE_TEST_SUITE_P(Languages, MainMenuRenderTest,
                         ::testing::Values(Language{"en", "GB"}, Language{"pl", "PL"}),
                         [](const ::testing::TestParamInfo<Language>& info) { return std::string(info.param.code); });

}  // namespace
}  // namespace gltest
