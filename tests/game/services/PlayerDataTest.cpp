/*
 * Pins down the save format of the player record in both directions. Writing is checked against
 * the exact text, once for a default record and once for a filled one that must equal the shared
 * fixture. Reading is checked for how it copes with gaps, unknown keys and values of the wrong
 * kind: each bad value falls back alone, while text that is not a JSON object is refused as a
 * whole.
 */
#include "game/services/PlayerData.h"

#include <gtest/gtest.h>

#include "tests/game/services/PlayerDataSamples.h"

namespace {

// The file format: compact, keys in member order, nested records as objects.
const char* const kDefaultJson =
    R"({"music":true,"sound":true,"displayedInterstitialAdsNumber":0,"watchedV4VCAdsNumber":0,)"
    R"("completedGamesNumber":0,"winGamesNumber":0,"gameRuns":0,"gameRated":false,)"
    R"("rateAppsShowed":0,"money":1000,"gems":5,"storyModePickedLevel":1,"gameRestarts":0,)"
    R"("unlockedSkinsNames":[],"equippedSkinsNames":[],"playerSkills":{"playerSkills":[]},)"
    R"("experience":{"currentLevel":1,"currentExp":0},"cardsSkinNormal":0,"cardsSkinSpecial":0,)"
    R"("cardsSkinLegendary":0,"lootBoxesInInventory":{"lootBoxes":[]},)"
    R"("noFreeLootBoxMessageShown":false,"howManyTimesOpenedLootBoxTypes":{"list":[]},)"
    R"("playerName":"","userId":"","saveDate":"","RODOAccepted":false,)"
    R"("chestsButtonNotifications":0,"worldsListOffset":0.0,"aiStatisticsModifier":0,)"
    R"("timeSpendInGame":0.0,"finishedDriveTutorial":false,)"
    R"("totalPlayTime":{"_hours":0,"_minutes":0,"_seconds":0},"firstTimePlayed":true,)"
    R"("firstRunDate":"","worldStartedAnalyticsIDs":[],"eventsProgress":{"gameEventsProgress":[]}})";

TEST(PlayerDataTest, DefaultRecordWritesEveryMemberInOrder) {
    // Compares the whole text, so adding, renaming or moving a member, or changing a default such
    // as the 1000 money, means editing kDefaultJson as well.
    EXPECT_EQ(PlayerData{}.ToJson(), kDefaultJson);
}

TEST(PlayerDataTest, FilledRecordWritesTheFixtureTextAndReadsBack) {
    const PlayerData filled = samples::FilledRecord();
    EXPECT_EQ(filled.ToJson(), samples::FixtureJson("player_save.json"));

    // Reads back the text just written, so a member that is written but not read comes back at its
    // default and differs from the filled record.
    const std::optional<PlayerData> back = PlayerData::FromJson(filled.ToJson());
    ASSERT_TRUE(back);
    samples::ExpectSameRecord(*back, filled);
}

TEST(PlayerDataTest, MissingKeysKeepDefaultsAndUnknownKeysAreIgnored) {
    const std::optional<PlayerData> d = PlayerData::FromJson(
        R"({"gems":42,"futureFeature":{"a":[1,2]},"experience":{"currentExp":7},"playerName":"Ala"})");
    ASSERT_TRUE(d);
    EXPECT_EQ(d->gems, 42);
    EXPECT_EQ(d->money, 1000);
    EXPECT_TRUE(d->firstTimePlayed);
    EXPECT_EQ(d->experience.currentLevel, 1);  // missing inside a nested record too
    EXPECT_EQ(d->experience.currentExp, 7);
    EXPECT_EQ(d->playerName, "Ala");
    // An unknown key is dropped on reading, so it does not survive the next save.
    EXPECT_EQ(d->ToJson().find("futureFeature"), std::string::npos);
}

TEST(PlayerDataTest, MissingEventsProgressGivesAnEmptyTracker) {
    std::optional<PlayerData> d = PlayerData::FromJson(R"({"money":5})");
    ASSERT_TRUE(d);
    EXPECT_TRUE(d->EventsProgress().gameEventsProgress.empty());
    d->EventsProgress().UpdateEventProgress("laps_finished", 1.0f);
    // Progress is a float and is written with its decimal part, 1.0 and not 1.
    EXPECT_NE(
        d->ToJson().find(
            R"("eventsProgress":{"gameEventsProgress":[{"eventType":"laps_finished","Progress":1.0}]})"),
        std::string::npos);
}

TEST(PlayerDataTest, ValuesOfTheWrongKindKeepTheirDefaults) {
    // A number with a fraction is not cut to fit an integer: gems stays at 5 instead of becoming
    // 2. Likewise 1 is not taken as true, and null or an array does not stand in for a nested
    // record.
    const std::optional<PlayerData> d = PlayerData::FromJson(
        R"({"money":"lots","gems":2.5,"music":1,"experience":null,"playerSkills":[],)"
        R"("totalPlayTime":"1:0:0","gameRuns":3000000000,"unlockedSkinsNames":["a",7,"b"],)"
        R"("equippedSkinsNames":[{"type":2,"name":"x"},null,5],"worldsListOffset":3})");
    ASSERT_TRUE(d);
    EXPECT_EQ(d->money, 1000);
    EXPECT_EQ(d->gems, 5);
    EXPECT_TRUE(d->music);
    EXPECT_EQ(d->experience, PlayerXp{});
    EXPECT_TRUE(d->playerSkills.playerSkills.empty());
    EXPECT_EQ(d->totalPlayTime, SerializableTimeSpan{});
    EXPECT_EQ(d->gameRuns, 0);  // beyond a 32-bit integer
    // Lists are filtered entry by entry: the 7 is dropped and its neighbours stay. The extra
    // parentheses keep the macro from splitting its argument at the commas inside the braces.
    EXPECT_EQ(d->unlockedSkinsNames, (std::vector<std::string>{"a", "b"}));
    // The skin type is stored as its number, 2 for Bike, so renumbering the enum would change the
    // meaning of existing saves.
    EXPECT_EQ(d->equippedSkinsNames, (std::vector<SkinTypeNamePair>{{SkinType::Bike, "x"}}));
    EXPECT_EQ(d->worldsListOffset, 3.0f);  // a whole number is a number
    // Nested records are written back as objects, never null.
    EXPECT_NE(d->ToJson().find(R"("experience":{"currentLevel":1,"currentExp":0})"),
              std::string::npos);
}

TEST(PlayerDataTest, TextThatIsNoObjectIsRefused) {
    // The empty text, the lone brace and the trailing comma are not valid JSON. The array, null
    // and 5 are valid but are no object, and they are refused just the same.
    for (const char* text : {"", "{", "[]", "null", "5", R"({"money":1000,})"}) {
        // Fresh for each text, so a reason left over from the case before cannot satisfy the
        // check.
        std::string why;
        EXPECT_FALSE(PlayerData::FromJson(text, &why).has_value()) << text;
        EXPECT_FALSE(why.empty()) << text;
    }
}

TEST(PlayerDataTest, AddExpAddsToTheCurrentExperienceOnly) {
    PlayerData d;
    d.experience.currentLevel = 3;
    d.AddExp(40);
    d.AddExp(25);
    // 40 + 25 gives 65 and the level stays at 3; AddExp itself does no levelling up.
    EXPECT_EQ(d.experience, (PlayerXp{3, 65}));
}

}  // namespace
