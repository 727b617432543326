/*
 * Checks that a back request, from the key or from a button, reaches the newest open object
 * registered with BackManager, and that Globals starts with its expected values. Test panels and
 * listeners append their names to one shared list, so its order shows who answered each request.
 * Listeners follow the active state of their object, while a Panel is registered by hand and stays
 * registered until it is removed or destroyed.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInput.h"
#include "engine/platform/Application.h"
#include "engine/testing/World.h"
#include "game/core/GameSettings.h"
#include "game/frontend/BackAction.h"
#include "game/frontend/BackActionListener.h"
#include "game/frontend/BackActionTrigger.h"
#include "game/services/BackManager.h"
#include "game/services/Globals.h"

namespace {

// A panel that registers itself when it opens and never unregisters.
class Panel : public engine::Behaviour, public IBackAction {
public:
    // Must be set before the first back request, as OnBackAction uses it without a check;
    // OpenPanel does so before registering the panel.
    std::vector<std::string>* log = nullptr;
    void OnBackAction() override { log->push_back(name()); }
};

class BackNavigationTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The order matters: Globals takes its addresses from the settings, so these are reset
        // first, and the seeding choice is made before instance() is asked for the object. The
        // world member already exists when SetUp runs.
        GameSettings::ResetForTests();
        Globals::SetSeedRandomFromClock(false);
        globals = Globals::instance();
    }
    void TearDown() override { GameSettings::ResetForTests(); }

    void PressBack() {
        auto& input = engine::Runtime::current().GetSystem<engine::InputSystem>().scripted();
        // The release is queued behind the press and two frames are run to take in both, which
        // leaves the key up so that the next call counts as a new press.
        input.PressKey(engine::KeyCode::Escape);
        input.ReleaseKey(engine::KeyCode::Escape, 1);
        world.RunFrames(2);
    }

    BackActionListener& Listener(const std::string& name) {
        auto& listener = engine::GameObject::Create(name).AddComponent<BackActionListener>();
        // The name is captured by copy, since the handler outlives the parameter. Registration is
        // left to the listener component itself, unlike in OpenPanel.
        listener.onBackAction += [this, name] { answered.push_back(name); };
        return listener;
    }

    Panel& OpenPanel(const std::string& name) {
        auto& panel = engine::GameObject::Create(name).AddComponent<Panel>();
        panel.log = &answered;
        BackManager::instance()->RegisterObject(&panel);
        return panel;
    }

    engine::testing::World world;
    Globals* globals = nullptr;
    std::vector<std::string> answered;
};

TEST_F(BackNavigationTest, BackKeyGoesToTheNewestListenerOnly) {
    Listener("Options");
    BackActionListener& rating = Listener("RatingPanel");
    world.RunFrames(1);

    PressBack();
    EXPECT_EQ(answered, std::vector<std::string>{"RatingPanel"});

    // A closed panel stops answering; the one below it answers again.
    rating.gameObject().SetActive(false);
    PressBack();
    EXPECT_EQ(answered, (std::vector<std::string>{"RatingPanel", "Options"}));
    // Switching the panel on again puts it back above Options, so it takes the next press.
    rating.gameObject().SetActive(true);
    PressBack();
    EXPECT_EQ(answered, (std::vector<std::string>{"RatingPanel", "Options", "RatingPanel"}));

    // Holding the key is one press.
    auto& input = engine::Runtime::current().GetSystem<engine::InputSystem>().scripted();
    // Pressed without a release for ten frames: the count goes from 3 to 4, not to 13.
    input.PressKey(engine::KeyCode::Escape);
    world.RunFrames(10);
    EXPECT_EQ(answered.size(), 4u);
}

TEST_F(BackNavigationTest, DestroyedPanelIsDroppedAndTheOneBelowAnswers) {
    OpenPanel("First");
    Panel& second = OpenPanel("Second");
    ASSERT_EQ(globals->backManager->backObjects.size(), 2u);
    engine::Object::Destroy(second.gameObject());
    world.RunFrames(1);

    PressBack();
    EXPECT_EQ(answered, std::vector<std::string>{"First"});
    // The panel was destroyed without unregistering, so the manager has to discard the dead entry
    // itself, and the press must still reach First instead of being used up.
    EXPECT_EQ(globals->backManager->backObjects.size(), 1u);
}

TEST_F(BackNavigationTest, RegistrationKeepsOneEntryPerObject) {
    BackManager& manager = *BackManager::instance();
    Panel& panel = OpenPanel("Panel");
    EXPECT_FALSE(manager.RegisterObject(&panel));
    EXPECT_EQ(manager.backObjects.size(), 1u);
    // The result says whether anything changed: true for the first removal, false for the second,
    // just as registering the same panel twice returned false and kept one entry.
    EXPECT_TRUE(manager.UnregisterObject(&panel));
    EXPECT_FALSE(manager.UnregisterObject(&panel));
    PressBack();  // nothing registered: nothing happens
    EXPECT_TRUE(answered.empty());
}

TEST_F(BackNavigationTest, ButtonsTakeTheSamePathAsTheKey) {
    Listener("Shop");
    auto& buttons = engine::GameObject::Create("TopPanel");
    auto& back = buttons.AddComponent<BackAction>();
    auto& trigger = buttons.AddComponent<BackActionTrigger>();
    world.RunFrames(1);
    back.InvokeBackAction();
    trigger.TriggerBackAction();
    // Checked without running another frame, so both calls have to deliver at once, each reaching
    // the listener one time.
    EXPECT_EQ(answered, (std::vector<std::string>{"Shop", "Shop"}));
}

TEST_F(BackNavigationTest, GlobalsHoldTheirDefaultsAndTheAddressSettings) {
    EXPECT_EQ(globals->backManager.get(), BackManager::instance());
    EXPECT_EQ(&globals->backManager->gameObject(), &globals->gameObject());
    EXPECT_EQ(globals->privacyPolicyLink, GameSettings::PrivacyPolicyUrl());
    EXPECT_EQ(globals->ourGamesLink_Android, GameSettings::MakerPageUrl());
    EXPECT_EQ(globals->fbFanpageLink, GameSettings::SocialPageUrl());
    EXPECT_EQ(globals->rateAppLink_Android, GameSettings::StorePageUrl());
    EXPECT_EQ(globals->rateAppLink_iOS, "");
    EXPECT_EQ(globals->RateAppsLimit, 3);
    EXPECT_EQ(globals->rateAppPanelFirstAppearAfterLevel, 3);
    EXPECT_EQ(globals->rateAppPanelShowFrequency, 6);
    EXPECT_TRUE(globals->lootboxesToOpen.empty());
    EXPECT_FALSE(globals->openedLootbox);
    EXPECT_EQ(globals->LastMenu, UIMenuType::Non);
    EXPECT_EQ(globals->LastVisitedWorld, 0);
    EXPECT_FALSE(globals->analyticsBackendReady);
    EXPECT_EQ(globals->rivalryUnlockLevel, 6);
    EXPECT_FALSE(globals->reloadStatistics.HasHandlers());
    EXPECT_EQ(engine::Application::targetFrameRate(), 60);
}

TEST(Globals, AddressesFollowTheSettingsInUse) {
    engine::testing::World world;
    GameSettings::ResetForTests();
    // Set before the first Globals::instance(), which picks the addresses up. This is why the test
    // does without the fixture, whose SetUp would have created Globals from the default settings.
    GameSettings::Override(GameSettings::PrivacyPolicyKey, "https://deploy.example/privacy");
    GameSettings::Override(GameSettings::PackageIdKey, "org.deploy.speedway");
    Globals::SetSeedRandomFromClock(false);
    Globals* globals = Globals::instance();
    EXPECT_EQ(globals->privacyPolicyLink, "https://deploy.example/privacy");
    // The overridden package id becomes the last part of the store address, while the base address
    // keeps its default.
    EXPECT_EQ(globals->rateAppLink_Android,
              "https://speedwaygame.example/store/org.deploy.speedway");
    GameSettings::ResetForTests();
}

}  // namespace
