// A record with every member away from its default (the same values as
// tests/fixtures/player_save.json), and a member-by-member comparison.
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "SourcePaths.h"
#include "game/services/PlayerData.h"

namespace samples {

// The test compares the written text with the fixture byte for byte, so a value changed here must
// change there too. A new member needs a value here, a key in the fixture and a line in
// ExpectSameRecord. A member left at its default would prove nothing: it would compare equal after
// loading even if it were never written or read.
inline PlayerData FilledRecord() {
    PlayerData d;
    d.music = false;
    d.sound = false;
    d.displayedInterstitialAdsNumber = 3;
    d.watchedV4VCAdsNumber = 4;
    d.completedGamesNumber = 12;
    d.winGamesNumber = 5;
    d.gameRuns = 7;
    d.gameRated = true;
    d.rateAppsShowed = 2;
    d.money = 4321;
    d.gems = 17;
    d.storyModePickedLevel = 6;
    d.gameRestarts = 9;
    d.unlockedSkinsNames = {"Helmet_Red", "Bike_Storm"};
    d.equippedSkinsNames = {{SkinType::Helmet, "Helmet_Red"}, {SkinType::Bike, "Bike_Storm"}};
    d.playerSkills.SetSkillLevel(SkillTypes::Turbo, 3);
    d.playerSkills.SetSkillLevel(SkillTypes::Negotiations, 1);
    d.experience.currentLevel = 4;
    d.experience.currentExp = 250;
    d.cardsSkinNormal = 11;
    d.cardsSkinSpecial = 6;
    d.cardsSkinLegendary = 1;
    LootBoxInInventory box(1, LootBoxType::EPIC);
    box.state = LootBoxInInventoryState::TimeUnboxing;
    box.openingsCountWhenClickedToUnbox = 3;
    box.unboxingBeginTime = "3/7/2024 4:05:09 PM";
    d.lootBoxesInInventory.AddLootBoxToInventory(box);
    d.noFreeLootBoxMessageShown = true;
    d.howManyTimesOpenedLootBoxTypes.list = {{LootBoxType::COMMON, 8}, {LootBoxType::LEGENDARY, 1}};
    // A hex escape takes in as many hex digits as follow it. It ends correctly here because u and
    // l are not hex digits; a letter from a to f in that place would need the literal to be split.
    d.playerName = "\xC5\xBBu\xC5\xBClowiec";  // "Żużlowiec"
    d.userId = "u-42";
    d.saveDate = "07.03.2024 16:05:09";
    d.RODOAccepted = true;
    d.chestsButtonNotifications = 2;
    // A quarter, like the 123.5 below, is exact in binary, so it survives the trip through text
    // and can be compared with plain equality.
    d.worldsListOffset = 0.25f;
    d.aiStatisticsModifier = -1;
    d.timeSpendInGame = 123.5f;
    d.finishedDriveTutorial = true;
    d.totalPlayTime = SerializableTimeSpan(2, 3, 40);
    d.firstTimePlayed = false;
    d.firstRunDate = "3/1/2024 9:00:00 AM";
    d.worldStartedAnalyticsIDs = {1, 2};
    // Matches totalPlayTime above: 2 h, 3 min and 40 s are 7200 + 180 + 40 = 7420 s.
    d.EventsProgress().UpdateEventProgress("time_played", 7420.0f);
    d.EventsProgress().UpdateEventProgress("races_won", 5.0f);
    return d;
}

// Uses EXPECT throughout the plain members, so one run reports each one that differs. A member
// without a line here can be lost in saving without this check noticing.
inline void ExpectSameRecord(const PlayerData& a, const PlayerData& b) {
    EXPECT_EQ(a.music, b.music);
    EXPECT_EQ(a.sound, b.sound);
    EXPECT_EQ(a.displayedInterstitialAdsNumber, b.displayedInterstitialAdsNumber);
    EXPECT_EQ(a.watchedV4VCAdsNumber, b.watchedV4VCAdsNumber);
    EXPECT_EQ(a.completedGamesNumber, b.completedGamesNumber);
    EXPECT_EQ(a.winGamesNumber, b.winGamesNumber);
    EXPECT_EQ(a.gameRuns, b.gameRuns);
    EXPECT_EQ(a.gameRated, b.gameRated);
    EXPECT_EQ(a.rateAppsShowed, b.rateAppsShowed);
    EXPECT_EQ(a.money, b.money);
    EXPECT_EQ(a.gems, b.gems);
    EXPECT_EQ(a.storyModePickedLevel, b.storyModePickedLevel);
    EXPECT_EQ(a.gameRestarts, b.gameRestarts);
    EXPECT_EQ(a.unlockedSkinsNames, b.unlockedSkinsNames);
    EXPECT_EQ(a.equippedSkinsNames, b.equippedSkinsNames);
    EXPECT_EQ(a.playerSkills, b.playerSkills);
    EXPECT_EQ(a.experience, b.experience);
    EXPECT_EQ(a.cardsSkinNormal, b.cardsSkinNormal);
    EXPECT_EQ(a.cardsSkinSpecial, b.cardsSkinSpecial);
    EXPECT_EQ(a.cardsSkinLegendary, b.cardsSkinLegendary);
    EXPECT_EQ(a.lootBoxesInInventory, b.lootBoxesInInventory);
    EXPECT_EQ(a.noFreeLootBoxMessageShown, b.noFreeLootBoxMessageShown);
    EXPECT_EQ(a.howManyTimesOpenedLootBoxTypes, b.howManyTimesOpenedLootBoxTypes);
    EXPECT_EQ(a.playerName, b.playerName);
    EXPECT_EQ(a.userId, b.userId);
    EXPECT_EQ(a.saveDate, b.saveDate);
    EXPECT_EQ(a.RODOAccepted, b.RODOAccepted);
    EXPECT_EQ(a.chestsButtonNotifications, b.chestsButtonNotifications);
    EXPECT_EQ(a.worldsListOffset, b.worldsListOffset);
    EXPECT_EQ(a.aiStatisticsModifier, b.aiStatisticsModifier);
    EXPECT_EQ(a.timeSpendInGame, b.timeSpendInGame);
    EXPECT_EQ(a.finishedDriveTutorial, b.finishedDriveTutorial);
    EXPECT_EQ(a.totalPlayTime, b.totalPlayTime);
    EXPECT_EQ(a.firstTimePlayed, b.firstTimePlayed);
    EXPECT_EQ(a.firstRunDate, b.firstRunDate);
    EXPECT_EQ(a.worldStartedAnalyticsIDs, b.worldStartedAnalyticsIDs);
    const auto& ea = a.EventsProgress().gameEventsProgress;
    const auto& eb = b.EventsProgress().gameEventsProgress;
    // Stops here when the sizes differ, since the loop indexes both lists by the size of the
    // first. ASSERT leaves only this function, which must return void for it, and the calling test
    // goes on. Counters are compared by position, so their order matters too.
    ASSERT_EQ(ea.size(), eb.size());
    for (size_t i = 0; i < ea.size(); ++i) {
        EXPECT_EQ(ea[i].eventType, eb[i].eventType) << "counter " << i;
        EXPECT_EQ(ea[i].Progress, eb[i].Progress) << "counter " << i;
    }
}

// tests/fixtures, shared by the test programs.
inline std::filesystem::path SharedFixtures() {
    return std::filesystem::path(SPEEDWAY_TESTS_DIR) / "fixtures";
}

inline std::string ReadText(const std::filesystem::path& path) {
    // Binary mode keeps the bytes as they are on disk, with no line ending translation to upset an
    // exact comparison. A file that cannot be opened gives an empty text, the same as an empty
    // file.
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return {};
    std::string text;
    char buffer[4096];
    // Appends only the n bytes just read, as the last block is usually short: 10000 bytes come as
    // 4096, 4096 and 1808, and the next read returns 0 and ends the loop.
    for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, f)) > 0;) text.append(buffer, n);
    std::fclose(f);
    return text;
}

// The fixture's JSON text without the line break that ends the file.
inline std::string FixtureJson(const std::string& name) {
    // A missing fixture arrives here as empty text, which the loop below leaves alone, so it shows
    // up as a mismatch in the comparing test.
    std::string text = ReadText(SharedFixtures() / name);
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
    return text;
}

}  // namespace samples
