// The three menu tutorials drawn by the GL backend in a landscape and a portrait window, in
// English and Polish, for a fresh career: the cover over the career menu with the first
// country lit, the cover over that country's map with its first level lit, and (level 1
// won, no engine upgrade yet) the cover over the menu leaving the character tab free. Each
// picture is drawn with and without its cover: outside the hole the cover darkens the menu,
// inside it the target shows as bright as before, and the hand and the hint are painted.
// With SPEEDWAY_SCREENSHOT_DIR set the pictures are kept.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "content/scenes/Scenes.h"
#include "content/templates/MenuTutorials.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Application.h"
#include "engine/testing/UiDriver.h"
#include "engine/ui/RectTransform.h"
#include "game/career/GameProgress.h"
#include "game/core/GameSettings.h"
#include "game/frontend/UI_MainMenuCover.h"
#include "game/services/Globals.h"
#include "game/services/UserPreferences.h"
#include "tests/gl/GlFixture.h"

using namespace engine;

namespace gltest {
namespace {

struct Language {
    const char* code;
    const char* region;
};

const std::string kSpotlight = "MainMenuCanvas/Tutorials/Spotlight";

// Mean brightness (0 ... 255) of the pixels in `r`, clipped to the picture.
double MeanLuma(const Picture& p, const Rect& r) {
    const int x0 = std::max(0, static_cast<int>(r.xMin())), x1 = std::min(p.width, static_cast<int>(r.xMax()));
    const int y0 = std::max(0, static_cast<int>(r.yMin())), y1 = std::min(p.height, static_cast<int>(r.yMax()));
    double sum = 0;
    int n = 0;
    for (int y = y0; y < y1; y += 2)
        for (int x = x0; x < x1; x += 2) {
            const Rgb c = p.At(x, y);
            sum += 0.3 * c.r + 0.59 * c.g + 0.11 * c.b;
            ++n;
        }
    return n ? sum / n : 0;
}

// Pixels in `r` near white (the glove), counted on every second row and column.
int BrightPixels(const Picture& p, const Rect& r) {
    const int x0 = std::max(0, static_cast<int>(r.xMin())), x1 = std::min(p.width, static_cast<int>(r.xMax()));
    const int y0 = std::max(0, static_cast<int>(r.yMin())), y1 = std::min(p.height, static_cast<int>(r.yMax()));
    int n = 0;
    for (int y = y0; y < y1; y += 2)
        for (int x = x0; x < x1; x += 2) {
            const Rgb c = p.At(x, y);
            if (c.r > 210 && c.g > 210 && c.b > 210) ++n;
        }
    return n;
}

Rect RectOf(const std::string& path) {
    GameObject* go = GameObject::Find(path);
    return go ? go->GetComponent<RectTransform>()->GetWorldRect() : Rect{};
}

class MenuTutorialsRenderTest : public GlTest, public ::testing::WithParamInterface<Language> {
protected:
    void SetUp() override {
        GlTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        GameSettings::ResetForTests();
        Globals::SetSeedRandomFromClock(false);
        Application::SetSystemLocale(GetParam().code, GetParam().region);
        content::RegisterScenes();
        UserPreferences::instance()->playerData.RODOAccepted = true;
    }
    void TearDown() override {
        GlTest::TearDown();
        GameSettings::ResetForTests();
    }
    void Settle() {
        auto* cover = FindObjectOfType<UI_MainMenuCover>();
        world().RunFrames(2);
        ASSERT_TRUE(world().RunUntil([&] { return !cover->IsCovering(); }, 2.0));
        world().RunSeconds(0.35);
    }
    void Open() {
        ASSERT_TRUE(world().runtime().LoadSceneImmediate("MainMenu"));
        FindObjectOfType<UI_MainMenuCover>()->animationTime = 0.0f;
        Settle();
    }

    // Draws the step with its cover and without, and checks what the cover does to the picture.
    void Check(const std::string& name) {
        SCOPED_TRACE(name);
        GameObject* spot = GameObject::Find(kSpotlight);
        ASSERT_NE(spot, nullptr) << "no tutorial shown";
        const auto hole = spot->GetComponent<content::TutorialSpotlight>()->Hole();
        ASSERT_TRUE(hole);
        const Picture covered = Render(1);
        KeepFrame(name);
        const Rect hand = RectOf(kSpotlight + "/Hand"), hint = RectOf(kSpotlight + "/Hint");
        spot->SetActive(false);
        const Picture bare = Render(1);
        spot->SetActive(true);
        world().RunFrames(1);
        ASSERT_EQ(GameObject::Find(kSpotlight), spot) << "the cover did not come back";

        // The strip along the screen's edge opposite the hint, clear of the hand: dimmed.
        const Rect edge = hole->y > covered.height / 2.0f ? Rect{0, 0, static_cast<float>(covered.width), 40}
                                                          : Rect{0, covered.height - 40.0f, static_cast<float>(covered.width), 40};
        EXPECT_LT(MeanLuma(covered, edge), 0.5 * MeanLuma(bare, edge) + 2) << "the menu is not dimmed";
        const Rect inside{hole->x + hole->width * 0.3f, hole->y + hole->height * 0.3f, hole->width * 0.4f,
                          hole->height * 0.4f};
        EXPECT_GT(MeanLuma(covered, inside), 0.8 * MeanLuma(bare, inside)) << "the target is not lit";
        EXPECT_GT(BrightPixels(covered, hand), BrightPixels(bare, hand) + static_cast<int>(hand.width * hand.height * 0.04f))
            << "no hand painted";
        EXPECT_GT(covered.CountNot(Color{0, 0, 0, 1}, static_cast<int>(hint.xMin()), static_cast<int>(hint.yMin()),
                                   static_cast<int>(hint.xMax()), static_cast<int>(hint.yMax()), 30),
                  static_cast<int>(hint.width * hint.height * 0.5f))
            << "no hint box";
        for (const Rect& r : {hand, hint}) {
            EXPECT_GE(r.xMin(), -1);
            EXPECT_GE(r.yMin(), -1);
            EXPECT_LE(r.xMax(), covered.width + 1.0f);
            EXPECT_LE(r.yMax(), covered.height + 1.0f);
        }
    }

    // The options opened through the cover: the panel is drawn with no hand or hint over it,
    // and the spotlight is back as it was once they close.
    void CheckOptionsOver(const std::string& name) {
        SCOPED_TRACE(name);
        const Rect hand = RectOf(kSpotlight + "/Hand");
        ASSERT_TRUE(engine::testing::Tap("MainMenuCanvas/TopPanel/Options"));
        world().RunSeconds(0.6);
        ASSERT_NE(GameObject::Find("MainMenuCanvas/OptionsPanel"), nullptr) << "the options did not open";
        const Picture open = Render(1);
        KeepFrame(name);
        const Rect panel = RectOf("MainMenuCanvas/OptionsPanel/Panel");
        EXPECT_GT(open.CountNot(Color{0, 0, 0, 1}, static_cast<int>(panel.xMin()), static_cast<int>(panel.yMin()),
                                static_cast<int>(panel.xMax()), static_cast<int>(panel.yMax()), 40),
                  static_cast<int>(panel.width * panel.height * 0.5f))
            << "the options panel is not painted";
        // Without the panel: the stood-aside cover leaves the menu as it is with no cover at all.
        GameObject* options = GameObject::Find("MainMenuCanvas/OptionsPanel");
        GameObject* spot = GameObject::Find(kSpotlight);
        options->SetActive(false);
        const Picture aside = Render(1);
        spot->SetActive(false);
        const Picture none = Render(1);
        spot->SetActive(true);
        options->SetActive(true);
        world().RunFrames(1);
        const Rect whole{0, 0, static_cast<float>(none.width), static_cast<float>(none.height)};
        EXPECT_NEAR(MeanLuma(aside, hand), MeanLuma(none, hand), 2.0) << "the hand shows while the options are open";
        EXPECT_NEAR(MeanLuma(aside, whole), MeanLuma(none, whole), 2.0) << "the menu is dimmed while the options are open";
        ASSERT_TRUE(engine::testing::Tap("MainMenuCanvas/OptionsPanel/Panel/Close"));
        world().RunSeconds(1.0);
        ASSERT_EQ(GameObject::Find("MainMenuCanvas/OptionsPanel"), nullptr);
        const Picture back = Render(1);
        EXPECT_GT(BrightPixels(back, hand), BrightPixels(none, hand) + static_cast<int>(hand.width * hand.height * 0.04f))
            << "the hand did not come back";
    }
};

TEST_P(MenuTutorialsRenderTest, EachTutorialLightsItsTargetInALandscapeAndAPortraitWindow) {
    struct Size {
        int width, height;
    };
    for (const Size size : {Size{1280, 720}, Size{720, 1280}}) {
        window().SetSize(size.width, size.height);
        ASSERT_EQ(window().drawableWidth(), size.width) << "the X screen is smaller than the window";
        const std::string suffix =
            std::string("_") + GetParam().code + "_" + std::to_string(size.width) + "x" + std::to_string(size.height);
        GameProgress::instance()->GetLevelProgress(1).IsCompleted = false;
        Globals::instance()->LastMenu = UIMenuType::Carrier;
        Globals::instance()->LastVisitedWorld = 0;
        Open();
        Check("tutorial_country" + suffix);
        CheckOptionsOver("tutorial_country_options" + suffix);

        ASSERT_TRUE(engine::testing::Tap(kSpotlight + "/Country"));
        Settle();
        Check("tutorial_level" + suffix);

        GameProgress::instance()->CompleteLvl(1, 2);
        Globals::instance()->LastMenu = UIMenuType::Carrier;
        Globals::instance()->LastVisitedWorld = 0;
        Open();
        Check("tutorial_player" + suffix);
    }
}

INSTANTIATE_TEST_SUITE_P(Languages, MenuTutorialsRenderTest,
                         ::testing::Values(Language{"en", "GB"}, Language{"pl", "PL"}),
                         [](const ::testing::TestParamInfo<Language>& info) { return std::string(info.param.code); });

}  // namespace
}  // namespace gltest
