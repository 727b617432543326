// The chest screens drawn by the GL backend, in a landscape and a portrait window and both
// languages: the slots with a box unlocking against the game's own server (its timer
// running), a box waiting and one ready, the prize preview of the unlocking box with its skip
// price, the shop, and the opening scene before and after the chest opens. Each picture is a
// real one (drawn over most of the window, the piece that matters lit where it should be);
// with SPEEDWAY_SCREENSHOT_DIR set, the frames are kept there.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "content/scenes/Scenes.h"
#include "content/server/GameServer.h"
#include "engine/core/GameObject.h"
#include "engine/input/Screen.h"
#include "engine/platform/Application.h"
#include "engine/testing/UiDriver.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/gl/GlBackend.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/GameSettings.h"
#include "game/economy/LootBoxesManager.h"
#include "game/economy/LootboxOpenResult.h"
#include "game/economy/SkinsLibrary.h"
#include "game/frontend/OpenChestSceneController.h"
#include "game/frontend/UI_LootBoxSlot.h"
#include "game/frontend/UI_MainMenuCover.h"
#include "game/services/Globals.h"
#include "game/services/UserPreferences.h"
#include "tests/engine/net/NetTestSupport.h"
#include "tests/gl/GlFixture.h"

using namespace engine;

namespace gltest {
namespace {

struct Language {
    const char* code;
    const char* region;
};

// Draws only while asked to: the seconds run towards the moment worth seeing are not drawn,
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

class LootboxRenderTest : public GlTest, public ::testing::WithParamInterface<Language> {
protected:
    GameServer game;
    testnet::LoopbackServer http;
    SwitchableBackend* drawer = nullptr;

    void SetUp() override {
        GlTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        auto switchable = std::make_unique<SwitchableBackend>(std::make_unique<gl::GlBackend>(window()));
        drawer = switchable.get();
        RenderSystem::Get().SetBackend(std::move(switchable));
        drawer->drawing = false;
        game.Install(http.server());
        ASSERT_TRUE(http.Start());
        GameSettings::ResetForTests();
        GameSettings::Override(GameSettings::ServerUrlKey, http.Url("/"));
        Globals::SetSeedRandomFromClock(false);
        Application::SetSystemLocale(GetParam().code, GetParam().region);
        content::RegisterScenes();
        UserPreferences::instance()->playerData.RODOAccepted = true;
    }
    void TearDown() override {
        GlTest::TearDown();
        GameSettings::ResetForTests();
    }

    std::string name;

    Picture Shoot(const std::string& screen) {
        drawer->drawing = true;
        const Picture p = Render(2);
        drawer->drawing = false;
        EXPECT_EQ(p.width, window().drawableWidth());
        EXPECT_GT(p.CountNot(Color::black(), 0, 0, p.width, p.height, 30), p.width * p.height / 3)
            << screen << ": most of the window is drawn";
        KeepFrame("lootbox_" + screen + "_" + name);
        return p;
    }
    // How much of an element's rectangle is drawn brighter than near-black.
    int LitPixels(const Picture& p, const std::string& path) {
        GameObject* go = GameObject::Find(path);
        EXPECT_NE(go, nullptr) << path;
        if (!go) return 0;
        const float s = static_cast<float>(window().drawableWidth()) / static_cast<float>(Screen::width());
        const Rect r = go->GetComponent<RectTransform>()->GetWorldRect();
        return p.CountNot(Color::black(), static_cast<int>(r.xMin() * s), static_cast<int>(r.yMin() * s),
                          static_cast<int>(r.xMax() * s), static_cast<int>(r.yMax() * s), 40);
    }
    void Tap(const std::string& path) {
        ASSERT_TRUE(engine::testing::Tap(path)) << path;
        world().RunFrames(3);
    }
};

TEST_P(LootboxRenderTest, SlotsPreviewShopAndOpeningInLandscapeAndPortrait) {
    struct Size {
        int width, height;
    };
    for (const Size size : {Size{1280, 720}, Size{720, 1280}}) {
        name = std::string(GetParam().code) + "_" + std::to_string(size.width) + "x" + std::to_string(size.height);
        SCOPED_TRACE(name);
        window().SetSize(size.width, size.height);
        ASSERT_EQ(window().drawableWidth(), size.width) << "the X screen is smaller than the window";

        // An epic box unlocking, a common one waiting and a legendary one ready.
        UserPreferences::instance()->playerData.lootBoxesInInventory.lootBoxes.clear();
        LootBoxesManager& manager = *LootBoxesManager::instance();
        ASSERT_TRUE(manager.AddLootBoxToInventory(LootBoxType::EPIC));
        ASSERT_TRUE(manager.AddLootBoxToInventory(LootBoxType::COMMON));
        ASSERT_TRUE(manager.AddLootBoxToInventory(LootBoxType::LEGENDARY));
        manager.FindLootBoxAtSlot(3)->state = LootBoxInInventoryState::ReadyToOpen;
        ASSERT_TRUE(manager.BeginUnboxing(*manager.FindLootBoxAtSlot(1)));
        // The notice on the chests tab says three boxes came since the chests were last seen.
        Globals::instance()->LastMenu = UIMenuType::Rivalry;
        ASSERT_TRUE(world().runtime().LoadSceneImmediate("MainMenu"));
        FindObjectOfType<UI_MainMenuCover>()->animationTime = 0.0f;
        world().RunSeconds(1.0);
        const Picture notice = Shoot("notice");
        EXPECT_GT(LitPixels(notice, "MainMenuCanvas/BottomPanel/Tabs/Chests/ChestsNotice"), 1000);

        Globals::instance()->LastMenu = UIMenuType::Lootboxes;
        ASSERT_TRUE(world().runtime().LoadSceneImmediate("MainMenu"));
        FindObjectOfType<UI_MainMenuCover>()->animationTime = 0.0f;
        world().RunSeconds(1.5);  // the cover, and the server's time for the countdown

        const std::string slots = "MainMenuCanvas/SubMenu/LootBoxMenu/Views/Slots/Grid/";
        auto* unlocking = GameObject::Find(slots + "Slot1")->GetComponent<UI_LootBoxSlot>();
        const float before = unlocking->timer;
        world().RunSeconds(2.0);
        EXPECT_NEAR(unlocking->timer, before - 2.0f, 0.2f) << "the timer runs on the server's time";
        const Picture menu = Shoot("slots");
        for (const char* slot : {"Slot1", "Slot2", "Slot3"})
            EXPECT_GT(LitPixels(menu, slots + slot + "/Chest"), 1000) << slot;

        Tap(slots + "Slot1");
        world().RunSeconds(0.5);
        const Picture preview = Shoot("preview");
        EXPECT_GT(LitPixels(preview, "MainMenuCanvas/LootboxPreview/Window/Actions/Skip"), 2000);
        engine::testing::TapKey(KeyCode::Escape);
        world().RunSeconds(0.6);

        Tap("MainMenuCanvas/SubMenu/LootBoxMenu/Tabs/Shop");
        world().RunSeconds(0.3);
        const Picture shop = Shoot("shop");
        EXPECT_GT(LitPixels(shop, "MainMenuCanvas/SubMenu/LootBoxMenu/Views/Shop/Grid/Offer_EPIC/Chest"), 1000);

        // The opening scene with a prize of money, before and after the chest opens.
        Globals::instance()->lootboxesToOpen = {std::make_shared<LootboxOpenResult>(
            LootBoxType::EPIC, ItemInfo(ItemType::MONEY, 1000, 250, 0), std::nullopt, true)};
        ASSERT_TRUE(world().runtime().LoadSceneImmediate("OpenLootboxScene"));
        world().RunSeconds(1.0);
        Shoot("opening");
        ASSERT_TRUE(world().RunUntil([] { return FindObjectOfType<OpenChestSceneController>()->isChestOpen; }, 6.0));
        world().RunSeconds(0.5);
        const Picture opened = Shoot("opened");
        EXPECT_GT(LitPixels(opened, "OpenLootboxCanvas/Reveal/CardSpot/PrizeCard"), 20000);

        // A won look: its card in the rarity's glow, and the wear button where the words were.
        Globals::instance()->lootboxesToOpen = {std::make_shared<LootboxOpenResult>(
            LootBoxType::LEGENDARY, ItemInfo(ItemType::CONST_SKIN, 1000, 1, 300, SkinsLibrary::Shared()->FindSkin("Bike_Red")),
            std::nullopt, true)};
        ASSERT_TRUE(world().runtime().LoadSceneImmediate("OpenLootboxScene"));
        ASSERT_TRUE(world().RunUntil([] { return FindObjectOfType<OpenChestSceneController>()->isChestOpen; }, 6.0));
        world().RunSeconds(1.2);
        const Picture look = Shoot("look");
        EXPECT_GT(LitPixels(look, "OpenLootboxCanvas/Reveal/Wear"), 10000);
    }
}

INSTANTIATE_TEST_SUITE_P(Languages, LootboxRenderTest,
                         ::testing::Values(Language{"en", "GB"}, Language{"pl", "PL"}),
                         [](const ::testing::TestParamInfo<Language>& info) { return std::string(info.param.code); });

}  // namespace
}  // namespace gltest
