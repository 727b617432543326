// The main menu's chests tab end to end, headless on the fixed clock with the shipped data and
// the game's own server on loopback: a box won in a race, unlocked after the server check and
// counted down on the server's clock, skipped for money into the opening scene; a waiting box
// opened for its full price; the countdown ending under an open preview; the shop's offers
// and bundles; the chances on every prize list; the notice on the chests tab; the back key;
// and the layout in four window shapes and two languages.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Assets.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/career/RaceReward.h"
#include "game/core/LanguageController.h"
#include "game/core/StringFormater.h"
#include "game/economy/PlayerCurrency.h"
#include "game/frontend/UI_ChestsNotifications.h"
#include "game/frontend/UI_Item.h"
#include "game/services/GlobalTimer.h"
#include "game/frontend/UI_ItemsPreviewList.h"
#include "game/frontend/UI_ItemsPreviewPanel.h"
#include "game/frontend/UI_LootBoxMenu.h"
#include "game/frontend/UI_LootBoxMenuTabButton.h"
#include "game/frontend/UI_LootBoxSlot.h"
#include "game/frontend/UI_LootBoxSlotStatusPanels.h"
#include "game/frontend/UI_LootboxShop.h"
#include "content/templates/LootboxTemplates.h"
#include "content/templates/MenuKit.h"
#include "game/economy/SkinData.h"
#include "tests/content/scenes/LootboxScreensSupport.h"
#include "tests/game/economy/EconomyTestSupport.h"
#include "tests/support/ColourBlindView.h"
#include "tests/support/UiLayoutWalk.h"

namespace {

using namespace lootboxscreens;
using State = LootBoxInInventoryState;

// Drives the chests screens through their object paths: a test fills the shared box manager, opens
// the menu, taps, lets game time pass, then compares what is shown with the manager's box states,
// the player's money and, in some tests, the save. Boxes are named by slot number, and in an empty
// inventory they take slots 1, 2, 3 in the order they are added. Waits after a tap cover the
// panels' closing and the answers of the server. The layout tests at the end reuse the same
// helpers over a table of window shapes.
constexpr int kCommonUnlockSeconds = 180;  // the shipped table's first row
// With the row above this makes one coin buy twelve seconds; the skip price further down is worked
// out from both numbers.
constexpr int kCommonOpenPrice = 15;

// Adds readers for the menu's slots, tabs and chances. They look the objects up anew at each call,
// so they keep working after the menu scene is loaded again, when pointers kept from before would
// not.
class LootboxMenuTest : public LootboxScreensTest {
protected:
    static UI_LootBoxSlot* SlotView(int id) {
        engine::GameObject* go = Find(kSlots + "Slot" + std::to_string(id));
        return go ? go->GetComponent<UI_LootBoxSlot>() : nullptr;
    }
    static UI_LootBoxMenu* Menu() { return engine::FindObjectOfType<UI_LootBoxMenu>(); }
    // True when the flag and the picture agree that the tab is selected, so a tab that changed its
    // state without changing its sprite fails the check. The tab must be in the scene.
    static bool TabSelected(const char* tab) {
        auto* button = Find(kMenu + "Tabs/" + tab)->GetComponent<UI_LootBoxMenuTabButton>();
        return button->isSelected && button->image->sprite == button->selectedSprite;
    }
    // The chances under the item views of the open preview, in order.
    static std::vector<std::string> Chances() {
        std::vector<std::string> texts;
        auto* list = engine::FindObjectOfType<UI_ItemsPreviewList>();
        // No open preview gives an empty list. Further down, a view without a Chance child adds no
        // entry, while one whose chance is switched off adds a marker text, so a test can tell the
        // two apart.
        if (!list) return texts;
        for (const auto& view : list->panelItems)
            if (view)
                if (engine::Transform* chance = view->transform().Find("Chance"))
                    texts.push_back(chance->gameObject().activeSelf()
                                        ? chance->gameObject().GetComponent<engine::Text>()->text
                                        : "<hidden>");
        return texts;
    }
};

// The menu picks its first tab by whether there are boxes, so the test opens it twice: once with
// nothing in the inventory and once after a box is added.
TEST_F(LootboxMenuTest, AnEmptyInventoryOpensOnTheShopAndOneBoxOnTheSlotsAndTheTabsSwitchViews) {
    OpenChests();
    ASSERT_NE(Menu(), nullptr);
    EXPECT_EQ(Menu()->CurrentTab(), UI_LootBoxMenu::Tab::Shop);
    EXPECT_TRUE(Shown(kShop + "Offer_COMMON"));
    EXPECT_FALSE(Shown(kSlots + "Slot1"));
    EXPECT_TRUE(TabSelected("Shop"));
    EXPECT_FALSE(TabSelected("Equipment"));

    Tap(kMenu + "Tabs/Equipment");
    EXPECT_EQ(Menu()->CurrentTab(), UI_LootBoxMenu::Tab::Equipment);
    EXPECT_TRUE(Shown(kSlots + "Slot1/Empty"));
    EXPECT_FALSE(Shown(kShop + "Offer_COMMON"));
    EXPECT_TRUE(TabSelected("Equipment"));
    EXPECT_FALSE(TabSelected("Shop"));
    // Tapping the selected tab again changes nothing.
    Tap(kMenu + "Tabs/Equipment");
    EXPECT_EQ(Menu()->CurrentTab(), UI_LootBoxMenu::Tab::Equipment);

    ASSERT_TRUE(Manager().AddLootBoxToInventory(LootBoxType::EPIC));
    OpenChests();
    EXPECT_EQ(Menu()->CurrentTab(), UI_LootBoxMenu::Tab::Equipment);
    EXPECT_TRUE(Shown(kSlots + "Slot1/Chest"));
    EXPECT_FALSE(Shown(kSlots + "Slot1/Empty"));
    EXPECT_EQ(Find(kSlots + "Slot1/Chest")->GetComponent<engine::Image>()->sprite, SlotView(1)->epicChestSprite);
    EXPECT_TRUE(Shown(kSlots + "Slot2/Empty"));
}

// With every colour left out, the slots still tell the kind of each chest (its crest) and the
// state of each box, and the tabs which page is shown (the pointer under the selected one).
TEST_F(LootboxMenuTest, ChestKindsBoxStatesAndTheSelectedTabAreToldByMoreThanColour) {
    ASSERT_TRUE(Manager().AddLootBoxToInventory(LootBoxType::COMMON));
    ASSERT_TRUE(Manager().AddLootBoxToInventory(LootBoxType::EPIC));
    ASSERT_TRUE(Manager().AddLootBoxToInventory(LootBoxType::LEGENDARY));
    OpenChests();
    auto slot = [](int id, const char* part = "") {
        return colourblind::View(*Find(kSlots + "Slot" + std::to_string(id) + part));
    };
    // The chest pictures themselves: the unlock times under them may well be alike.
    const std::vector<std::vector<std::string>> chests = {slot(1, "/Chest"), slot(2, "/Chest"), slot(3, "/Chest")};
    // Compares each pair once: slots 1-2, 1-3 and 2-3.
    for (size_t i = 0; i < chests.size(); ++i)
        for (size_t j = i + 1; j < chests.size(); ++j) {
            EXPECT_NE(chests[i], chests[j]) << "slots " << i + 1 << " and " << j + 1 << "\n"
                                            << colourblind::Difference(chests[i], chests[j]);
        }
    // Taken while no box is unlocking. The changed slots are compared with these views below, so
    // they have to be read before BeginUnboxing.
    const std::vector<std::vector<std::string>> waiting = {slot(1), slot(2), slot(3)};
    const auto equipmentShown = colourblind::View(*Find(kMenu + "Tabs/Equipment"));

    // Unlocking, waiting behind it, and ready: each unlike the same box waiting.
    ASSERT_TRUE(Manager().BeginUnboxing(*Manager().FindLootBoxAtSlot(1)));
    // The state is written straight into the box to avoid waiting out a countdown; opening the
    // chests again then shows it.
    Manager().FindLootBoxAtSlot(3)->state = State::ReadyToOpen;
    OpenChests();
    ASSERT_TRUE(Shown(kSlots + "Slot1/Status/TimeUnboxing"));
    ASSERT_TRUE(Shown(kSlots + "Slot2/Status/MoneyUnboxing"));
    ASSERT_TRUE(Shown(kSlots + "Slot3/Status/ReadyToOpen"));
    for (int id = 1; id <= 3; ++id) {
        const auto now = slot(id);
        // Slot numbers start at 1 and the vector at 0: slot 3 is compared with waiting[2].
        const auto& before = waiting[static_cast<size_t>(id - 1)];
        EXPECT_NE(now, before) << "slot " << id << "\n" << colourblind::Difference(before, now);
    }

    Tap(kMenu + "Tabs/Shop");
    ASSERT_TRUE(TabSelected("Shop"));
    const auto equipmentHidden = colourblind::View(*Find(kMenu + "Tabs/Equipment"));
    EXPECT_NE(equipmentHidden, equipmentShown) << colourblind::Difference(equipmentShown, equipmentHidden);
}

// With every colour left out, a skin prize still tells its rarity, in a chest's list of
// prizes and on the card the chest throws out.
TEST_F(LootboxMenuTest, ASkinPrizesRarityIsToldByMoreThanColour) {
    engine::RectTransform& canvas = content::menu::MenuCanvas("TestCanvas");
    const SkinRarity rarities[] = {SkinRarity::Normal, SkinRarity::Special, SkinRarity::Legendary};
    for (const auto& [list, views] : {std::pair{"preview list", content::LootboxTemplates::PreviewItemViews()},
                                      std::pair{"prize card", content::LootboxTemplates::PrizeCards()}}) {
        SCOPED_TRACE(list);
        const engine::Template* skinView = nullptr;
        // The loop does not stop at a match, so the last skin view would win. The pointer reaches
        // into views, which lives until the outer loop ends.
        for (const ItemPreviewTemplate& view : views)
            if (view.itemType == ItemType::CONST_SKIN) skinView = &view.itemTemplate;
        ASSERT_NE(skinView, nullptr);
        std::vector<std::vector<std::string>> seen;
        for (SkinRarity rarity : rarities) {
            auto skin = std::make_shared<BodySkinData>();
            skin->skinRarity = rarity;
            engine::GameObject& item = engine::Instantiate(*skinView, &canvas.transform());
            item.GetComponent<UI_Item>()->InitializeItem(ItemInfo(ItemType::CONST_SKIN, 100, 1, 0, skin));
            world.RunFrames(1);
            seen.push_back(colourblind::View(item));
            // Removed at once, so the canvas holds one of these items at a time and the next view
            // is taken under the same conditions.
            engine::Object::DestroyImmediate(&item);
        }
        for (size_t i = 0; i < seen.size(); ++i)
            for (size_t j = i + 1; j < seen.size(); ++j) {
                EXPECT_NE(seen[i], seen[j]) << static_cast<int>(rarities[i]) << " / " << static_cast<int>(rarities[j])
                                            << "\n" << colourblind::Difference(seen[i], seen[j]);
            }
    }
}

TEST_F(LootboxMenuTest, ABoxWonInARaceUnlocksOnTheServersClockAndIsSkippedForMoneyIntoTheOpeningScene) {
    // A single prize with the whole weight makes the box's content certain: the money check at the
    // end counts on the 200, and the preview shows one chance of 100.0%.
    OnePrize(LootBoxType::COMMON, ItemInfo(ItemType::MONEY, 10000, 200, 0));
    RaceReward::GrantItemsList(std::vector<ItemInfo>{ItemInfo(ItemType::LOOTBOX_COMMON, 100, 1, 1)});
    ASSERT_EQ(Manager().GetLootBoxesInInventory().size(), 1u);
    OpenChests();
    EXPECT_EQ(TextAt(kSlots + "Slot1/Status/TimeLocked/Time"), StringFormater::FormatSeconds(kCommonUnlockSeconds));

    TapAndSettle(kSlots + "Slot1");
    ASSERT_TRUE(Shown(kPreview + "Actions/Unlock"));
    EXPECT_FALSE(Shown(kPreview + "Actions/Skip"));
    EXPECT_EQ(TextAt(kPreview + "Title"), "COMMON CHEST");
    EXPECT_EQ(TextAt(kPreview + "Actions/Unlock/Time"), StringFormater::FormatSeconds(kCommonUnlockSeconds));
    EXPECT_EQ(Chances(), std::vector<std::string>{"100.0%"});

    Tap(kPreview + "Actions/Unlock");
    // The tap merely starts the unlock; the box changes state after the server has answered, so
    // the test waits on the state and not for a fixed time.
    ASSERT_TRUE(world.RunUntil([&] { return Manager().FindLootBoxAtSlot(1)->state == State::TimeUnboxing; }, 10.0))
        << "the server check answers";
    world.RunSeconds(0.5);
    EXPECT_FALSE(Shown("MainMenuCanvas/LootboxPreview")) << "the unlock button closed the preview";
    ASSERT_TRUE(Shown(kSlots + "Slot1/Status/TimeUnboxing"));
    EXPECT_EQ(economy_test::ReadSave(world)->lootBoxesInInventory.lootBoxes[0].state, State::TimeUnboxing);

    // The countdown follows the time the game server's clock hands out.
    UI_LootBoxSlot* slot = SlotView(1);
    ASSERT_TRUE(world.RunUntil([] { return GlobalTimer::instance()->updateTimers; }, 10.0)) << "the server's time is known";
    const float started = slot->timer;
    EXPECT_GT(started, kCommonUnlockSeconds - 5.0f);
    world.RunSeconds(3.0);
    // Frame time as it passes, corrected by the server's own clock at each of its answers.
    EXPECT_LT(slot->timer, started - 1.0f);
    // The bounds leave room for the server's corrections: with 179 at the start, three seconds
    // later the timer must lie between 175.5 and 178.
    EXPECT_GT(slot->timer, started - 3.5f);
    EXPECT_EQ(TextAt(kSlots + "Slot1/Status/TimeUnboxing/Bar/Time"), StringFormater::FormatSeconds(ShownSeconds(slot->timer)));
    // The bar shows the share of time left: 90 of 180 seconds fill it to 0.5.
    EXPECT_NEAR(Find(kSlots + "Slot1/Status/TimeUnboxing/Bar/Fill")->GetComponent<engine::Image>()->fillAmount,
                slot->timer / kCommonUnlockSeconds, 0.01f);

    TapAndSettle(kSlots + "Slot1");
    ASSERT_TRUE(Shown(kPreview + "Actions/Skip"));
    // Price for the time left, fractions dropped: with 176.5 seconds it is 176.5 * 15 / 180 =
    // 14.7, so 14. The full 15 is due with all 180 seconds left.
    const int price = static_cast<int>(std::trunc(slot->timer * kCommonOpenPrice / kCommonUnlockSeconds));
    EXPECT_EQ(TextAt(kPreview + "Actions/Skip/PriceLine/Price"), std::to_string(price));
    const int32_t before = PlayerCurrency::Money();

    Tap(kPreview + "Actions/Skip");
    ASSERT_TRUE(ArriveAt("OpenLootboxScene"));
    // The box's fixed prize is credited by the time the scene is reached: 1000 before and a price
    // of 14 end at 1186.
    EXPECT_EQ(PlayerCurrency::Money(), before - price + 200);
    const PlayerData saved = *economy_test::ReadSave(world);
    EXPECT_EQ(saved.money, before - price + 200) << "paid and credited in the save";
    EXPECT_TRUE(saved.lootBoxesInInventory.lootBoxes.empty());
    EXPECT_EQ(saved.howManyTimesOpenedLootBoxTypes.GetHowManyTimesOpened(LootBoxType::COMMON), 1u);
    EXPECT_TRUE(Globals::instance()->lootboxesToOpen.empty()) << "the scene took its box";
    EXPECT_FALSE(Globals::instance()->openedLootbox);
}

TEST_F(LootboxMenuTest, AServerThatCannotBeReachedShowsTheProblemPanelAndTheBoxStaysLocked) {
    // Set before the chests are opened, and points at a loopback port where no server is expected,
    // so the unlock check fails.
    GameSettings::Override(GameSettings::ServerUrlKey, "http://127.0.0.1:9/");
    ASSERT_TRUE(Manager().AddLootBoxToInventory(LootBoxType::COMMON));
    OpenChests();
    TapAndSettle(kSlots + "Slot1");
    Tap(kPreview + "Actions/Unlock");
    ASSERT_TRUE(world.RunUntil([] { return engine::GameObject::Find("UI_ProblemPanel_ServerProblem") != nullptr; }, 15.0));
    EXPECT_EQ(Manager().FindLootBoxAtSlot(1)->state, State::TimeLocked);
    EXPECT_TRUE(Shown(kSlots + "Slot1/Status/TimeLocked"));
}

TEST_F(LootboxMenuTest, AWaitingBoxOpensForItsFullPriceAtOnceAndWithoutTheMoneyNothingHappens) {
    // The prize is gems, so the money at the end shows the price alone: exactly the price
    // beforehand leaves 0.
    OnePrize(LootBoxType::EPIC, ItemInfo(ItemType::DIAMONDS, 10000, 3, 0));
    ASSERT_TRUE(Manager().AddLootBoxToInventory(LootBoxType::COMMON));
    ASSERT_TRUE(Manager().AddLootBoxToInventory(LootBoxType::EPIC));
    // Started through the manager, without the preview and its server check. While slot 1 unlocks,
    // the box in slot 2 changes to its money state.
    ASSERT_TRUE(Manager().BeginUnboxing(*Manager().FindLootBoxAtSlot(1)));
    OpenChests();
    ASSERT_TRUE(Shown(kSlots + "Slot2/Status/MoneyUnboxing"));
    const int price = Manager().GetMoneyOpenPriceBoxOfType(*Manager().FindLootBoxAtSlot(2));
    EXPECT_EQ(TextAt(kSlots + "Slot2/Status/MoneyUnboxing/Row/Price"), std::to_string(price));

    // One coin short is the nearest refused amount; the exact price further down is accepted, so
    // the two together fix the limit.
    Player().money = price - 1;
    Tap(kSlots + "Slot2");
    world.RunSeconds(0.5);
    EXPECT_EQ(ActiveScene(), "MainMenu");
    EXPECT_FALSE(Shown("MainMenuCanvas/LootboxPreview")) << "a waiting box has no preview";
    EXPECT_EQ(Manager().FindLootBoxAtSlot(2)->state, State::MoneyUboxing);
    EXPECT_EQ(PlayerCurrency::Money(), price - 1);

    Player().money = price;
    const int32_t gems = PlayerCurrency::Gems();
    Tap(kSlots + "Slot2");
    ASSERT_TRUE(ArriveAt("OpenLootboxScene"));
    EXPECT_EQ(PlayerCurrency::Money(), 0);
    EXPECT_EQ(PlayerCurrency::Gems(), gems + 3);
    EXPECT_EQ(Manager().FindLootBoxAtSlot(2), nullptr);
    EXPECT_EQ(Manager().FindLootBoxAtSlot(1)->state, State::TimeUnboxing) << "the other box unlocks on";
}

TEST_F(LootboxMenuTest, TheCountdownEndingUnderAnOpenPreviewSwapsSkipForOpenAndFreesTheWaitingBoxes) {
    for (LootBoxInfo& info : Manager().lootBoxesInfo)
        // Long enough that a slow machine (the sanitizer build on two cores) cannot use it up in
        // wall-clock time while the server's time is fetched and the preview reopened.
        for (LootBoxUnboxingRange& row : info.unboxingRanges) row.timeToOpen = 8;
    ASSERT_TRUE(Manager().AddLootBoxToInventory(LootBoxType::COMMON));
    ASSERT_TRUE(Manager().AddLootBoxToInventory(LootBoxType::LEGENDARY));
    OpenChests();
    TapAndSettle(kSlots + "Slot1");
    Tap(kPreview + "Actions/Unlock");
    // Slot 2 turning to its money state is the sign that slot 1 has begun to unlock, which needs
    // the server's answer first.
    ASSERT_TRUE(world.RunUntil([&] { return Shown(kSlots + "Slot2/Status/MoneyUnboxing"); }, 10.0));
    world.RunSeconds(0.5);
    TapAndSettle(kSlots + "Slot1");
    ASSERT_TRUE(Shown(kPreview + "Actions/Skip"));

    // Twelve seconds cover the whole eight-second countdown. The preview stays open meanwhile, so
    // the buttons have to be swapped in place.
    ASSERT_TRUE(world.RunUntil([&] { return Shown(kPreview + "Actions/Open"); }, 12.0));
    EXPECT_FALSE(Shown(kPreview + "Actions/Skip"));
    EXPECT_EQ(Manager().FindLootBoxAtSlot(1)->state, State::ReadyToOpen);
    EXPECT_TRUE(Shown(kSlots + "Slot1/Status/ReadyToOpen"));
    // Slot 2 goes back from its money state to TimeLocked: opening it for money was on offer while
    // slot 1 was unlocking, and that ended with the countdown.
    EXPECT_TRUE(Shown(kSlots + "Slot2/Status/TimeLocked")) << "nothing unlocks now";
    EXPECT_EQ(economy_test::ReadSave(world)->lootBoxesInInventory.lootBoxes[0].state, State::ReadyToOpen);

    Tap(kPreview + "Actions/Open");
    ASSERT_TRUE(ArriveAt("OpenLootboxScene"));
    EXPECT_EQ(Manager().FindLootBoxAtSlot(1), nullptr);
}

TEST_F(LootboxMenuTest, TheSkipPriceIsRewrittenOnlyEveryFiveShownSeconds) {
    engine::GameObject& made = engine::Instantiate(content::LootboxTemplates::PreviewPanel(LootBoxType::COMMON));
    auto* panel = made.GetComponent<UI_ItemsPreviewPanel>();
    ASSERT_NE(panel, nullptr);
    panel->ShowSkipButton(1000.0f, 100);
    EXPECT_EQ(panel->skipPriceText->text, "100");
    EXPECT_EQ(panel->skipTimeText->text, StringFormater::FormatSeconds(1000));
    struct Step {
        float remaining;
        int price;
        const char* shownPrice;
    };
    // The steps pass lower prices than the text shows. 99 and 98 come between two rewrites and are
    // not shown; at 995.2 the text still says 100, at 995.0 it becomes 97, 96 is passed over, and
    // 990.0 brings 95. The fraction in 995.2 matters: the shown second has not reached 995 yet.
    for (const Step step : {Step{998.5f, 99, "100"}, Step{996.0f, 99, "100"}, Step{995.2f, 98, "100"},
                            Step{995.0f, 97, "97"}, Step{991.0f, 96, "97"}, Step{990.0f, 95, "95"}}) {
        panel->UpdateSkipButton(step.remaining, step.price);
        EXPECT_EQ(panel->skipPriceText->text, step.shownPrice) << step.remaining;
        // The time, unlike the price, follows at each step.
        EXPECT_EQ(panel->skipTimeText->text, StringFormater::FormatSeconds(ShownSeconds(step.remaining)));
    }
}

TEST_F(LootboxMenuTest, EveryPrizeListShowsEachPrizesChanceAndTheyAddUpToAHundred) {
    // One panel serves all the lists in this test, so a view left over from the list before would
    // show up in the size checks.
    engine::GameObject& made = engine::Instantiate(content::LootboxTemplates::PreviewPanel(LootBoxType::COMMON));
    auto* panel = made.GetComponent<UI_ItemsPreviewPanel>();
    for (LootBoxType type : {LootBoxType::COMMON, LootBoxType::EPIC, LootBoxType::LEGENDARY}) {
        const LootBoxInfo* info = Manager().GetLootBoxInfoOfType(type);
        ASSERT_NE(info, nullptr);
        panel->ShowLootboxPreview(*info);
        world.RunFrames(1);
        const std::vector<std::string> shown = Chances();
        ASSERT_EQ(shown.size(), info->itemsInfo.size()) << "every prize has a view";
        double sum = 0.0;
        for (size_t i = 0; i < shown.size(); ++i) {
            // The sign is checked first; std::stod then reads the number and stops at it, 12.5%
            // giving 12.5.
            ASSERT_EQ(shown[i].back(), '%') << shown[i];
            const double percent = std::stod(shown[i]);
            // In the shipped lists the weights are hundredths of a percent, 2500 being 25.0%. The
            // tolerance 0.05 is the most that rounding to a tenth can move a value.
            EXPECT_NEAR(percent, info->itemsInfo[i].chanceToDrop / 100.0, 0.05) << shown[i];
            sum += percent;
        }
        // The sum is of the rounded texts, so the rounding errors of a shipped list have to cancel
        // or be absent; three equal weights, as below, would give 99.9.
        EXPECT_NEAR(sum, 100.0, 1e-9) << LootBoxTypeToString(type);
    }
    // Weights that do not divide evenly are rounded to a tenth, written in the game's language.
    LootBoxInfo thirds;
    thirds.type = LootBoxType::COMMON;
    // The second value is the weight, shared out over the list's own total: 1, 1 and 2 make 4,
    // hence 25, 25 and 50 percent. With the last one lowered to 1 the total is 3.
    thirds.itemsInfo = {ItemInfo(ItemType::MONEY, 1, 10, 0), ItemInfo(ItemType::XP, 1, 10, 0),
                        ItemInfo(ItemType::DIAMONDS, 2, 1, 0)};
    panel->ShowLootboxPreview(thirds);
    EXPECT_EQ(Chances(), (std::vector<std::string>{"25.0%", "25.0%", "50.0%"}));
    thirds.itemsInfo[2].chanceToDrop = 1;
    panel->ShowLootboxPreview(thirds);
    EXPECT_EQ(Chances(), (std::vector<std::string>{"33.3%", "33.3%", "33.3%"}));
    LanguageController::instance()->ForceLanguage(engine::SystemLanguage::Polish);
    panel->ShowLootboxPreview(thirds);
    EXPECT_EQ(Chances(), (std::vector<std::string>{"33,3%", "33,3%", "33,3%"}));
    // A bundle gives every box it lists: no chances.
    const std::optional<LootBoxInfo> bundle = engine::Assets::Load<LootBoxInfo>("LootboxData/Bundles/Bundle_Starter");
    ASSERT_TRUE(bundle);
    panel->ShowLootboxPreview(*bundle);
    // One hidden entry per listed box: the views are there and have a chance label, but it is
    // switched off.
    EXPECT_EQ(Chances(), std::vector<std::string>(bundle->itemsInfo.size(), "<hidden>"));
}

TEST_F(LootboxMenuTest, TheShopSellsAnOfferForItsPriceAndARefusedPurchaseLeavesEverythingAsItWas) {
    // The 40 is all the player owns after paying the exact price, so the final sum proves both the
    // payment and the prize.
    OnePrize(LootBoxType::COMMON, ItemInfo(ItemType::MONEY, 10000, 40, 0));
    OpenChests();
    const int price = Manager().GetLootBoxInfoOfType(LootBoxType::COMMON)->moneyBuyPrice;
    EXPECT_EQ(TextAt(kShop + "Offer_COMMON/Price/Line/Price"), std::to_string(price));
    TapAndSettle(kShop + "Offer_COMMON");
    ASSERT_TRUE(Shown(kPreview + "Actions/Buy"));
    EXPECT_EQ(TextAt(kPreview + "Actions/Buy/PriceLine/Price"), std::to_string(price));

    Player().money = price - 1;
    Tap(kPreview + "Actions/Buy");
    world.RunSeconds(0.5);
    EXPECT_EQ(ActiveScene(), "MainMenu");
    EXPECT_TRUE(Shown(kPreview + "Actions/Buy")) << "the offer stays open";
    EXPECT_EQ(PlayerCurrency::Money(), price - 1);
    EXPECT_TRUE(Globals::instance()->lootboxesToOpen.empty());

    Player().money = price;
    Tap(kPreview + "Actions/Buy");
    ASSERT_TRUE(ArriveAt("OpenLootboxScene"));
    EXPECT_EQ(PlayerCurrency::Money(), 40);
    EXPECT_EQ(economy_test::ReadSave(world)->money, 40);
    // A bought box stays in openedLootbox after the scene has loaded, whereas the box skipped from
    // a slot in the earlier test leaves that field empty.
    ASSERT_TRUE(Globals::instance()->openedLootbox);
    EXPECT_EQ(Globals::instance()->openedLootbox->type, LootBoxType::COMMON);
    EXPECT_EQ(Manager().GetLootBoxesInInventory().size(), 0u) << "a bought box takes no slot";
}

TEST_F(LootboxMenuTest, TheBackKeyClosesThePreviewOpenedLastAndLeavesTheMenuAsItWas) {
    ASSERT_TRUE(Manager().AddLootBoxToInventory(LootBoxType::LEGENDARY));
    OpenChests();
    TapAndSettle(kSlots + "Slot1");
    ASSERT_TRUE(Shown("MainMenuCanvas/LootboxPreview"));
    EXPECT_EQ(TextAt(kPreview + "Title"), "LEGENDARY CHEST");
    Back();
    world.RunSeconds(0.6);
    EXPECT_FALSE(Shown("MainMenuCanvas/LootboxPreview"));
    EXPECT_EQ(ActiveScene(), "MainMenu");
    EXPECT_EQ(Manager().FindLootBoxAtSlot(1)->state, State::TimeLocked);

    Tap(kMenu + "Tabs/Shop");
    TapAndSettle(kShop + "Offer_Starter");
    ASSERT_TRUE(Shown(kPreview + "Actions/Buy"));
    Tap(kPreview + "Close");
    world.RunSeconds(0.6);
    EXPECT_FALSE(Shown("MainMenuCanvas/LootboxPreview"));
    // With no panel open the back key is the main menu's, which stays on the chests.
    Back();
    world.RunSeconds(0.6);
    EXPECT_EQ(ActiveScene(), "MainMenu");
    EXPECT_NE(Menu(), nullptr);
}

TEST_F(LootboxMenuTest, TheChestsNoticeCountsTheBoxesSlidesInForEveryOfferedBoxAndHidesOnTheChestsTab) {
    const std::string notice = "MainMenuCanvas/BottomPanel/Tabs/Chests/ChestsNotice";
    ASSERT_TRUE(Manager().AddLootBoxToInventory(LootBoxType::COMMON));
    ASSERT_TRUE(Manager().AddLootBoxToInventory(LootBoxType::EPIC));
    // On another tab than the career, whose first-visit tutorial would hold the tabs.
    Globals::instance()->LastMenu = UIMenuType::Rivalry;
    ASSERT_TRUE(engine::Runtime::current().LoadSceneImmediate("MainMenu"));
    world.RunSeconds(1.0);
    // The pointer is good until the scene is loaded again at the end of the test, where the notice
    // is looked up anew.
    auto* chests = Find(notice)->GetComponent<UI_ChestsNotifications>();
    EXPECT_FLOAT_EQ(chests->visibleAmount, 1.0f) << "new boxes since the chests were last seen";
    EXPECT_EQ(TextAt(notice + "/Count"), "2");

    Tap("MainMenuCanvas/BottomPanel/Tabs/Chests");
    world.RunSeconds(1.0);
    EXPECT_FLOAT_EQ(chests->visibleAmount, 0.0f);
    // Visiting the chests clears the stored flag as well, so the notice does not come back at the
    // next load without a new box.
    EXPECT_EQ(engine::PlayerPrefs::GetInt(LootBoxesManager::kShouldOpenChestNotificationKey), 0);

    // On another tab with every slot taken: a box won now is lost, and still announced.
    Tap("MainMenuCanvas/BottomPanel/Tabs/Rivalry");
    world.RunSeconds(1.0);
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(Manager().AddLootBoxToInventory(LootBoxType::COMMON));
    // The boxes just won may have called the notice in already. Hidden again, it starts its slide
    // with the refused box.
    chests->Hide();
    EXPECT_FALSE(Manager().AddLootBoxToInventory(LootBoxType::LEGENDARY));
    world.RunSeconds(0.2);
    // Half of the slide has passed, so the amount lies between the ends; the wide bounds do not
    // depend on the exact curve. The 0.3 s that follow bring the total to 0.5 s, past the end.
    EXPECT_GT(chests->visibleAmount, 0.2f);
    EXPECT_LT(chests->visibleAmount, 1.0f) << "sliding in over 0.4 s";
    world.RunSeconds(0.3);
    EXPECT_FLOAT_EQ(chests->visibleAmount, 1.0f);
    // Two boxes from the start and three more: the refused one is not counted.
    EXPECT_EQ(TextAt(notice + "/Count"), "5");
    EXPECT_EQ(engine::PlayerPrefs::GetInt(LootBoxesManager::kShouldOpenChestNotificationKey), 1);

    // A fresh start without new boxes keeps it hidden.
    engine::PlayerPrefs::SetInt(LootBoxesManager::kShouldOpenChestNotificationKey, 0);
    ASSERT_TRUE(engine::Runtime::current().LoadSceneImmediate("MainMenu"));
    world.RunSeconds(1.0);
    EXPECT_FLOAT_EQ(Find(notice)->GetComponent<UI_ChestsNotifications>()->visibleAmount, 0.0f);
}

TEST_F(LootboxMenuTest, TheSlotsFullWarningOfACountryMapLeadsToTheChestsWithTheFullSlots) {
    while (!Manager().IsEquipmentFull()) ASSERT_TRUE(Manager().AddLootBoxToInventory(LootBoxType::COMMON));
    // These globals choose the menu the scene opens on, here a country map, so they are set before
    // the load.
    Globals::instance()->LastMenu = UIMenuType::CarrierMap;
    Globals::instance()->LastVisitedWorld = 1;
    ASSERT_TRUE(engine::Runtime::current().LoadSceneImmediate("MainMenu"));
    world.RunSeconds(1.0);
    // With the slots full the tap on a level raises the warning, whose button is the way to the
    // chests tested here.
    Tap("MainMenuCanvas/SubMenu/CountryMapMenu/MapRoot/Map1/Level1");
    world.RunSeconds(0.6);
    ASSERT_TRUE(Shown("MainMenuCanvas/LootboxSlotsFullPanel/Window/Chests"));
    Tap("MainMenuCanvas/LootboxSlotsFullPanel/Window/Chests");
    world.RunSeconds(1.5);
    ASSERT_NE(Menu(), nullptr);
    EXPECT_EQ(Menu()->CurrentTab(), UI_LootBoxMenu::Tab::Equipment);
    for (int32_t id : LootBoxesManager::slotsId)
        EXPECT_TRUE(Shown(kSlots + "Slot" + std::to_string(id) + "/Status/TimeLocked")) << id;
    EXPECT_FALSE(Shown("MainMenuCanvas/LootboxSlotsFullPanel"));
}

// One window size and system locale; the region goes with the language into SetSystemLocale but
// not into the test's name.
struct Shape {
    int width, height;
    const char* language;
    const char* region;
};

// Joins the chests helpers with a Shape parameter, so the body below runs once per entry of the
// table.
class LootboxMenuLayoutTest : public LootboxMenuTest, public ::testing::WithParamInterface<Shape> {};

TEST_P(LootboxMenuLayoutTest, SlotsPreviewsAndShopFitTheWindowInItsLanguage) {
    // Locale and window size are set before the chests open, so the screens are built with them
    // from the start.
    engine::Application::SetSystemLocale(GetParam().language, GetParam().region);
    engine::Screen::SetResolution(GetParam().width, GetParam().height);
    // A box in each state.
    for (LootBoxType type : {LootBoxType::EPIC, LootBoxType::COMMON, LootBoxType::LEGENDARY, LootBoxType::COMMON})
        ASSERT_TRUE(Manager().AddLootBoxToInventory(type));
    // Slot 1 counts down, slot 2 waits for money behind it, and slot 3 is set to ready by hand.
    ASSERT_TRUE(Manager().BeginUnboxing(*Manager().FindLootBoxAtSlot(1)));
    Manager().FindLootBoxAtSlot(3)->state = State::ReadyToOpen;
    OpenChests();
    world.RunSeconds(1.0);
    // A preview covers the menu: its own tree is what the player reads.
    auto walk = [&](const char* what, const char* root = "MainMenuCanvas") {
        SCOPED_TRACE(what);
        // A failed ASSERT in a lambda leaves the lambda alone, so the walks after it still run and
        // report.
        ASSERT_TRUE(Shown(root)) << root;
        const std::vector<uiwalk::Problem> problems = uiwalk::Walk(*Find(root));
        EXPECT_TRUE(problems.empty()) << uiwalk::Describe(problems);
    };
    ASSERT_TRUE(Shown(kSlots + "Slot2/Status/MoneyUnboxing"));
    walk("slots");
    // The waiting boxes open for money at once: they have no preview.
    for (int slot : {1, 3}) {
        TapAndSettle(kSlots + "Slot" + std::to_string(slot));
        // The temporary string lives until the call is over, so its c_str() stays valid for the
        // trace.
        walk(("preview of slot " + std::to_string(slot)).c_str(), "MainMenuCanvas/LootboxPreview");
        Back();
        world.RunSeconds(0.6);
    }
    Tap(kMenu + "Tabs/Shop");
    world.RunSeconds(0.3);
    walk("shop");
    for (const char* offer : {"Offer_EPIC", "Offer_Champion"}) {
        TapAndSettle(kShop + offer);
        walk(offer, "MainMenuCanvas/LootboxPreview");
        Back();
        world.RunSeconds(0.6);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Windows, LootboxMenuLayoutTest,
    ::testing::Values(Shape{1280, 720, "en", "US"}, Shape{1920, 1080, "en", "GB"}, Shape{720, 1280, "en", "US"},
                      Shape{1080, 2400, "en", "US"}, Shape{1280, 720, "pl", "PL"}, Shape{1920, 1080, "pl", "PL"},
                      Shape{720, 1280, "pl", "PL"}, Shape{1080, 2400, "pl", "PL"}),
    [](const ::testing::TestParamInfo<Shape>& info) {
        // GoogleTest wants unique names of letters, digits and underscores: en_1280x720 for the
        // first. The region is left out, which works because no pair of language and size occurs
        // twice.
        return std::string(info.param.language) + "_" + std::to_string(info.param.width) + "x" +
               std::to_string(info.param.height);
    });

}  // namespace
