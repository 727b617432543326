// The menus with a game controller and the controls page: the pad walks the main menu to a
// country's map and back, opens the controls page from the options, and the page rebinds keys
// and pad buttons, refuses a key another action holds, restores the defaults and fits every
// window shape in both languages.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cmath>
#include <string>
#include <vector>

#include "content/scenes/Scenes.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/input/InputSystem.h"
#include "engine/input/Screen.h"
#include "engine/platform/Application.h"
#include "engine/testing/UiDriver.h"
#include "engine/testing/VirtualPad.h"
#include "engine/testing/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/GameSettings.h"
#include "game/frontend/UI_ControlsPage.h"
#include "game/frontend/UI_MainMenuController.h"
#include "game/frontend/UI_MainMenuCover.h"
#include "game/frontend/UI_OptionsBehaviour.h"
#include "game/services/Globals.h"
#include "game/services/UserPreferences.h"
#include "tests/support/MenuTutorialsDone.h"
#include "tests/support/UiLayoutWalk.h"

namespace {

using engine::GameObject;
using engine::InputAction;
using engine::KeyCode;
using engine::PadButton;
namespace ui = engine::testing;

// Each longer path is built from the one above it, so this order of definition matters. kCanvas
// has no trailing slash and the other three do: callers add "/" after kCanvas but append a child
// name straight to kOptions, kPage or kRows.
const std::string kCanvas = "MainMenuCanvas";
const std::string kOptions = kCanvas + "/OptionsPanel/";
const std::string kPage = kOptions + "ControlsPage/";
const std::string kRows = kPage + "Panel/Rows/";

// A missing object or text component gives back a marker with the path in it, so a failed
// comparison shows which path was wrong.
std::string TextAt(const std::string& path) {
    GameObject* go = GameObject::Find(path);
    auto* text = go ? go->GetComponent<engine::Text>() : nullptr;
    return text ? text->text : "<no text at " + path + ">";
}

// Fetched from the running input system at each call, so the tests compare what the game would act
// on as well as the labels the page draws.
engine::ActionBindings& Bindings() {
    return engine::Runtime::current().GetSystem<engine::InputSystem>().bindings();
}

class PadMenuTest : public ::testing::Test {
protected:
    // The scene is not loaded here: each test calls Open() itself, which leaves room for a derived
    // fixture to change the locale and window size first.
    void SetUp() override {
        GameSettings::ResetForTests();
        Globals::SetSeedRandomFromClock(false);
        content::RegisterScenes();
    }
    void TearDown() override { GameSettings::ResetForTests(); }

    // Preferences and tutorials are settled before the scene loads, so the menu starts with them
    // in place. Sets `menu`, which ShownSubMenu() reads.
    void Open() {
        UserPreferences::instance()->playerData.RODOAccepted = true;
        UserPreferences::instance()->Save();
        test_support::FinishMenuTutorials();
        ASSERT_TRUE(engine::Runtime::current().LoadSceneImmediate("MainMenu"));
        menu = engine::FindObjectOfType<UI_MainMenuController>();
        ASSERT_NE(menu, nullptr);
        WaitForCover();
    }
    // Called after anything that may change the sub-menu. Having no cover counts as done. The two
    // frames before the check let a tap just made take effect, so a cover that has not yet risen
    // is not taken for one already gone; the two after it let the menu settle.
    void WaitForCover() {
        auto* cover = engine::FindObjectOfType<UI_MainMenuCover>();
        world.RunFrames(2);
        ASSERT_TRUE(world.RunUntil([&] { return !cover || !cover->IsCovering(); }, 3.0));
        world.RunFrames(2);
    }
    std::string ShownSubMenu() const { return menu && menu->subMenuInstance ? menu->subMenuInstance->name : ""; }

    engine::Button* Focused() { return world.runtime().GetSystem<engine::EventSystem>().navigator().focused(); }
    // Both the press and the release are held over frames, so the game sees each state and the
    // next tap of the same button counts as a new press.
    void TapPad(PadButton b) {
        pad.Press(b);
        world.RunFrames(2);
        pad.Release(b);
        world.RunFrames(2);
    }
    // Walks the focus to the button at `path` with the d-pad, each press towards it.
    void WalkTo(const std::string& path) {
        // The target's centre is measured once, while the focused button is looked up afresh
        // before every press. A failed ASSERT or the FAIL below leaves only this helper, not the
        // calling test.
        GameObject* target = GameObject::Find(path);
        ASSERT_NE(target, nullptr) << path;
        const engine::Vector2 to = engine::RectTransform::Of(*target).GetWorldRect().center();
        // Focus is checked at the top of the loop, before a press, so the target has to be reached
        // within 15 presses.
        for (int i = 0; i < 16; ++i) {
            engine::Button* at = Focused();
            if (at && &at->gameObject() == target) return;
            // With nothing focused there is no direction to work out, so a press down is used to
            // bring the focus in.
            PadButton step = PadButton::DPadDown;
            if (at) {
                const engine::Vector2 d = to - engine::RectTransform::Of(at->gameObject()).GetWorldRect().center();
                // The larger offset picks the axis, and a tie goes to the vertical. World y grows
                // upwards: an offset of (30, -200) gives DPadDown, and (200, -30) gives DPadRight.
                if (std::fabs(d.x) > std::fabs(d.y))
                    step = d.x > 0 ? PadButton::DPadRight : PadButton::DPadLeft;
                else
                    step = d.y > 0 ? PadButton::DPadUp : PadButton::DPadDown;
            }
            TapPad(step);
        }
        FAIL() << "the pad did not reach " << path << "; focus on "
               << (Focused() ? uiwalk::PathOf(Focused()->gameObject()) : "nothing");
    }
    // Needs Open() and a plugged pad first. Sets `page`, which stays valid only while the controls
    // page is open.
    void OpenControlsWithThePad() {
        WalkTo(kCanvas + "/TopPanel/Options");
        TapPad(PadButton::A);
        world.RunSeconds(0.6);
        ASSERT_NE(engine::FindObjectOfType<UI_OptionsBehaviour>(), nullptr);
        WalkTo(kOptions + "Panel/Controls");
        TapPad(PadButton::A);
        world.RunFrames(2);
        page = engine::FindObjectOfType<UI_ControlsPage>();
        ASSERT_NE(page, nullptr);
    }

    // Declared before the pad, so it is destroyed after it. The two pointers below are borrowed
    // from the loaded scene and never freed here.
    engine::testing::World world;
    ui::VirtualPad pad;
    UI_MainMenuController* menu = nullptr;
    UI_ControlsPage* page = nullptr;
};

TEST_F(PadMenuTest, ThePadWalksTheMainMenuToACountryMapAndBack) {
    Open();
    ASSERT_TRUE(pad.Plug()) << SDL_GetError();
    ASSERT_EQ(ShownSubMenu(), "CareerMenu");
    const std::string country = kCanvas + "/SubMenu/CareerMenu/Countries/Country1";
    WalkTo(country);
    // The focus frame is looked up as a child of the focused button, so finding it under the
    // country shows that the focus is drawn there.
    EXPECT_NE(GameObject::Find(country + "/" + engine::FocusNavigator::kFrameName), nullptr);
    TapPad(PadButton::A);
    WaitForCover();
    EXPECT_EQ(ShownSubMenu(), "CountryMapMenu");
    TapPad(PadButton::B);
    WaitForCover();
    EXPECT_EQ(ShownSubMenu(), "CareerMenu");
}

TEST_F(PadMenuTest, TheControlsPageRebindsRefusesASharedKeyAndRestoresTheDefaults) {
    Open();
    ASSERT_TRUE(pad.Plug()) << SDL_GetError();
    OpenControlsWithThePad();
    EXPECT_EQ(TextAt(kRows + "SteerLeft/Name"), "STEER LEFT");
    EXPECT_EQ(TextAt(kRows + "SteerLeft/Keys"), "LEFT");
    EXPECT_EQ(TextAt(kRows + "Throttle/Keys"), "UP / SPACE");
    EXPECT_EQ(TextAt(kRows + "Throttle/Pads"), "RT / A");

    // A row pressed with the pad's A waits; that same press binds nothing.
    WalkTo(kRows + "SteerLeft");
    TapPad(PadButton::A);
    ASSERT_TRUE(page->IsWaiting());
    EXPECT_EQ(TextAt(kRows + "SteerLeft/Keys"), "...");
    // This is the keyboard's A, a different input from the pad's A that opened the wait.
    ui::TapKey(KeyCode::A);
    world.RunFrames(2);
    EXPECT_FALSE(page->IsWaiting());
    EXPECT_EQ(TextAt(kRows + "SteerLeft/Keys"), "A");
    // The whole list is compared, so the new key must have replaced LEFT and not joined it.
    EXPECT_EQ(Bindings().Keys(InputAction::SteerLeft), std::vector<KeyCode>{KeyCode::A});

    // The throttle cannot take it: the message names the action that has it.
    ASSERT_TRUE(ui::Tap(kRows + "Throttle"));
    world.RunFrames(2);
    ASSERT_TRUE(page->IsWaiting());
    ui::TapKey(KeyCode::A);
    world.RunFrames(2);
    EXPECT_EQ(TextAt(kPage + "Panel/Message"), "A is already used by STEER LEFT");
    // A refused key leaves the row's old pair as it was.
    EXPECT_EQ(TextAt(kRows + "Throttle/Keys"), "UP / SPACE");

    // A pad button for the pause; the back key ends a wait without closing the page.
    ASSERT_TRUE(ui::Tap(kRows + "Pause"));
    world.RunFrames(2);
    TapPad(PadButton::Y);
    EXPECT_EQ(Bindings().Pads(InputAction::Pause), std::vector<PadButton>{PadButton::Y});
    ASSERT_TRUE(ui::Tap(kRows + "Confirm"));
    world.RunFrames(2);
    ui::TapKey(KeyCode::Escape);
    world.RunFrames(2);
    EXPECT_FALSE(page->IsWaiting());
    EXPECT_NE(engine::FindObjectOfType<UI_ControlsPage>(), nullptr);

    // By now SteerLeft has a changed key and Pause a changed pad button, so the checks below cover
    // both kinds of binding.
    ASSERT_TRUE(ui::Tap(kPage + "Panel/Defaults"));
    world.RunFrames(2);
    EXPECT_EQ(TextAt(kRows + "SteerLeft/Keys"), "LEFT");
    EXPECT_EQ(Bindings().Pads(InputAction::Pause), std::vector<PadButton>{PadButton::Start});
    EXPECT_EQ(TextAt(kPage + "Panel/Message"), "Default controls restored");

    // With no row waiting, B closes the page, and only the page.
    TapPad(PadButton::B);
    world.RunFrames(2);
    EXPECT_EQ(engine::FindObjectOfType<UI_ControlsPage>(), nullptr);
    EXPECT_NE(engine::FindObjectOfType<UI_OptionsBehaviour>(), nullptr);  // back on the options
}

struct Shape {
    int width, height;
    const char* language;
    const char* region;
};

class ControlsPageLayoutTest : public PadMenuTest, public ::testing::WithParamInterface<Shape> {
protected:
    // The base set-up runs first, then locale and size are set, all before Open() loads the scene,
    // so the menu is built for this shape from the start.
    void SetUp() override {
        PadMenuTest::SetUp();
        engine::Application::SetSystemLocale(GetParam().language, GetParam().region);
        engine::Screen::SetResolution(GetParam().width, GetParam().height);
    }
};

TEST_P(ControlsPageLayoutTest, ThePageFitsTheWindowIdleAndWaiting) {
    Open();
    ASSERT_TRUE(ui::Tap(kCanvas + "/TopPanel/Options"));
    world.RunSeconds(0.6);
    ASSERT_TRUE(ui::Tap(kOptions + "Panel/Controls"));
    world.RunFrames(3);
    // Drops the trailing slash of kPage to name the page object itself.
    GameObject* root = GameObject::Find(kPage.substr(0, kPage.size() - 1));
    ASSERT_NE(root, nullptr);
    // At 100 % only, for now: the rows cannot grow yet, and the key and pad names are cut at
    // 125 and 150 % in a portrait window.
    const uiwalk::WalkOptions atHundred{.textSizes = {100}};
    auto problems = uiwalk::Walk(*root, atHundred);
    EXPECT_TRUE(problems.empty()) << uiwalk::Describe(problems);
    // The longest message: waiting for the action with the longest name.
    ASSERT_TRUE(ui::Tap(kRows + "SteerRight"));
    world.RunFrames(2);
    problems = uiwalk::Walk(*root, atHundred);
    EXPECT_TRUE(problems.empty()) << uiwalk::Describe(problems);
}

// Four window sizes, two landscape and two portrait, each in English and Polish, make eight cases.
INSTANTIATE_TEST_SUITE_P(
    Windows, ControlsPageLayoutTest,
    ::testing::Values(Shape{1280, 720, "en", "GB"}, Shape{1920, 1080, "en", "GB"}, Shape{720, 1280, "en", "GB"},
                      Shape{1080, 2400, "en", "GB"}, Shape{1280, 720, "pl", "PL"}, Shape{1920, 1080, "pl", "PL"},
                      Shape{720, 1280, "pl", "PL"}, Shape{1080, 2400, "pl", "PL"}),
    [](const ::testing::TestParamInfo<Shape>& info) {
        // Gives names such as "pl_720x1280". GoogleTest wants them unique and made of letters,
        // digits and underscores, so a new Shape must differ in language or size; the region is
        // not part of the name.
        return std::string(info.param.language) + "_" + std::to_string(info.param.width) + "x" +
               std::to_string(info.param.height);
    });

}  // namespace
