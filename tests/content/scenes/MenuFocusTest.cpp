// The main menu walked with the arrow keys through the real event system, in a portrait
// window where the career's row of countries runs past the screen's right edge.
#include <gtest/gtest.h>

#include <string>

#include "content/scenes/Scenes.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/input/Screen.h"
#include "engine/testing/UiDriver.h"
#include "engine/testing/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "game/core/GameSettings.h"
#include "game/frontend/UI_CareerMenu.h"
#include "game/frontend/UI_CountryPanelController.h"
#include "game/frontend/UI_MainMenuCover.h"
#include "game/services/Globals.h"
#include "game/services/UserPreferences.h"
#include "tests/support/MenuTutorialsDone.h"

namespace {

namespace ui = engine::testing;

// The fixture resets the settings, fixes the seed and sizes the window before the menu scene
// loads, then waits for the cover to lift, so a test's first key meets an open menu. Tests send
// keys with Key and read the outcome from the navigator that nav() takes from the world's event
// system.
class MenuFocusTest : public ::testing::Test {
protected:
    void SetUp() override {
        GameSettings::ResetForTests();
        Globals::SetSeedRandomFromClock(false);
        content::RegisterScenes();
        // Set before the scene loads, so the menu is laid out in portrait from its first frame.
        // The size is set through a static call that outlives the fixture, which is why TearDown
        // puts 1920x1080 back.
        engine::Screen::SetResolution(1080, 2400);
        UserPreferences::instance()->playerData.RODOAccepted = true;
        test_support::FinishMenuTutorials();
        ASSERT_TRUE(engine::Runtime::current().LoadSceneImmediate("MainMenu"));
        auto* cover = engine::FindObjectOfType<UI_MainMenuCover>();
        ASSERT_NE(cover, nullptr);
        world.RunFrames(2);
        ASSERT_TRUE(world.RunUntil([&] { return !cover->IsCovering(); }, 3.0));
        world.RunFrames(2);
    }
    void TearDown() override {
        engine::Screen::SetResolution(1920, 1080);
        GameSettings::ResetForTests();
    }

    engine::FocusNavigator& nav() { return world.runtime().GetSystem<engine::EventSystem>().navigator(); }
    void Key(engine::KeyCode k) {
        ui::TapKey(k);
        world.RunFrames(2);
    }
    // The country panel that has the focus, or nullptr.
    UI_CountryPanelController* FocusedCountry() {
        // The focus is on a button, which may sit below its panel, so the panel is looked up
        // through the parents. Both no focus and a focus outside the countries give nullptr.
        engine::Button* b = nav().focused();
        return b ? b->GetComponentInParent<UI_CountryPanelController>() : nullptr;
    }

    engine::testing::World world;
};

TEST_F(MenuFocusTest, InPortraitDownEntersTheCountriesAndRightReachesEachOneInView) {
    auto* career = engine::FindObjectOfType<UI_CareerMenu>();
    ASSERT_NE(career, nullptr);
    ASSERT_GE(career->Panels().size(), 3u);
    Key(engine::KeyCode::DownArrow);
    ASSERT_NE(FocusedCountry(), nullptr) << "the first Down went to "
                                         << (nav().focused() ? nav().focused()->gameObject().name : "nothing");

    const auto& last = career->Panels().back();
    const engine::Rect screen{0, 0, 1080, 2400};
    // The panel count caps the presses: a focus stuck halfway ends the loop and fails the check
    // after it instead of looping on. From the first of N panels, N - 1 presses are enough.
    for (size_t i = 0; i < career->Panels().size() && FocusedCountry() != last.get(); ++i) {
        Key(engine::KeyCode::RightArrow);
        ASSERT_NE(FocusedCountry(), nullptr);
        // Key has already run two frames, so the row has had time to scroll before the rectangle
        // is read.
        const engine::Rect r = engine::RectTransform::Of(FocusedCountry()->gameObject()).GetWorldRect();
        EXPECT_GE(r.xMin(), screen.xMin() - 0.5f) << FocusedCountry()->gameObject().name;
        EXPECT_LE(r.xMax(), screen.xMax() + 0.5f) << FocusedCountry()->gameObject().name;
    }
    EXPECT_EQ(FocusedCountry(), last.get()) << "the last country, first off the screen, is reached";
    EXPECT_TRUE(engine::FocusNavigator::CanFocus(*nav().focused(), world.runtime().GetSystem<engine::EventSystem>()));
}

}  // namespace
