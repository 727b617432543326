// Every modal panel and the house ad, fully shown, in each window shape and language: nothing
// outside the screen, no text cut or wrapped against its box, no two texts over each other.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/Object.h"
#include "game/core/LanguageController.h"
#include "game/rules/GameEndPermissions.h"
#include "game/services/AdsController.h"
#include "game/services/ErrorsPanelsFactory.h"
#include "game/services/RODO.h"
#include "game/services/UserPreferences.h"
#include "tests/content/templates/PanelTestSupport.h"
#include "tests/support/UiLayoutWalk.h"

namespace {

// Walks the layout of each panel at one window size and language per Shape. SetUp applies the
// Shape, then the single test hands Check a root name, a way to open the panel and the time at
// which to look at it. Check removes the panel before the next one opens, so the panels never
// share the screen. The ads come last because their placements must be filled first, and the
// banner is walked directly.
struct Shape {
    int width, height;
    engine::SystemLanguage language;
};
// GoogleTest finds this by argument-dependent lookup and uses it to print the parameter when a
// test fails, so it must stay in the same namespace as Shape.
void PrintTo(const Shape& s, std::ostream* os) {
    *os << s.width << "x" << s.height << " " << engine::SystemLanguageName(s.language);
}

class PanelsLayoutTest : public paneltest::PanelWorld, public ::testing::WithParamInterface<Shape> {
protected:
    void SetUp() override {
        PanelWorld::SetUp();
        // Has to follow the base set-up, which sets 1280 x 720 and would otherwise overwrite the
        // Shape's size.
        engine::Screen::SetResolution(GetParam().width, GetParam().height);
        Locale("en", "US");
        UserPreferences::instance();
        // The device locale stays en-US for the Polish shapes too; the language under test comes
        // from this call.
        LanguageController::instance()->ForceLanguage(GetParam().language);
    }

    // Opens a panel, runs it to the moment given, walks it and removes it.
    void Check(const std::string& root, const std::function<void()>& open, double seconds) {
        SCOPED_TRACE(root);
        open();
        world.RunSeconds(seconds);
        engine::GameObject* panel = engine::GameObject::Find(root);
        // Leaves Check alone, so the test goes on to the remaining panels after a missing one.
        ASSERT_NE(panel, nullptr);
        const std::vector<uiwalk::Problem> problems = uiwalk::Walk(*panel);
        EXPECT_TRUE(problems.empty()) << uiwalk::Describe(problems);
        // Removed at once, without a closing fade. A problem panel still on screen would make the
        // factory drop the next one, and the server panel would never be walked.
        engine::Object::DestroyImmediate(panel);
        world.RunFrames(1);
    }
};

TEST_P(PanelsLayoutTest, EveryPanelFitsTheWindow) {
    Check("RODO_Info", [] { RODO::OpenConsentPanel(); }, 1.6);
    Check("RODO_PrivacyMenu", [] { RODO::OpenPrivacyMenu(); }, 0.6);
    Check("RODO_CancelConsent_Sucessfully",
          [] { engine::Instantiate(*engine::Templates::Find(RODO::CancelConsentPanelPath)); }, 0.5);
    Check("UI_ProblemPanel_NoInternet", [] { ErrorsPanelsFactory::SpawnProblemPanel(ErrorType::NoInternet); }, 0.8);
    Check("UI_ProblemPanel_ServerProblem", [] { ErrorsPanelsFactory::SpawnProblemPanel(ErrorType::ServerProblem); },
          0.8);
    // Opens the panel directly, with no wins recorded. Its fade is over in under half a second, so
    // 0.6 s shows it in full.
    Check("UI_RateAppPanel", [] { GameEndPermissions::ShowRateAppPanel(); }, 0.6);

    AdsController* ads = AdsController::instance();
    ads->InitializeAds();
    world.RunSeconds(0.6);
    // Each of the three taglines in turn.
    for (double at : {0.6, 2.4, 4.2}) {
        SCOPED_TRACE(at);
        // Showing the video empties the placement, so it needs this time to refill before the next
        // round. The latest look, at 4.2 s, still falls before the clip's end at five seconds.
        world.RunSeconds(0.6);
        Check("HousePromoClip", [&] { ads->ShowRewardedAd(); }, at);
    }
    ads->ShowBannerPlacement();
    world.RunSeconds(0.6);
    ASSERT_TRUE(Exists("HouseBanner"));
    const auto problems = uiwalk::Walk(*engine::GameObject::Find("HouseBanner"));
    EXPECT_TRUE(problems.empty()) << uiwalk::Describe(problems);
}

// Two landscape and two portrait sizes in two languages make eight runs.
INSTANTIATE_TEST_SUITE_P(Shapes, PanelsLayoutTest,
                         ::testing::Values(Shape{1280, 720, engine::SystemLanguage::English},
                                           Shape{1920, 1080, engine::SystemLanguage::English},
                                           Shape{720, 1280, engine::SystemLanguage::English},
                                           Shape{1080, 2400, engine::SystemLanguage::English},
                                           Shape{1280, 720, engine::SystemLanguage::Polish},
                                           Shape{1920, 1080, engine::SystemLanguage::Polish},
                                           Shape{720, 1280, engine::SystemLanguage::Polish},
                                           Shape{1080, 2400, engine::SystemLanguage::Polish}));

}  // namespace
