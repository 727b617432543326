// The career menu and a country's map drawn by the GL backend in the four window shapes the
// game supports, in English and Polish, with a few stars won: the country panels on screen,
// the map's landscape filling the view, its level buttons on screen once centred, and the
// stadium preview inside the window. With SPEEDWAY_SCREENSHOT_DIR set the pictures are kept.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "content/scenes/Scenes.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Application.h"
#include "engine/testing/UiDriver.h"
#include "engine/ui/RectTransform.h"
#include "game/career/GameProgress.h"
#include "game/core/GameSettings.h"
#include "game/frontend/UI_MainMenuCover.h"
#include "game/frontend/UI_WorldMapLevel.h"
#include "game/race/RaceData.h"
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

// Each test runs once per Language, with the menu scenes registered and the locale set before any
// scene loads.
class CareerMapRenderTest : public GlTest, public ::testing::WithParamInterface<Language> {
protected:
    void SetUp() override {
        GlTest::SetUp();
        // A skip or fatal failure in the base SetUp returns only from that function, so it has to
        // be checked here before going on without a usable window.
        if (IsSkipped() || HasFatalFailure()) return;
        GameSettings::ResetForTests();
        Globals::SetSeedRandomFromClock(false);
        Application::SetSystemLocale(GetParam().code, GetParam().region);
        content::RegisterScenes();
    }
    // The settings are reset after the world is torn down, so the next language does not inherit
    // them.
    void TearDown() override {
        GlTest::TearDown();
        GameSettings::ResetForTests();
    }

    // Waits until a menu change is over. Needs a loaded scene with a cover in it. Two frames let
    // the cover begin before it is polled, as it could otherwise look finished already; the last
    // 0.35 s give the page behind it time to come to rest.
    void Settle() {
        auto* cover = FindObjectOfType<UI_MainMenuCover>();
        world().RunFrames(2);
        ASSERT_TRUE(world().RunUntil([&] { return !cover->IsCovering(); }, 2.0));
        world().RunSeconds(0.35);
    }
    // A path that is not found gives an empty rectangle, which the width check on the country
    // panel turns into a failure.
    static Rect RectOf(const std::string& path) {
        GameObject* go = GameObject::Find(path);
        return go ? go->GetComponent<RectTransform>()->GetWorldRect() : Rect{};
    }
};

TEST_P(CareerMapRenderTest, CareerMenuCountryMapAndPreviewInEveryWindowShape) {
    UserPreferences::instance()->playerData.RODOAccepted = true;
    GameProgress* progress = GameProgress::instance();
    progress->CompleteLvl(1, 3);
    progress->CompleteLvl(2, 2);
    // Level 5 is on Denmark's map, so this one star makes Denmark the furthest country with a
    // star.
    progress->CompleteLvl(5, 1);
    test_support::FinishMenuTutorials();
    struct Size {
        int width, height;
    };
    for (const Size size : {Size{1280, 720}, Size{1920, 1080}, Size{720, 1280}, Size{1080, 2400}}) {
        window().SetSize(size.width, size.height);
        ASSERT_EQ(window().drawableWidth(), size.width)
            << "the X screen is smaller than the window";
        const std::string prefix = std::string("career_") + GetParam().code + "_" +
                                   std::to_string(size.width) + "x" + std::to_string(size.height) +
                                   "_";
        SCOPED_TRACE(prefix);
        // The previous pass ended inside a country with a level's preview open. Setting the menu,
        // the world and the race data again makes every window shape start from the same career
        // menu.
        Globals::instance()->LastMenu = UIMenuType::Carrier;
        Globals::instance()->LastVisitedWorld = 0;
        RaceData::Shared() = RaceData{};
        ASSERT_TRUE(world().runtime().LoadSceneImmediate("MainMenu"));
        // With no animation time the cover clears well within the 2 s that Settle allows.
        FindObjectOfType<UI_MainMenuCover>()->animationTime = 0.0f;
        Settle();
        const Picture career = Render(2);
        KeepFrame(prefix + "menu");
        // The row opens towards Denmark, the furthest country with a star: its panel is on
        // screen and painted.
        const Rect card = RectOf("MainMenuCanvas/SubMenu/CareerMenu/Countries/Country2");
        ASSERT_GT(card.width, 0);
        // The row may run past the window's edge, so only the visible part is measured. In a 720
        // px window a panel from 600 to 900 is cut to 600..720, and 120 px is more than a third of
        // 300, so it passes.
        const int x0 = std::max(0, static_cast<int>(card.xMin())),
                  x1 = std::min(size.width, static_cast<int>(card.xMax()));
        EXPECT_GT(x1 - x0, card.width / 3) << "Denmark's panel is off the screen";
        // At least half of the visible part must differ from black by more than the tolerance of
        // 40, so an empty panel fails.
        EXPECT_GT(career.CountNot(Color{0, 0, 0, 1}, x0, static_cast<int>(card.yMin()), x1,
                                  static_cast<int>(card.yMax()), 40),
                  static_cast<int>((x1 - x0) * card.height / 2));

        // Denmark's map.
        ASSERT_TRUE(engine::testing::Tap("MainMenuCanvas/SubMenu/CareerMenu/Countries/Country2"));
        Settle();
        const Picture map = Render(2);
        KeepFrame(prefix + "map");
        // World rectangles are used directly as pixel positions in the picture. For a view of
        // 1280x720, 921600 pixels, at least 875520 would have to be painted.
        const Rect view = RectOf("MainMenuCanvas/SubMenu/CountryMapMenu/MapRoot");
        // The landscape fills the view: green and brown, nowhere the black of an empty screen.
        EXPECT_GT(map.CountNot(Color{0, 0, 0, 1}, static_cast<int>(view.xMin()),
                               static_cast<int>(view.yMin()), static_cast<int>(view.xMax()),
                               static_cast<int>(view.yMax()), 40),
                  static_cast<int>(view.width * view.height * 0.95f));
        const Rect level = RectOf("MainMenuCanvas/SubMenu/CountryMapMenu/MapRoot/Map2/Level5");
        // One pixel of slack on each side allows for rounding in the layout. Only the horizontal
        // position is checked.
        EXPECT_GE(level.xMin(), view.xMin() - 1);
        EXPECT_LE(level.xMax(), view.xMax() + 1);

        ASSERT_TRUE(
            engine::testing::Tap("MainMenuCanvas/SubMenu/CountryMapMenu/MapRoot/Map2/Level5"));
        // Gives the preview time to open before its rectangle is read.
        world().RunSeconds(0.6);
        // The picture itself is not examined: this draws the frame that KeepFrame stores, and the
        // checks below use the layout alone.
        Render(1);
        KeepFrame(prefix + "preview");
        const Rect window = RectOf("MainMenuCanvas/StadiumPreview/Window");
        EXPECT_GE(window.xMin(), 0);
        EXPECT_LE(window.xMax(), static_cast<float>(size.width));
        EXPECT_GE(window.yMin(), 0);
        EXPECT_LE(window.yMax(), static_cast<float>(size.height));
    }
}

INSTANTIATE_TEST_SUITE_P(Languages, CareerMapRenderTest,
                         ::testing::Values(Language{"en", "GB"}, Language{"pl", "PL"}),
                         [](const ::testing::TestParamInfo<Language>& info) {
                             // The code becomes the end of the test's name, which GoogleTest
                             // requires to be unique and made of letters, digits or underscores.
                             // Two regions of one language would need the region in the name too.
                             return std::string(info.param.code);
                         });

}  // namespace
}  // namespace gltest
