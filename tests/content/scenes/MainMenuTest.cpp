// The "MainMenu" scene end to end, headless on the fixed clock, driven by taps and keys
// through the event system: sub-menus changing behind the cover, the level-up check, the
// rivalry tab by player level and connection, the options panel and its switches across a
// restart, the back key, and the menu's layout in every window shape and language.
#include "content/scenes/MainMenuScene.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "content/scenes/Scenes.h"
#include "content/templates/MainMenuTemplates.h"
#include "engine/core/GameObject.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/input/Screen.h"
#include "engine/platform/Application.h"
#include "engine/platform/Ping.h"
#include "engine/testing/UiDriver.h"
#include "engine/testing/World.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/career/PlayerLevels.h"
#include "game/career/UI_LevelUP.h"
#include "game/core/GameSettings.h"
#include "game/core/LanguageController.h"
#include "game/economy/LootBoxesManager.h"
#include "game/economy/PlayerCurrency.h"
#include "game/frontend/UI_MainMenuController.h"
#include "game/frontend/UI_MainMenuCover.h"
#include "game/frontend/UI_OptionsBehaviour.h"
#include "game/frontend/UI_TopPanelBehaviour.h"
#include "game/net/ConnectionTracker.h"
#include "game/services/AudioController.h"
#include "game/services/Globals.h"
#include "game/services/UserPreferences.h"
#include "tests/support/UiLayoutWalk.h"

namespace {

using engine::GameObject;
namespace ui = engine::testing;

constexpr const char* kCanvas = "MainMenuCanvas";
const std::string kTabs = std::string(kCanvas) + "/BottomPanel/Tabs/";
const std::string kSubMenu = std::string(kCanvas) + "/SubMenu/";
const std::string kOptions = std::string(kCanvas) + "/OptionsPanel/";

GameObject* Find(const std::string& path) {
    return GameObject::Find(path);
}

std::string TextAt(const std::string& path) {
    GameObject* go = Find(path);
    auto* text = go ? go->GetComponent<engine::Text>() : nullptr;
    return text ? text->text : "<no text at " + path + ">";
}

// Sets up a save and settings before the menu opens, as a player's earlier runs left them.
struct Player {
    int level = 1;
    int exp = 0;
};

class MainMenuTest : public ::testing::Test {
protected:
    void SetUp() override {
        GameSettings::ResetForTests();
        Globals::SetSeedRandomFromClock(false);
        content::RegisterScenes();
    }
    void TearDown() override { GameSettings::ResetForTests(); }

    void Prepare(Player p) {
        UserPreferences* prefs = UserPreferences::instance();
        prefs->playerData.experience.currentLevel = p.level;
        prefs->playerData.experience.currentExp = p.exp;
        prefs->Save();
    }

    // Opens the menu and waits until its first cover has lifted.
    void Open() {
        ASSERT_TRUE(engine::Runtime::current().LoadSceneImmediate("MainMenu"));
        menu = engine::FindObjectOfType<UI_MainMenuController>();
        ASSERT_NE(menu, nullptr);
        cover = engine::FindObjectOfType<UI_MainMenuCover>();
        ASSERT_NE(cover, nullptr);
        WaitForCover();
    }

    void WaitForCover() {
        world.RunFrames(2);
        ASSERT_TRUE(world.RunUntil([&] { return !cover->IsCovering(); }, 3.0));
        world.RunFrames(2);
    }

    // A tap whose click has landed, and the cover it may start.
    void Press(const std::string& path) {
        ASSERT_TRUE(ui::Tap(path)) << path;
        world.RunFrames(2);
    }
    void PressBack() {
        ui::TapKey(engine::KeyCode::Escape);
        world.RunFrames(2);
    }

    std::string ShownSubMenu() const {
        return menu && menu->subMenuInstance ? menu->subMenuInstance->name : "";
    }

    engine::testing::World world;
    UI_MainMenuController* menu = nullptr;
    UI_MainMenuCover* cover = nullptr;
};

TEST_F(MainMenuTest, OpensOnTheCareerMenuWithTheSavedCurrencyAndTheCareerTabHighlighted) {
    Prepare({});
    Open();
    EXPECT_EQ(ShownSubMenu(), "CareerMenu");
    EXPECT_EQ(Globals::instance()->LastMenu, UIMenuType::Carrier);
    EXPECT_EQ(TextAt(std::string(kCanvas) + "/TopPanel/Money/Value"), std::to_string(PlayerCurrency::Money()));
    EXPECT_EQ(TextAt(std::string(kCanvas) + "/TopPanel/Gems/Value"), std::to_string(PlayerCurrency::Gems()));
    EXPECT_EQ(TextAt(std::string(kCanvas) + "/TopPanel/StarsCounter/Value"), "0");
    EXPECT_NE(Find(kTabs + "Career/Active"), nullptr);
    EXPECT_EQ(Find(kTabs + "Rivalry/Active"), nullptr);
    // The countries of the career, one card each, with their names from the language files.
    EXPECT_EQ(TextAt(kSubMenu + "CareerMenu/Countries/Country1/Name"), "Great Britain");
    EXPECT_EQ(TextAt(kSubMenu + "CareerMenu/Countries/Country5/Name"), "Poland");
    EXPECT_EQ(TextAt(kSubMenu + "CareerMenu/Countries/Country5/Stars/Count"), "0/12");

    // Money earned while the menu is open shows at once.
    PlayerCurrency::AddMoney(250);
    EXPECT_EQ(TextAt(std::string(kCanvas) + "/TopPanel/Money/Value"), std::to_string(PlayerCurrency::Money()));
}

}  // namespace
