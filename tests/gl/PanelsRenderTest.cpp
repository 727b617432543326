// The modal panels and the house ad drawn by the GL backend in the four window shapes the game
// supports, in English and Polish: each picture is a real one (not blank, the panel's frame on
// screen and inside it), and the frames can be kept to look at
// (SPEEDWAY_SCREENSHOT_DIR=<folder>: one PNG per panel, shape and language).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include "content/scenes/Scenes.h"
#include "content/templates/Panels.h"
#include "engine/core/Time.h"
#include "engine/input/Screen.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/gl/GlBackend.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/core/LanguageController.h"
#include "game/frontend/UI_MainMenuCover.h"
#include "game/rules/GameEndPermissions.h"
#include "game/services/AdsController.h"
#include "game/services/ErrorsPanelsFactory.h"
#include "game/services/RODO.h"
#include "game/services/UserPreferences.h"
#include "tests/gl/GlFixture.h"

using namespace engine;

namespace gltest {
namespace {

struct Shape {
    int width, height;
};
constexpr Shape kShapes[] = {{1280, 720}, {1920, 1080}, {720, 1280}, {1080, 2400}};

// Draws only while asked to: the seconds a panel animates towards the moment worth seeing run
// without drawing, which on a software rasteriser is most of the time.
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

class PanelsRenderTest : public ScreenGlTest {
protected:
    SwitchableBackend* drawer = nullptr;

    void SetUp() override {
        ScreenGlTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        auto switchable = std::make_unique<SwitchableBackend>(std::make_unique<gl::GlBackend>(window()));
        drawer = switchable.get();
        RenderSystem::Get().SetBackend(std::move(switchable));
        MakeCamera();
        Application::SetSystemLocale("en", "US");
        content::Panels::Register();
        content::Panels::EnsureErrorsPanelsFactory();
        UserPreferences::instance()->playerData.RODOAccepted = true;
        drawer->drawing = false;
        OpenMenu();
        drawer->drawing = true;
    }

    // What lies under a panel in the game: the main menu, settled.
    void OpenMenu() {
        content::RegisterScenes();
        ASSERT_TRUE(world().runtime().LoadSceneImmediate("MainMenu"));
        if (auto* cover = FindObjectOfType<UI_MainMenuCover>()) cover->animationTime = 0.0f;
        world().RunFrames(3);
    }

    // Shows the panel in every shape and language; `open` makes it and runs it to the moment
    // worth seeing, `close` removes it. `frame` is the path of the element that must lie
    // inside the screen.
    void RenderEverywhere(const std::string& name, const std::string& frame, const std::function<void()>& open,
                          const std::function<void()>& close) {
        for (Shape shape : kShapes) {
            for (SystemLanguage language : {SystemLanguage::English, SystemLanguage::Polish}) {
                const std::string shot = name + "_" + std::to_string(shape.width) + "x" +
                                         std::to_string(shape.height) + "_" + SystemLanguageName(language);
                SCOPED_TRACE(shot);
                window().SetSize(shape.width, shape.height);
                LanguageController::instance()->ForceLanguage(language);
                drawer->drawing = false;
                open();
                drawer->drawing = true;
                const Picture p = Render(2);
                ASSERT_EQ(p.width, window().drawableWidth());
                ASSERT_EQ(p.height, window().drawableHeight());
                EXPECT_GT(p.CountNot(Color::black(), 0, 0, p.width, p.height), p.width * p.height / 2)
                    << "most of the screen is drawn";

                GameObject* element = GameObject::Find(frame);
                ASSERT_NE(element, nullptr) << frame;
                const float sx = static_cast<float>(window().drawableWidth()) / static_cast<float>(Screen::width());
                const Rect r = element->GetComponent<RectTransform>()->GetWorldRect();
                EXPECT_GT(r.width * sx, static_cast<float>(std::min(p.width, p.height)) * 0.4f)
                    << "large enough to read";
                // Everything the panel draws lies on the screen.
                GameObject* root = element;
                while (root->transform().parent()) root = &root->transform().parent()->gameObject();
                for (Graphic* g : root->GetComponentsInChildren<Graphic>()) {
                    const Rect b = g->rectTransform().GetWorldRect();
                    SCOPED_TRACE(g->gameObject().name);
                    EXPECT_GE(b.x * sx, -1.0f);
                    EXPECT_GE(b.y * sx, -1.0f);
                    EXPECT_LE((b.x + b.width) * sx, static_cast<float>(p.width) + 1.0f);
                    EXPECT_LE((b.y + b.height) * sx, static_cast<float>(p.height) + 1.0f);
                }

                KeepFrame(shot);
                close();
                world().RunFrames(1);
            }
        }
    }

    static void Remove(const char* root) {
        if (GameObject* go = GameObject::Find(root)) Object::DestroyImmediate(go);
    }
};

TEST_F(PanelsRenderTest, ConsentPanel) {
    Application::SetSystemLocale("en", "PL");
    UserPreferences::instance()->playerData.RODOAccepted = false;
    RenderEverywhere(
        "consent", "RODO_Info/Window",
        [&] {
            RODO::TryOpenRODOPanel();
            world().RunSeconds(1.6);
        },
        [] { Remove("RODO_Info"); });
}

TEST_F(PanelsRenderTest, PrivacyMenu) {
    RenderEverywhere(
        "privacy", "RODO_PrivacyMenu/Window",
        [&] {
            RODO::OpenPrivacyMenu();
            world().RunSeconds(0.6);
        },
        [] { Remove("RODO_PrivacyMenu"); });
}

TEST_F(PanelsRenderTest, ProblemPanel) {
    RenderEverywhere(
        "problem", "UI_ProblemPanel_NoInternet/Window",
        [&] {
            ErrorsPanelsFactory::SpawnProblemPanel(ErrorType::NoInternet);
            world().RunSeconds(0.8);
        },
        [] { Remove("UI_ProblemPanel_NoInternet"); });
}

TEST_F(PanelsRenderTest, ServerProblemPanel) {
    RenderEverywhere(
        "server", "UI_ProblemPanel_ServerProblem/Window",
        [&] {
            ErrorsPanelsFactory::SpawnProblemPanel(ErrorType::ServerProblem);
            world().RunSeconds(0.8);
        },
        [] { Remove("UI_ProblemPanel_ServerProblem"); });
}

TEST_F(PanelsRenderTest, RatePanel) {
    RenderEverywhere(
        "rate", "UI_RateAppPanel/Window",
        [&] {
            GameEndPermissions::ShowRateAppPanel();
            world().RunSeconds(0.6);
        },
        [] { Remove("UI_RateAppPanel"); });
}

TEST_F(PanelsRenderTest, HouseVideo) {
    AdsController* ads = AdsController::instance();
    ads->InitializeAds();
    world().RunSeconds(0.6);
    RenderEverywhere(
        "video", "HousePromoClip/Track",
        [&] {
            world().RunSeconds(0.6);  // the placement refills between shots
            ads->ShowRewardedAd();
            world().RunSeconds(2.2);
        },
        [] { Remove("HousePromoClip"); });
}

}  // namespace
}  // namespace gltest
