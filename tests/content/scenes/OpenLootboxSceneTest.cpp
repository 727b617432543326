// Scene "OpenLootboxScene" end to end, headless on the fixed clock with the shipped data and
// the game's own house video: a box from a slot opened and shown, its prize credited once;
// the speed-up; the prize doubled through the video; a bundle shown box by box with open-next
// on the last; a won look worn and seen on the player's rider in the next race; the back key;
// a process killed between the draw and the save; the layout in every window shape and both
// languages.
#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "content/scenes/PracticeRace.h"
#include "engine/core/Assets.h"
#include "engine/core/Time.h"
#include "engine/render/Renderer.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/economy/ItemsHelper.h"
#include "game/bike/BikeController.h"
#include "game/economy/ArtLibrary.h"
#include "game/economy/DriverSkinsController.h"
#include "game/economy/PlayerCurrency.h"
#include "game/economy/SkinData.h"
#include "game/economy/SkinsLibrary.h"
#include "game/economy/SkinsManager.h"
#include "game/frontend/OpenChestSceneController.h"
#include "game/frontend/UI_Item.h"
#include "game/frontend/UI_OpenLootboxPanel.h"
#include "game/modes/StoryModeGameController.h"
#include "game/race/RaceData.h"
#include "engine/audio/AudioLowPassFilter.h"
#include "game/services/AdsController.h"
#include "game/services/AudioController.h"
#include "tests/content/scenes/LootboxScreensSupport.h"
#include "tests/game/economy/EconomyTestSupport.h"
#include "tests/game/services/PlayerDataSamples.h"
#include "tests/support/UiLayoutWalk.h"

namespace {

using namespace lootboxscreens;
using State = LootBoxInInventoryState;

const std::string kButtons = kOpening + "Buttons/";

// Tests in this fixture follow one path: fix the prize where the exact amount matters, open or buy
// a box, wait for the chest, then compare what the scene shows with the balance and often with the
// save as well. The lookups are static and search the live scene at each call, because continuing
// to another box loads the scene again and an old controller pointer would no longer do.
class OpenLootboxSceneTest : public LootboxScreensTest {
protected:
    static OpenChestSceneController* Controller() { return engine::FindObjectOfType<OpenChestSceneController>(); }
    static bool ButtonShown(const char* name) { return Shown(kButtons + name); }
    // The amount on the prize card.
    static std::string CardValue() {
        // A missing panel, card or value gives a marker text, so a failed comparison prints which
        // part was absent instead of crashing on a null pointer.
        const UI_OpenLootboxPanel* panel = engine::FindObjectOfType<UI_OpenLootboxPanel>();
        if (!panel || !panel->card) return "<no card>";
        engine::Transform* value = panel->card->transform().Find("Card/Value");
        return value ? value->gameObject().GetComponent<engine::Text>()->text : "<no value>";
    }
    static std::string DescriptionValue() { return TextAt(kOpening + "Reveal/DescriptionSpot/Description/Value"); }

    // Buys a shop offer as its buy button does, and loads the scene.
    void Buy(const LootBoxInfo& offer) {
        // The purchase comes before the load because the scene shows the boxes the purchase has
        // queued. A refused purchase ends this helper before the load, but ASSERT returns from the
        // helper alone, and the calling test goes on.
        ASSERT_TRUE(LootBoxesManager::OpenLootboxForMoney(offer));
        ASSERT_TRUE(engine::Runtime::current().LoadSceneImmediate("OpenLootboxScene"));
    }
    void WaitOpen(double seconds = 4.0) {
        // A controller that does not exist yet counts as a shut chest, so the wait may begin
        // before the scene is ready.
        ASSERT_TRUE(world.RunUntil([] { return Controller() && Controller()->isChestOpen; }, seconds));
    }
    // Returns a copy, so a test can turn it into another offer without changing the manager's own
    // table. The type must have a table, since the result is dereferenced unchecked.
    static LootBoxInfo Table(LootBoxType type) { return *Manager().GetLootBoxInfoOfType(type); }
};

TEST_F(OpenLootboxSceneTest, ABoxFromASlotShowsItsChestAndCardAndContinueLeadsBackWithThePrizeCreditedOnce) {
    // The exact amounts below rest on this table having one known prize, 200 money.
    OnePrize(LootBoxType::COMMON, ItemInfo(ItemType::MONEY, 10000, 200, 0));
    ASSERT_TRUE(Manager().AddLootBoxToInventory(LootBoxType::COMMON));
    // The state is set by hand, so the test needs no unlocking time. Slots are counted from 1.
    Manager().FindLootBoxAtSlot(1)->state = State::ReadyToOpen;
    UserPreferences::instance()->Save();
    // Read after the setup and before the opening, so the later checks compare against this
    // balance whatever it started at.
    const int32_t before = PlayerCurrency::Money();
    OpenChests();
    TapAndSettle(kSlots + "Slot1");
    ASSERT_TRUE(Shown(kPreview + "Actions/Open"));
    Tap(kPreview + "Actions/Open");
    ASSERT_TRUE(ArriveAt("OpenLootboxScene"));
    EXPECT_EQ(PlayerCurrency::Money(), before + 200) << "credited when the box was opened";

    OpenChestSceneController* scene = Controller();
    ASSERT_NE(scene, nullptr);
    EXPECT_TRUE(Shown("Stage/ChestSpot/Chest")) << "the chest of the box's type";
    EXPECT_EQ(scene->openedLootbox, LootBoxType::COMMON);
    EXPECT_FALSE(scene->isChestOpen);
    EXPECT_FALSE(ButtonShown("OpenNext")) << "a box from a slot is not bought again";
    EXPECT_TRUE(ButtonShown("Continue"));
    EXPECT_TRUE(ButtonShown("Double")) << "money, and the house video is ready";
    EXPECT_FLOAT_EQ(Find(kOpening + "Reveal")->GetComponent<engine::CanvasGroup>()->alpha, 0.0f) << "the prize hides in the chest";
    EXPECT_EQ(TextAt(kButtons + "Continue/Label"), "CONTINUE");

    WaitOpen();
    // The reveal's alpha was 0 while the chest was shut; this short run lets it reach the 1
    // checked below.
    world.RunSeconds(0.3);
    EXPECT_EQ(CardValue(), "200");
    EXPECT_EQ(DescriptionValue(), "200");
    EXPECT_FLOAT_EQ(Find(kOpening + "Reveal")->GetComponent<engine::CanvasGroup>()->alpha, 1.0f);
    EXPECT_FALSE(Shown(kOpening + "SpeedUp/Hint"));
    EXPECT_FALSE(Shown(kOpening + "Reveal/Wear")) << "money is not worn";
    EXPECT_TRUE(AudioController::Instance()->menuFilter->enabled()) << "the music muffled behind the chest";

    Tap(kButtons + "Continue");
    ASSERT_TRUE(ArriveAt("MainMenu"));
    ASSERT_TRUE(world.RunUntil([] { return engine::GameObject::Find(kSlots + "Slot1/Empty") != nullptr; }, 3.0))
        << "back on the chests tab, the slot now empty";
    // The balance was already 200 higher when the scene opened. Checking it again in the menu, and
    // then in the save, shows that neither the reveal nor Continue paid a second time.
    EXPECT_EQ(PlayerCurrency::Money(), before + 200);
    EXPECT_EQ(economy_test::ReadSave(world)->money, before + 200);
}

TEST_F(OpenLootboxSceneTest, ATapSpeedsTheChestUpFiveTimesUntilItHasOpened) {
    OnePrize(LootBoxType::EPIC, ItemInfo(ItemType::MONEY, 10000, 50, 0));
    for (bool tapped : {false, true}) {
        SCOPED_TRACE(tapped ? "tapped" : "left alone");
        // Filled up on both passes, so the purchase of the first cannot leave the second short.
        Player().money = 10000;
        Buy(Table(LootBoxType::EPIC));
        world.RunSeconds(0.2);
        if (tapped) {
            Tap(kOpening + "SpeedUp");
            EXPECT_FLOAT_EQ(engine::Time::timeScale(), OpenChestSceneController::kSpeedUpTimeScale);
        }
        // Left alone the chest takes over two seconds; sped up well under one.
        const bool openSoon = world.RunUntil([] { return Controller()->isChestOpen; }, 0.9);
        EXPECT_EQ(openSoon, tapped);
        WaitOpen();
        EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f) << "normal time once the card is out";
        EXPECT_FALSE(Shown(kOpening + "SpeedUp")) << "nothing left to speed up";
    }
}

TEST_F(OpenLootboxSceneTest, DoublingThroughTheHouseVideoPaysTheSamePrizeOnceMore) {
    OnePrize(LootBoxType::EPIC, ItemInfo(ItemType::MONEY, 10000, 200, 0));
    // Advertising started with the main menu, long before a box is opened.
    AdsController::instance()->InitializeAds();
    // The double button depends on a loaded video, so the wait comes before the scene is opened.
    ASSERT_TRUE(world.RunUntil([] { return AdsController::instance()->RewardedAdLoaded(); }, 10.0));
    const int price = Table(LootBoxType::EPIC).moneyBuyPrice;
    // With exactly the price in hand the purchase leaves 0, and the balance afterwards is the
    // prize alone: price - price + 200 = 200.
    Player().money = price;
    Buy(Table(LootBoxType::EPIC));
    EXPECT_EQ(PlayerCurrency::Money(), 200);
    WaitOpen();
    ASSERT_TRUE(ButtonShown("Double"));
    EXPECT_NE(Find(kButtons + "Double/ItemIconSpot/ItemIcon")->GetComponent<engine::Image>()->sprite, nullptr);

    Tap(kButtons + "Double");
    // The wait watches the balance and not the video, so it ends in the frame that pays the prize
    // again, 200 + 200 = 400.
    ASSERT_TRUE(world.RunUntil([] { return PlayerCurrency::Money() != 200; }, 8.0)) << "the video watched to its end";
    EXPECT_EQ(PlayerCurrency::Money(), 400);
    world.RunFrames(2);
    EXPECT_EQ(CardValue(), "400");
    EXPECT_EQ(DescriptionValue(), "400");
    EXPECT_FALSE(ButtonShown("Double"));
    EXPECT_EQ(economy_test::ReadSave(world)->money, 400);
    // Raises the watched event a second time by hand, as if another video had ended. The balance
    // must stay at 400 and not go to 600.
    AdsController::OnRewardedAdWatched().Invoke();
    EXPECT_EQ(PlayerCurrency::Money(), 400) << "one doubling per prize";
    // The row is re-centred for the buttons left (continue, open next).
    const auto* row = Find(kOpening + "Buttons")->GetComponent<engine::RectTransform>();
    EXPECT_FLOAT_EQ(row->anchoredPosition().x, Controller()->xPositionForTwoButtons);
}

TEST_F(OpenLootboxSceneTest, ABundleShowsItsBoxesOneByOneAndOnlyTheLastOffersToBuyItAgain) {
    const std::optional<LootBoxInfo> bundle = engine::Assets::Load<LootBoxInfo>("LootboxData/Bundles/Bundle_Starter");
    ASSERT_TRUE(bundle);
    ASSERT_EQ(bundle->itemsInfo.size(), 3u);
    // Enough for two bundles: the one bought here and the one that open next buys later.
    Player().money = bundle->moneyBuyPrice * 2;
    Buy(*bundle);
    std::vector<LootBoxType> shown;
    for (int box = 1; box <= 3; ++box) {
        SCOPED_TRACE(box);
        world.RunSeconds(0.3);
        ASSERT_NE(Controller(), nullptr);
        shown.push_back(Controller()->openedLootbox);
        EXPECT_EQ(ButtonShown("OpenNext"), box == 3);
        // A box leaves the queue when its scene comes up, so the first of three leaves 2 waiting,
        // the second 1 and the last 0. Continue goes to another box while the queue holds one.
        EXPECT_EQ(Globals::instance()->lootboxesToOpen.size(), static_cast<size_t>(3 - box));
        if (box < 3) {
            Tap(kButtons + "Continue");
            ASSERT_TRUE(ArriveAt("OpenLootboxScene"));
        }
    }
    std::vector<LootBoxType> inBundle;
    for (const ItemInfo& entry : bundle->itemsInfo) inBundle.push_back(ItemsHelper::ItemTypeToLootboxType(entry.itemType));
    EXPECT_EQ(shown, inBundle);

    // Open next buys the same bundle once more; without the money for a third nothing happens.
    const int32_t money = PlayerCurrency::Money();
    Tap(kButtons + "OpenNext");
    ASSERT_TRUE(ArriveAt("OpenLootboxScene"));
    world.RunSeconds(0.3);
    EXPECT_EQ(Globals::instance()->lootboxesToOpen.size(), 2u);
    // The prizes are not fixed in this test, so the check asks for a lower balance and not for an
    // exact sum.
    EXPECT_LT(PlayerCurrency::Money(), money);
    // One short of the price, set after the second purchase has gone through. The two boxes still
    // queued are then shown, because open next is offered on the last box.
    Player().money = bundle->moneyBuyPrice - 1;
    for (int box = 0; box < 2; ++box) {
        Tap(kButtons + "Continue");
        ASSERT_TRUE(ArriveAt("OpenLootboxScene"));
        world.RunSeconds(0.3);
    }
    ASSERT_TRUE(ButtonShown("OpenNext"));
    // Read just before the tap, so anything that changed the balance on the way to the last box is
    // not counted against the refused purchase.
    const int32_t left = PlayerCurrency::Money();
    Tap(kButtons + "OpenNext");
    world.RunSeconds(0.5);
    EXPECT_EQ(PlayerCurrency::Money(), left);
    EXPECT_TRUE(Globals::instance()->lootboxesToOpen.empty());
    Tap(kButtons + "Continue");
    ASSERT_TRUE(ArriveAt("MainMenu"));
}

TEST_F(OpenLootboxSceneTest, AWonLookIsWornFromTheSceneAndRidesOnThePlayersBikeInTheNextRace) {
    const std::shared_ptr<SkinData> flames = SkinsLibrary::Shared()->FindSkin("Helmet_Flames");
    ASSERT_NE(flames, nullptr);
    // The look must start locked, or finding it unlocked after the purchase would prove nothing.
    ASSERT_FALSE(flames->isUnlocked);
    // The prize carries the library's own shared skin object, so the unlocking shows through this
    // test's pointer and the equipped skin can be compared with it directly.
    OnePrize(LootBoxType::EPIC, ItemInfo(ItemType::CONST_SKIN, 10000, 1, 300, flames));
    Buy(Table(LootBoxType::EPIC));
    EXPECT_TRUE(flames->isUnlocked) << "won when the box was opened";
    world.RunSeconds(0.3);
    EXPECT_FALSE(ButtonShown("Double")) << "a look is not doubled";
    WaitOpen();
    EXPECT_EQ(TextAt(kOpening + "Reveal/CardSpot/PrizeCard/Card/Name"), "Helmet");
    EXPECT_NE(Find(kOpening + "Reveal/CardSpot/PrizeCard/Rays/RarityGlow"), nullptr) << "the rarity's glow";
    // The reference is used until the button has shrunk again, which works because no other scene
    // loads in between.
    engine::Transform& wear = Find(kOpening + "Reveal/Wear")->transform();
    EXPECT_LT(wear.localScale().x, 0.1f) << "the wear button waits half a second";
    world.RunSeconds(1.0);
    EXPECT_FLOAT_EQ(wear.localScale().x, 1.0f);

    Tap(kOpening + "Reveal/Wear");
    EXPECT_EQ(SkinsManager::instance()->equippedSkins[SkinType::Helmet], flames);
    bool saved = false;
    const PlayerData record = *economy_test::ReadSave(world);
    // The save holds equipped looks as a list of type and name pairs, so the type and the name
    // must match within the same entry.
    for (const SkinTypeNamePair& pair : record.equippedSkinsNames)
        saved = saved || (pair.type == SkinType::Helmet && pair.name == "Helmet_Flames");
    EXPECT_TRUE(saved) << "worn in the save too";
    world.RunSeconds(0.5);
    EXPECT_LT(wear.localScale().x, 0.1f) << "worn: the button goes";

    // The next career race, in the dressed stadium the map loads, puts it on the player's rider.
    content::InstallPracticeScenes();
    content::EnablePracticeRaces();
    // Has to come before the load, which takes the stadium's name from the race data this call
    // fills in.
    ASSERT_TRUE(StoryModeGameController::SetUpRace(1, PlayerModel::Autopilot));
    ASSERT_TRUE(engine::Runtime::current().LoadSceneImmediate(RaceData::Shared().levelData.stadium));
    auto* mode = engine::FindObjectOfType<StoryModeGameController>();
    ASSERT_NE(mode, nullptr);
    ASSERT_TRUE(world.RunUntil([&] { return mode->PlayerBike() != nullptr; }, 5.0));
    world.RunFrames(2);
    auto* rider = mode->PlayerBike()->GetComponentInChildren<DriverSkinsController>(true);
    ASSERT_NE(rider, nullptr);
    ASSERT_TRUE(rider->headRenderer);
    const std::shared_ptr<engine::Material> flamesPaint = ArtLibrary::FindMaterial("Skins/Helmet_Flames");
    ASSERT_NE(flamesPaint, nullptr);
    // Compares the material objects themselves: the helmet must be drawn with the library's own
    // flames material, not a lookalike.
    EXPECT_EQ(rider->headRenderer->sharedMaterial(), flamesPaint);
}

TEST_F(OpenLootboxSceneTest, TheBackKeyContinuesToTheNextBoxAndThenToTheMainMenu) {
    OnePrize(LootBoxType::COMMON, ItemInfo(ItemType::MONEY, 10000, 40, 0));
    // Builds a package of two common boxes from the copy. The common table keeps its single prize
    // of 40 for both draws.
    LootBoxInfo two = Table(LootBoxType::COMMON);
    two.package = true;
    two.itemsInfo = {ItemInfo(ItemType::LOOTBOX_COMMON, 0, 1, 1), ItemInfo(ItemType::LOOTBOX_COMMON, 0, 1, 1)};
    Buy(two);
    world.RunSeconds(0.5);
    // The first press finds one box still queued and leads to it; the second finds the queue empty
    // and leads to the menu.
    Back();
    ASSERT_TRUE(ArriveAt("OpenLootboxScene"));
    world.RunSeconds(0.5);
    EXPECT_TRUE(Globals::instance()->lootboxesToOpen.empty());
    // The music stays muffled from one box to the next and clears once the menu is back.
    EXPECT_TRUE(AudioController::Instance()->menuFilter->enabled());
    Back();
    ASSERT_TRUE(ArriveAt("MainMenu"));
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_FALSE(AudioController::Instance()->menuFilter->enabled()) << "the menu's music plays clear";
}

// The box leaves its slot and its prize arrives in one write: a process killed after the draw
// and before that write finds the box still in its slot at the next start, unopened and
// unpaid, and opening it then pays once.
TEST(OpenLootboxKillTest, AKillBetweenTheDrawAndTheSaveKeepsTheBoxAndTheNextOpeningPaysOnce) {
    GTEST_FLAG_SET(death_test_style, "fast");  // the child must share this world's data folder
    engine::testing::World world;
    Globals::SetSeedRandomFromClock(false);
    content::RegisterScenes();
    UserPreferences* prefs = UserPreferences::instance();
    prefs->playerData.RODOAccepted = true;
    LootBoxesManager& manager = *LootBoxesManager::instance();
    // Whatever type is drawn from, the prize is 3 gems, so a single payment is exactly gems + 3
    // and a double one would show as gems + 6.
    for (LootBoxInfo& info : manager.lootBoxesInfo)
        info.itemsInfo = {ItemInfo(ItemType::DIAMONDS, 10000, 3, 0)};
    ASSERT_TRUE(manager.AddLootBoxToInventory(LootBoxType::EPIC));
    manager.FindLootBoxAtSlot(1)->state = State::ReadyToOpen;
    const int32_t gems = PlayerCurrency::Gems();

    // The chests tab with the ready box's preview open, one tap from opening it.
    auto openPreview = [&] {
        Globals::instance()->LastMenu = UIMenuType::Lootboxes;
        ASSERT_TRUE(engine::Runtime::current().LoadSceneImmediate("MainMenu"));
        world.RunSeconds(1.0);
        ASSERT_TRUE(engine::testing::Tap(kSlots + "Slot1"));
        world.RunSeconds(0.6);
        ASSERT_NE(engine::GameObject::Find(kPreview + "Actions/Open"), nullptr);
    };
    openPreview();
    // Saved once the preview is open, so changes made by loading the menu are already in the file
    // and the byte for byte comparison covers the opening alone.
    prefs->Save();
    const std::string before = samples::ReadText(prefs->FilePath());
    // The fast style forks here, so the child inherits the open preview and the balance in memory.
    // The handler it adds lives in the child's copy; the parent's event stays without it, and the
    // opening further down can pay without killing the test.
    EXPECT_EXIT(
        {
            // The prize is credited (and announced) after the draw, inside the opening's write.
            PlayerCurrency::OnGemsValueChanged() += [](int32_t) { std::raise(SIGKILL); };
            engine::testing::Tap(kPreview + "Actions/Open");
            world.RunFrames(4);
            std::_Exit(0);
        },
        testing::KilledBySignal(SIGKILL), "");

    EXPECT_EQ(samples::ReadText(prefs->FilePath()), before) << "nothing of the opening reached the disk";
    // The next start reads the box back and opens it once.
    prefs->playerData = PlayerData{};
    prefs->Load();
    ASSERT_NE(manager.FindLootBoxAtSlot(1), nullptr);
    EXPECT_EQ(manager.FindLootBoxAtSlot(1)->state, State::ReadyToOpen);
    EXPECT_EQ(PlayerCurrency::Gems(), gems);
    openPreview();
    ASSERT_TRUE(engine::testing::Tap(kPreview + "Actions/Open"));
    ASSERT_TRUE(world.RunUntil([] { return engine::SceneManager::GetActiveScene().name() == "OpenLootboxScene"; }, 5.0));
    EXPECT_EQ(PlayerCurrency::Gems(), gems + 3);
    const PlayerData saved = *economy_test::ReadSave(world);
    EXPECT_EQ(saved.gems, gems + 3);
    EXPECT_TRUE(saved.lootBoxesInInventory.lootBoxes.empty());
    // The opening was started twice, but the killed one was lost with its process and left nothing
    // in the counter.
    EXPECT_EQ(saved.howManyTimesOpenedLootBoxTypes.GetHowManyTimesOpened(LootBoxType::EPIC), 1u);
}

struct Shape {
    int width, height;
    const char* language;
    const char* region;
};

// Runs the whole fixture once for each Shape, so every window and language gets a fresh world and
// menu state.
class OpenLootboxSceneLayoutTest : public OpenLootboxSceneTest, public ::testing::WithParamInterface<Shape> {};

TEST_P(OpenLootboxSceneLayoutTest, TheChestCardAndButtonsFitTheWindowInItsLanguage) {
    // Language and size are set before the scene is loaded by Buy, so its texts and layout are
    // built for them from the start.
    engine::Application::SetSystemLocale(GetParam().language, GetParam().region);
    engine::Screen::SetResolution(GetParam().width, GetParam().height);
    const bool polish = std::string(GetParam().language) == "pl";
    const std::shared_ptr<SkinData> bike = SkinsLibrary::Shared()->FindSkin("Bike_Red");
    ASSERT_NE(bike, nullptr);
    // The look is tried beside the card because it brings the wear button and the skin's own name
    // into the layout.
    for (const ItemInfo& prize : {ItemInfo(ItemType::CARD_LEGENDARY, 10000, 2, 0),
                                  ItemInfo(ItemType::CONST_SKIN, 10000, 1, 200, bike)}) {
        SCOPED_TRACE(ItemTypeName(prize.itemType));
        OnePrize(LootBoxType::LEGENDARY, prize);
        Player().money = 100000;
        Buy(Table(LootBoxType::LEGENDARY));
        world.RunSeconds(0.5);
        // The layout is walked twice: here with the chest shut and the prize still hidden, and
        // again with everything out.
        const std::vector<uiwalk::Problem> shut = uiwalk::Walk(*Find("OpenLootboxCanvas"));
        EXPECT_TRUE(shut.empty()) << uiwalk::Describe(shut);
        WaitOpen();
        // The wear button waits half a second and then grows, so the second walk comes late enough
        // to measure it at full size.
        world.RunSeconds(1.2);
        // Proves that the language took hold; otherwise the Polish runs could pass while measuring
        // English texts.
        EXPECT_EQ(TextAt(kButtons + "Continue/Label"), polish ? "DALEJ" : "CONTINUE");
        const std::vector<uiwalk::Problem> open = uiwalk::Walk(*Find("OpenLootboxCanvas"));
        EXPECT_TRUE(open.empty()) << uiwalk::Describe(open);
    }
}

// Four window sizes in two languages make eight runs.
INSTANTIATE_TEST_SUITE_P(
    Windows, OpenLootboxSceneLayoutTest,
    ::testing::Values(Shape{1280, 720, "en", "US"}, Shape{1920, 1080, "en", "GB"}, Shape{720, 1280, "en", "US"},
                      Shape{1080, 2400, "en", "US"}, Shape{1280, 720, "pl", "PL"}, Shape{1920, 1080, "pl", "PL"},
                      Shape{720, 1280, "pl", "PL"}, Shape{1080, 2400, "pl", "PL"}),
    [](const ::testing::TestParamInfo<Shape>& info) {
        // Gives names such as pl_1080x2400, since test names may hold just letters, digits and
        // underscores. The region is left out, so two shapes with the same language and size would
        // clash.
        return std::string(info.param.language) + "_" + std::to_string(info.param.width) + "x" +
               std::to_string(info.param.height);
    });

}  // namespace
