/*
 * Takes the skins shop through previews, purchases and refused purchases, and checks the cards,
 * the worn skins, the events and the save. The fixture builds the screen the shop works on and
 * records the events and the panels it opens, so a test can read afterwards what happened and in
 * which order. EquipPreview comes first and chooses the current skin or set; BuyCurrentSkin then
 * acts on that choice. The world has to exist before the fixture, which writes the catalogue into
 * it and then asks for the manager.
 */
#include "game/economy/SkinsShop.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/testing/World.h"
#include "game/services/UserPreferences.h"
#include "game/economy/INotEnoughCardsPanel.h"
#include "game/economy/PlayerCurrency.h"
#include "game/economy/SkinsManager.h"
#include "tests/game/economy/EconomyTestSupport.h"

namespace {

// Stands in for the not-enough-cards screen: what it was asked to show.
class RecordingCardsPanel : public engine::Behaviour, public INotEnoughCardsPanel {
public:
    // Adds to a list instead of keeping the last call, so a panel that is shown twice is noticed.
    void Show(SkinRarity rarity, int32_t missing) override { shown.push_back({rarity, missing}); }
    struct Shown {
        SkinRarity rarity;
        int32_t missing;
        // Lets the tests compare whole vectors of calls in one expectation.
        bool operator==(const Shown&) const = default;
    };
    std::vector<Shown> shown;
};

// The event handlers capture this, so the fixture must stay where it was built and be alive
// whenever the shop raises an event.
struct ShopFixture {
    explicit ShopFixture(engine::testing::World& world) {
        economy_test::WriteSkinsLibrary(world);
        manager = SkinsManager::instance();
        engine::GameObject& screen = engine::GameObject::Create("SkinsScreen");
        model = &engine::GameObject::Create("PreviewModel", &screen.transform())
                     .AddComponent<DriverSkinsController>();
        buyButton = &engine::GameObject::Create("BuyButton", &screen.transform());
        shop = &screen.AddComponent<SkinsShop>();
        shop->skinsController = model;
        shop->buyButton = buyButton;
        // The shop makes its panel from this template when cards are short. The recording
        // component on the new object is then found by its type.
        shop->notEnoughCardsPanelTemplate = engine::Template{
            "NotEnoughCards",
            [](engine::GameObject& root) { root.AddComponent<RecordingCardsPanel>(); }};
        // Starts hidden, so a button seen active later was switched on by the shop.
        buyButton->SetActive(false);
        SkinsShop::OnSkinChanged() += [this](SkinData& s) { changed.push_back(s.name); };
        SkinsShop::OnSkinUnlocked() += [this](SkinData& s) { unlocked.push_back(s.name); };
        // Sets go into the same list as single skins, which lets a test check the order between
        // the two kinds of event.
        SkinsShop::OnSetUnlocked() += [this](SkinsSet& s) { unlocked.push_back(s.name); };
    }

    // The fixture has no pointer to the panels made from the template, so it collects the calls
    // from those present in the world.
    std::vector<RecordingCardsPanel::Shown> PanelsShown() const {
        std::vector<RecordingCardsPanel::Shown> all;
        for (RecordingCardsPanel* panel : engine::FindObjectsOfType<RecordingCardsPanel>())
            all.insert(all.end(), panel->shown.begin(), panel->shown.end());
        return all;
    }

    SkinsManager* manager = nullptr;
    DriverSkinsController* model = nullptr;
    engine::GameObject* buyButton = nullptr;
    SkinsShop* shop = nullptr;
    std::vector<std::string> changed, unlocked;
};

TEST(SkinsShopTest, PreviewingALockedSkinOffersItWithoutWearingItAndAnOwnedOneIsWornAndSaved) {
    engine::testing::World world;
    ShopFixture f(world);
    PlayerData& data = UserPreferences::instance()->playerData;

    // A locked skin only becomes the current choice and brings up the buy button; the worn helmet,
    // the player data and the change event stay untouched.
    f.shop->EquipPreview(f.manager->GetSkin("Helmet_Fire"));
    EXPECT_TRUE(f.buyButton->activeSelf());
    EXPECT_EQ(f.shop->currentSkin, f.manager->GetSkin("Helmet_Fire"));
    EXPECT_EQ(f.manager->GetEquippedSkin(SkinType::Helmet)->name, "Helmet_Default");
    EXPECT_TRUE(data.equippedSkinsNames.empty());
    EXPECT_TRUE(f.changed.empty());

    f.shop->EquipPreview(f.manager->GetSkin("Helmet_Gold"));  // owned by its authored value
    EXPECT_FALSE(f.buyButton->activeSelf());
    EXPECT_EQ(f.manager->GetEquippedSkin(SkinType::Helmet)->name, "Helmet_Gold");
    EXPECT_EQ(f.changed, std::vector<std::string>{"Helmet_Gold"});
    // Stops the test here if nothing was saved, before the next line indexes the list. The helmet
    // is the first kind in it.
    ASSERT_FALSE(economy_test::ReadSave(world)->equippedSkinsNames.empty());
    EXPECT_EQ(economy_test::ReadSave(world)->equippedSkinsNames[0].name, "Helmet_Gold");
}

TEST(SkinsShopTest, TooFewCardsOpenThePanelWithTheMissingCountAndSpendNothing) {
    engine::testing::World world;
    ShopFixture f(world);
    PlayerCurrency::AddCards(SkinRarity::Special, 3);

    f.shop->EquipPreview(f.manager->GetSkin("Bike_Fast"));  // Special, cost 5
    f.shop->BuyCurrentSkin();
    // The bike costs 5 and the player holds 3, so 2 are missing.
    EXPECT_EQ(f.PanelsShown(), (std::vector<RecordingCardsPanel::Shown>{{SkinRarity::Special, 2}}));
    EXPECT_EQ(PlayerCurrency::GetCardsCount(SkinRarity::Special), 3);
    EXPECT_FALSE(f.manager->GetSkin("Bike_Fast")->isUnlocked);
    EXPECT_TRUE(f.unlocked.empty());
    // A refusal also clears the choice and hides the button, so the next purchase has to start
    // with a new preview.
    EXPECT_EQ(f.shop->currentSkin, nullptr);
    EXPECT_FALSE(f.buyButton->activeSelf());

    // A set is priced by its locked members only: 11 with the helmet owned.
    f.manager->UnlockSkin(*f.manager->GetSkin("Helmet_Fire"));
    f.shop->EquipPreview(f.manager->skinsLibrary->skinSets[0]);
    f.shop->BuyCurrentSkin();
    // The refused purchase left the 3 cards alone, so 11 - 3 = 8 are missing now.
    EXPECT_EQ(f.PanelsShown().back(), (RecordingCardsPanel::Shown{SkinRarity::Special, 8}));
}

TEST(SkinsShopTest, BuyingSpendsTheCardsUnlocksWearsAndSaves) {
    engine::testing::World world;
    ShopFixture f(world);
    PlayerCurrency::AddCards(SkinRarity::Special, 20);

    f.shop->EquipPreview(f.manager->GetSkin("Suit_Fire"));
    f.shop->BuyCurrentSkin();
    // The suit costs 6: 20 - 6 = 14.
    EXPECT_EQ(PlayerCurrency::GetCardsCount(SkinRarity::Special), 14);
    EXPECT_EQ(f.unlocked, std::vector<std::string>{"Suit_Fire"});
    EXPECT_EQ(f.manager->GetEquippedSkin(SkinType::Body)->name, "Suit_Fire");

    // The set now costs its helmet and trace: 4 + 5.
    f.shop->EquipPreview(f.manager->skinsLibrary->skinSets[0]);
    EXPECT_TRUE(f.buyButton->activeSelf());
    f.shop->BuyCurrentSkin();
    // The 14 cards left from the suit pay the 9 for the rest of the set, which leaves 5.
    EXPECT_EQ(PlayerCurrency::GetCardsCount(SkinRarity::Special), 5);
    // Buying a set raises one event under the set's name and none for the members unlocked with
    // it.
    EXPECT_EQ(f.unlocked, (std::vector<std::string>{"Suit_Fire", "Set_Fire"}));
    EXPECT_TRUE(f.manager->IsSetEquipped(*f.manager->skinsLibrary->skinSets[0]));
    EXPECT_FALSE(f.buyButton->activeSelf());
    EXPECT_TRUE(f.PanelsShown().empty());

    const std::optional<PlayerData> saved = economy_test::ReadSave(world);
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->cardsSkinSpecial, 5);
    // The save lists the members by name, not the set. The suit comes first because it was bought
    // earlier, and it is not added again with the set.
    EXPECT_EQ(saved->unlockedSkinsNames,
              (std::vector<std::string>{"Suit_Fire", "Helmet_Fire", "Trace_Fire"}));
    EXPECT_EQ(saved->equippedSkinsNames.size(), 4u);
}

TEST(SkinsShopTest, ASecondShopRemovesItself) {
    engine::testing::World world;
    ShopFixture f(world);
    // The second shop is added while the first is alive. Instance() stays with the first at once,
    // but the extra component is only gone after a frame has run.
    SkinsShop& second = engine::GameObject::Create("AnotherScreen").AddComponent<SkinsShop>();
    EXPECT_EQ(SkinsShop::Instance(), f.shop);
    world.RunFrames(1);
    EXPECT_TRUE(engine::FindObjectsOfType<SkinsShop>().size() == 1);
    EXPECT_EQ(engine::FindObjectsOfType<SkinsShop>()[0], f.shop);
    (void)second;
}

}  // namespace
