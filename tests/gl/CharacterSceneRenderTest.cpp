// The character scene drawn by the GL backend in a landscape and a portrait window, in English
// and Polish: the statistics, the skills and equipment pages, the skins hub, a list, the
// not-enough-cards panel and the equipment tutorial. Each picture is checked for the rider on
// the turntable (the white helmet in the part of the window the pages leave free) and for the
// page inside the window; with SPEEDWAY_SCREENSHOT_DIR set the frames are kept there.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "content/scenes/CharacterScene.h"
#include "content/scenes/Scenes.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Application.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/gl/GlBackend.h"
#include "engine/testing/UiDriver.h"
#include "engine/ui/RectTransform.h"
#include "game/career/GameProgress.h"
#include "game/core/GameSettings.h"
#include "game/economy/PlayerCurrency.h"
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

const std::string kCanvas = "CharacterCanvas/";

// Draws only while asked to: the seconds of sliding between two pictures run without drawing,
// which on a software rasteriser is most of the time.
class SwitchableBackend : public RenderBackend {
public:
    explicit SwitchableBackend(std::unique_ptr<RenderBackend> inner) : inner_(std::move(inner)) {}
    void Draw() override {
        if (drawing) inner_->Draw();
    }
    bool drawing = true;

private:
    std::unique_ptr<RenderBackend> inner_;
};

class CharacterSceneRenderTest : public GlTest, public ::testing::WithParamInterface<Language> {
protected:
    void SetUp() override {
        GlTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        auto switchable = std::make_unique<SwitchableBackend>(std::make_unique<gl::GlBackend>(window()));
        drawer = switchable.get();
        RenderSystem::Get().SetBackend(std::move(switchable));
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

    Rect RectOf(const std::string& path) {
        GameObject* go = GameObject::Find(path);
        return go ? go->GetComponent<RectTransform>()->GetWorldRect() : Rect{};
    }

    // Runs on without drawing.
    void Advance(double seconds) {
        drawer->drawing = false;
        world().RunSeconds(seconds);
        drawer->drawing = true;
    }

    // Draws the frame, keeps it, and checks the page `page` lies inside the window and, when
    // the rider wears the white helmet in plain light, that it shows beside the page.
    void Shoot(const std::string& name, const std::string& page, bool whiteHelmet = true) {
        const Picture p = Render(2);
        ASSERT_EQ(p.width, window().drawableWidth());
        KeepFrame(prefix + name);
        SCOPED_TRACE(prefix + name);
        EXPECT_GT(p.CountNot(Color{0, 0, 0, 1}, 0, 0, p.width, p.height), p.width * p.height / 4) << "not blank";
        const Rect r = RectOf(page);
        EXPECT_GE(r.xMin(), -1.0f);
        EXPECT_LE(r.xMax(), static_cast<float>(p.width) + 1);
        EXPECT_GE(r.yMin(), -1.0f);
        EXPECT_LE(r.yMax(), static_cast<float>(p.height) + 1);
        if (!whiteHelmet) return;
        const Rect rider = RectOf(kCanvas + "RiderArea");
        int white = 0;
        for (int y = static_cast<int>(rider.yMin()); y < static_cast<int>(rider.yMax()); y += 2)
            for (int x = static_cast<int>(rider.xMin()); x < static_cast<int>(rider.xMax()); x += 2) {
                const Rgb c = p.At(x, y);
                if (c.r > 200 && c.g > 200 && c.b > 200) ++white;
            }
        EXPECT_GT(white, 40) << "the rider's helmet in the free part of the window";
    }
    void Press(const std::string& path, double seconds = 1.3) {
        ASSERT_TRUE(engine::testing::Tap(path)) << path;
        Advance(seconds);
    }
    void Back(double seconds = 1.3) {
        engine::testing::TapKey(KeyCode::Escape);
        Advance(seconds);
    }

    SwitchableBackend* drawer = nullptr;
    std::string prefix;
};

TEST_P(CharacterSceneRenderTest, EveryPageLandscapeAndPortrait) {
    struct Size {
        int width, height;
    };
    PlayerCurrency::AddCards(SkinRarity::Normal, 3);
    for (const Size size : {Size{1280, 720}, Size{720, 1280}}) {
        window().SetSize(size.width, size.height);
        ASSERT_EQ(window().drawableWidth(), size.width) << "the X screen is smaller than the window";
        prefix = std::string("character_") + GetParam().code + "_" + std::to_string(size.width) + "x" +
                 std::to_string(size.height) + "_";
        ASSERT_TRUE(world().runtime().LoadSceneImmediate("CharacterScene"));
        Advance(0.8);
        const std::string stage = kCanvas + "Stage/";
        Shoot("statistics", stage + "StatsPanel");
        Press(stage + "StatsPanel/Buttons/Skills");
        Shoot("skills", stage + "SkillsPage");
        Back();
        Press(stage + "StatsPanel/Buttons/Equipment");
        Shoot("equipment", stage + "EquipmentPage");
        Back();
        Press(stage + "StatsPanel/Buttons/Skins");
        Shoot("skins", stage + "SkinsHub");
        Press(stage + "SkinsHub/ElementsPanel/Helmets");
        Shoot("helmets", stage + "SkinsList");
        Back();
        Press(stage + "SkinsHub/SetsPanel/Sets");
        Press(stage + "SkinsList/Rows/Normal/Viewport/Buttons/Set_Checker", 0.4);
        Shoot("sets_preview", stage + "SkinsList", false);  // the rider in the dark checker set
        Press(kCanvas + "RiderArea/Buy", 1.2);
        Shoot("not_enough_cards", kCanvas + "NotEnoughCardsPanel/Panel", false);
        Back(0.6);
    }
}

TEST_P(CharacterSceneRenderTest, EquipmentTutorialLandscapeAndPortrait) {
    struct Size {
        int width, height;
    };
    GameProgress::instance()->CompleteLvl(1, 3);
    for (const Size size : {Size{1280, 720}, Size{720, 1280}}) {
        window().SetSize(size.width, size.height);
        prefix = std::string("character_") + GetParam().code + "_" + std::to_string(size.width) + "x" +
                 std::to_string(size.height) + "_";
        ASSERT_TRUE(world().runtime().LoadSceneImmediate("CharacterScene"));
        Advance(0.8);
        Shoot("tutorial", kCanvas + "Tutorial/Cover/Stage/EquipmentButton", false);
        Press(kCanvas + "Tutorial/Cover/Stage/EquipmentButton");
        Shoot("tutorial_engine", kCanvas + "Tutorial/Cover/Stage/EnginePanel/Slot", false);
    }
}

INSTANTIATE_TEST_SUITE_P(Languages, CharacterSceneRenderTest,
                         ::testing::Values(Language{"en", "GB"}, Language{"pl", "PL"}),
                         [](const ::testing::TestParamInfo<Language>& info) { return std::string(info.param.code); });

}  // namespace
}  // namespace gltest
