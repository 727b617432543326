/*
 * Runs the skins manager against a catalogue written into a simulated world and checks what is
 * worn, owned, priced and saved. The tests build the world, put the resources in place and only
 * then ask for the manager, because it picks up the catalogue and the player's save as it starts.
 * Player data in memory and the save read back from the world are checked separately, so a change
 * that was made but not written shows up. The last test leaves the catalogue out and expects a
 * manager that exists but has nothing in it.
 */
#include "game/economy/SkinsManager.h"

#include <gtest/gtest.h>

#include "engine/testing/World.h"
#include "game/services/UserPreferences.h"
#include "tests/game/economy/EconomyTestSupport.h"

namespace {

// Gives an empty string when nothing is worn for the kind, so a missing skin fails as a readable
// name mismatch and not as a null dereference.
std::string WornName(SkinType type) {
    const std::shared_ptr<SkinData> skin = SkinsManager::instance()->GetEquippedSkin(type);
    return skin ? skin->name : "";
}

TEST(SkinsManagerTest, ANewPlayerWearsAndOwnsTheDefaultLookWithoutSavingIt) {
    engine::testing::World world;
    economy_test::WriteSkinsLibrary(world);
    SkinsManager* manager = SkinsManager::instance();
    ASSERT_TRUE(manager->skinsLibrary);

    EXPECT_EQ(WornName(SkinType::Helmet), "Helmet_Default");
    EXPECT_EQ(WornName(SkinType::Body), "Suit_Default");
    EXPECT_EQ(WornName(SkinType::Bike), "Bike_Default");
    EXPECT_EQ(WornName(SkinType::Trace), "Trace_Default");
    // The loop alone would pass on an empty map; the four names checked above are what show that
    // something is worn.
    for (const auto& [type, skin] : manager->equippedSkins)
        EXPECT_TRUE(skin->isUnlocked) << skin->name;
    // The default helmet and the one owned by its authored value.
    EXPECT_EQ(manager->SkinsUnlocked(SkinType::Helmet), 2);
    EXPECT_EQ(manager->SkinsCount(SkinType::Helmet), 3);
    EXPECT_EQ(manager->SetsCount(), 1);
    EXPECT_EQ(manager->UnlockedSets(), 0);
    // Wearing and owning the defaults leaves both lists empty, so they hold only what the player
    // unlocked or chose.
    const PlayerData& data = UserPreferences::instance()->playerData;
    EXPECT_TRUE(data.unlockedSkinsNames.empty());
    EXPECT_TRUE(data.equippedSkinsNames.empty());
}

TEST(SkinsManagerTest, StartUpAppliesTheSaveAndSkipsNamesTheCatalogueLacks) {
    engine::testing::World world;
    economy_test::WriteSkinsLibrary(world);
    PlayerData& data = UserPreferences::instance()->playerData;
    // Has to be filled before the first instance() call below, since the manager applies the save
    // while it starts.
    data.unlockedSkinsNames = {"Helmet_Fire", "Helmet_Retired", "Bike_Fast"};
    data.equippedSkinsNames = {{SkinType::Helmet, "Helmet_Retired"},
                               {SkinType::Bike, "Bike_Fast"},
                               {SkinType::Body, "Helmet_Fire"},  // worn as its own kind
                               {SkinType::Trace, "Trace_Gone"}};

    SkinsManager* manager = SkinsManager::instance();
    EXPECT_TRUE(manager->GetSkin("Helmet_Fire")->isUnlocked);
    EXPECT_TRUE(manager->GetSkin("Bike_Fast")->isUnlocked);
    EXPECT_FALSE(manager->GetSkin("Suit_Fire")->isUnlocked);
    EXPECT_EQ(manager->GetSkin("Helmet_Retired"), nullptr);
    EXPECT_TRUE(world.log().Contains(
        engine::LogLevel::Warning,
        "SkinsManager: unlocked skin 'Helmet_Retired' is not in the catalogue"));

    // The skin's own type picks the slot, so the entry filed under Body puts Helmet_Fire on the
    // head. Body is then left without a suit of its own and keeps the default, as does Trace,
    // whose saved name is unknown.
    EXPECT_EQ(WornName(SkinType::Helmet), "Helmet_Fire");
    EXPECT_EQ(WornName(SkinType::Body), "Suit_Default");
    EXPECT_EQ(WornName(SkinType::Bike), "Bike_Fast");
    EXPECT_EQ(WornName(SkinType::Trace), "Trace_Default");
    // The save keeps what it had until something is worn and saved.
    EXPECT_EQ(data.unlockedSkinsNames.size(), 3u);

    // Saving rebuilds the list from what is worn: the unknown names drop out and Helmet_Fire is
    // now filed under Helmet. The vectors compare in order, so the sequence helmet, body, bike,
    // trace is part of the check.
    manager->SaveEquippedSkins();
    EXPECT_EQ(data.equippedSkinsNames,
              (std::vector<SkinTypeNamePair>{{SkinType::Helmet, "Helmet_Fire"},
                                             {SkinType::Body, "Suit_Default"},
                                             {SkinType::Bike, "Bike_Fast"},
                                             {SkinType::Trace, "Trace_Default"}}));
    EXPECT_EQ(economy_test::ReadSave(world)->equippedSkinsNames, data.equippedSkinsNames);
}

TEST(SkinsManagerTest, ASetCostsOnlyItsLockedMembersAndUnlockingItSavesTheirNames) {
    engine::testing::World world;
    economy_test::WriteSkinsLibrary(world);
    SkinsManager* manager = SkinsManager::instance();
    const SkinsSet& set = *manager->skinsLibrary->skinSets.at(0);

    // The helmet costs 4, the suit 6 and the trace 5, which makes 15; once the helmet is owned, 6
    // + 5 = 11 remain.
    EXPECT_EQ(set.GetPrice(), 15);
    manager->UnlockSkin(*set.headSkin);
    EXPECT_EQ(set.GetPrice(), 11);
    EXPECT_FALSE(set.IsUnlocked());

    // The helmet is already owned, so only the suit and the trace are added. The names stand in
    // the order of unlocking, with no second Helmet_Fire.
    manager->UnlockSet(set);
    EXPECT_EQ(set.GetPrice(), 0);
    EXPECT_TRUE(set.IsUnlocked());
    EXPECT_EQ(manager->UnlockedSets(), 1);
    const std::vector<std::string> unlocked = {"Helmet_Fire", "Suit_Fire", "Trace_Fire"};
    EXPECT_EQ(UserPreferences::instance()->playerData.unlockedSkinsNames, unlocked);
    EXPECT_EQ(economy_test::ReadSave(world)->unlockedSkinsNames, unlocked);

    // Unlocking what is owned changes nothing.
    manager->UnlockSkin(*set.headSkin);
    EXPECT_EQ(UserPreferences::instance()->playerData.unlockedSkinsNames, unlocked);

    // Owning every member is not the same as wearing them. The set has no bike, so equipping it
    // leaves the default bike on, and the save still lists all four kinds.
    EXPECT_FALSE(manager->IsSetEquipped(set));
    manager->EquipSetAndSave(set);
    EXPECT_TRUE(manager->IsSetEquipped(set));
    EXPECT_EQ(WornName(SkinType::Bike), "Bike_Default");
    EXPECT_EQ(economy_test::ReadSave(world)->equippedSkinsNames.size(), 4u);

    const RaceParticipantSkinData race = manager->GetRaceParticipantSkinData();
    EXPECT_EQ(race.HeadSkin()->name, "Helmet_Fire");
    EXPECT_EQ(race.BodySkin()->name, "Suit_Fire");
    EXPECT_EQ(race.BikeSkin()->name, "Bike_Default");
    EXPECT_EQ(race.TraceSkin()->traceData.material, "Mat/Flame");
}

TEST(SkinsManagerTest, WithoutACatalogueNothingIsWornAndTheErrorIsLogged) {
    engine::testing::World world;
    economy_test::WriteResource(world, "Other.json", "{}");  // resources without "Skins Library"
    // The manager is still created without a catalogue, so skinsLibrary has to be checked before
    // it is used; counting skins gives 0 then.
    SkinsManager* manager = SkinsManager::instance();
    EXPECT_FALSE(manager->skinsLibrary);
    EXPECT_TRUE(manager->equippedSkins.empty());
    EXPECT_EQ(manager->SkinsCount(SkinType::Bike), 0);
    EXPECT_TRUE(world.log().ContainsSubstring("SkinsManager: no skins catalogue"));
}

}  // namespace
