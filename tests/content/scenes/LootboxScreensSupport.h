// What the chest screens' tests share: the shipped data, the game's own server on loopback
// for the unlock check and the clock, tables whose prizes a test chooses, and helpers that
// tap, read texts and wait for scenes.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/scenes/Scenes.h"
#include "content/server/GameServer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/input/Screen.h"
#include "engine/platform/Application.h"
#include "engine/testing/UiDriver.h"
#include "engine/testing/World.h"
#include "engine/ui/Text.h"
#include "game/core/GameSettings.h"
#include "game/economy/LootBoxesManager.h"
#include "game/frontend/UI_MainMenuCover.h"
#include "game/services/Globals.h"
#include "game/services/LoadingCanvasController.h"
#include "game/services/UserPreferences.h"
#include "tests/engine/net/NetTestSupport.h"
#include "tests/support/MenuTutorialsDone.h"

namespace lootboxscreens {

inline const std::string kMenu = "MainMenuCanvas/SubMenu/LootBoxMenu/";
inline const std::string kSlots = kMenu + "Views/Slots/Grid/";
inline const std::string kShop = kMenu + "Views/Shop/Grid/";
inline const std::string kPreview = "MainMenuCanvas/LootboxPreview/Window/";
inline const std::string kOpening = "OpenLootboxCanvas/";

class LootboxScreensTest : public ::testing::Test {
protected:
    GameServer game;
    testnet::LoopbackServer http;
    engine::testing::World world;

    void SetUp() override {
        game.Install(http.server());
        ASSERT_TRUE(http.Start());
        GameSettings::ResetForTests();
        GameSettings::Override(GameSettings::ServerUrlKey, http.Url("/"));
        Globals::SetSeedRandomFromClock(false);
        engine::Application::SetSystemLocale("en", "US");
        engine::Screen::SetResolution(1280, 720);
        content::RegisterScenes();
        UserPreferences::instance()->playerData.RODOAccepted = true;
        test_support::FinishMenuTutorials();
    }
    void TearDown() override { GameSettings::ResetForTests(); }

    static LootBoxesManager& Manager() { return *LootBoxesManager::instance(); }
    static PlayerData& Player() { return UserPreferences::instance()->playerData; }

    // The type's table holds one prize from now on (the shop's offers read it when made).
    static void OnePrize(LootBoxType type, const ItemInfo& prize) {
        for (LootBoxInfo& info : Manager().lootBoxesInfo)
            if (info.type == type) info.itemsInfo = {prize};
    }

    // The main menu on its chests tab, its cover lifted.
    void OpenChests() {
        Globals::instance()->LastMenu = UIMenuType::Lootboxes;
        ASSERT_TRUE(engine::Runtime::current().LoadSceneImmediate("MainMenu"));
        auto* cover = engine::FindObjectOfType<UI_MainMenuCover>();
        ASSERT_NE(cover, nullptr);
        world.RunFrames(2);
        ASSERT_TRUE(world.RunUntil([&] { return !cover->IsCovering(); }, 3.0));
        world.RunFrames(2);
    }

    void Tap(const std::string& path) {
        ASSERT_TRUE(engine::testing::Tap(path)) << "nothing to tap at " << path;
        world.RunFrames(3);
    }
    // Opens a panel and waits out its fade-in.
    void TapAndSettle(const std::string& path) {
        Tap(path);
        world.RunSeconds(0.5);
    }
    void Back() {
        engine::testing::TapKey(engine::KeyCode::Escape);
        world.RunFrames(3);
    }

    static engine::GameObject* Find(const std::string& path) { return engine::GameObject::Find(path); }
    static bool Shown(const std::string& path) { return Find(path) != nullptr; }
    static std::string TextAt(const std::string& path) {
        engine::GameObject* go = Find(path);
        auto* text = go ? go->GetComponentInChildren<engine::Text>() : nullptr;
        return text ? text->text : "<no text at " + path + ">";
    }
    static std::string ActiveScene() { return engine::SceneManager::GetActiveScene().name(); }
    // The scene is loaded and the loading screen, if any, has gone.
    bool ArriveAt(const std::string& scene, double seconds = 8.0) {
        return world.RunUntil(
            [&] {
                const LoadingCanvasController* loading = LoadingCanvasController::Instance();
                return ActiveScene() == scene &&
                       (!loading || loading->state() == LoadingCanvasController::LoadingState::Hidden);
            },
            seconds);
    }
};

}  // namespace lootboxscreens
