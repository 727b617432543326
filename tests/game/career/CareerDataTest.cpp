/*
 * Exercises the career's data from its text sources up to the lookups the game makes on it.
 * Country rows are parsed from an INI-like table, DataManager hands its flat level list out to
 * those countries, and worlds and levels are read from JSON with repaired or refused values. Where
 * a test needs its own table, it writes a small resources folder under the test World's data
 * directory and sets it as the root before the DataManager is created. Problems in the data are
 * expected to appear in the captured log while reading goes on with whatever is usable.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <set>

#include "engine/core/Assets.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "engine/testing/World.h"
#include "game/career/CountryDataParser.h"
#include "game/career/DataManager.h"
#include "game/career/StadiumsData.h"
#include "game/career/WorldsData.h"
#include "game/scenery/EnvironmentData.h"
#include "game/scenery/LightningPreset.h"

using engine::LogLevel;
namespace fs = std::filesystem;

namespace {

// ---- the country table ----------------------------------------------------------------------

struct CountryTableCase {
    const char* what;
    const char* text;
    std::vector<int> ids;  // countries read, in order
    const char* logLine;   // expected info line, or nullptr for none
};

// Sections must be numbered from 1 without a gap. With 1, 2 and 4 present the parser looks for 3,
// finds nothing and returns {1, 2}, so country 4 is not read although its section is complete.
TEST(CountryDataParserTest, ReadsSectionsInOrderUntilTheFirstGapOrBrokenSection) {
    const CountryTableCase cases[] = {
        {"a gap ends the table",
         "[Country_1]\nColorSchemeID = 1\nCountryName = A\nRewardMultiplier = 1\n"
         "[Country_2]\nColorSchemeID = 2\nCountryName = B\nRewardMultiplier = 1\n"
         "[Country_4]\nColorSchemeID = 4\nCountryName = D\nRewardMultiplier = 1\n",
         {1, 2},
         nullptr},
        {"a missing key ends the table at once",
         "[Country_1]\nColorSchemeID = 1\nCountryName = A\n"
         "[Country_2]\nColorSchemeID = 2\nCountryName = B\nRewardMultiplier = 1\n",
         {},
         "Section: Country_1 has corrupted keys, STOPPING"},
        {"countries before a broken section stay",
         "[Country_1]\nColorSchemeID = 1\nCountryName = A\nRewardMultiplier = 1\n"
         "[Country_2]\nCountryName = B\nRewardMultiplier = 1\n",
         {1},
         "Section: Country_2 has corrupted keys, STOPPING"},
        {"other sections are ignored",
         "[Header]\nx = 1\n[Country_1]\nColorSchemeID = 1\nCountryName = A\nRewardMultiplier = "
         "1\n[country_x]\n",
         {1},
         nullptr},
        {"no first section, no countries",
         "[Country_2]\nColorSchemeID = 2\nCountryName = B\nRewardMultiplier = 1\n",
         {},
         nullptr},
    };
    for (const CountryTableCase& c : cases) {
        SCOPED_TRACE(c.what);
        // A new World for each row gives it an empty log; otherwise a "corrupted keys" line from
        // one row would spoil the count or the absence check of the next.
        engine::testing::World world;
        const std::vector<CountryData> countries = CountryDataParser::ParseCountryDataText(c.text);
        std::vector<int> ids;
        for (const CountryData& country : countries) ids.push_back(country.CountryID);
        EXPECT_EQ(ids, c.ids);
        // The two ways to stop differ in the log: a broken section is reported exactly once, while
        // a missing number is the normal end of the table and stays silent.
        if (c.logLine)
            EXPECT_EQ(world.log().Count(LogLevel::Info, c.logLine), 1);
        else
            EXPECT_FALSE(world.log().ContainsSubstring("corrupted keys"));
    }
}

// A key that is present with an unreadable value does not break its section. Country_2 has all
// three keys, so it is kept with defaults, whereas a section lacking a key would have ended the
// table.
TEST(CountryDataParserTest, ValuesAreReadAsTheTableDefinesThem) {
    engine::testing::World world;
    const auto countries = CountryDataParser::ParseCountryDataText(
        "[Country_1]\nColorSchemeID = 7\nCountryName = Country_Poland\nRewardMultiplier = 2\n"
        "[Country_2]\nColorSchemeID = blue\nCountryName =\nRewardMultiplier = 1.5\n");
    ASSERT_EQ(countries.size(), 2u);
    EXPECT_EQ(countries[0].ColorSchemeID, 7);
    EXPECT_EQ(countries[0].CountryName, "Country_Poland");
    EXPECT_FLOAT_EQ(countries[0].RewardMultiplier, 2.0f);  // a whole number, converted
    EXPECT_TRUE(countries[0].Levels.empty());
    // Unreadable values take the documented defaults.
    EXPECT_EQ(countries[1].ColorSchemeID, -1);
    EXPECT_EQ(countries[1].CountryName, "");
    // 1.5 is a number but not a whole one, so it counts as unreadable and gives -1, not 1 or 1.5.
    EXPECT_FLOAT_EQ(countries[1].RewardMultiplier, -1.0f);
}

// ---- DataManager ----------------------------------------------------------------------------

// A data folder holding only a country table of `countries` rows.
fs::path DataFolderWithCountries(const fs::path& base, int countries) {
    const fs::path root = base / "resources";
    // An output stream does not create missing directories, so the folder has to exist before the
    // file is opened.
    fs::create_directories(root / "Levels");
    std::ofstream ini(root / "Levels" / "CountriesData.ini");
    for (int n = 1; n <= countries; ++n)
        ini << "[Country_" << n << "]\nColorSchemeID = " << n << "\nCountryName = C" << n
            << "\nRewardMultiplier = 1\n";
    // The stream is closed as the function returns, so the table is complete on disk before a
    // caller can load it. With 0 countries the file exists but is empty.
    return root;
}

// Builds a DataManager holding one BASIC level per given id, in the given order. The list is
// filled inside the template's callback, so it is in place before Instantiate returns and the
// tests ask for countries. The reference points at the component on the created object; the caller
// does not own it.
DataManager& MakeDataManager(std::vector<int> levelIds) {
    DataManager* made = nullptr;
    engine::Instantiate(engine::Template{"DataManager", [&](engine::GameObject& go) {
                                             made = &go.AddComponent<DataManager>();
                                             for (int id : levelIds)
                                                 made->levelsData.emplace_back(
                                                     id, "Stadium_001", LevelType::BASIC, "", "");
                                         }});
    return *made;
}

// Ids 1 to 4 belong to country 1, 5 to 8 to country 2 and 9 to 12 to country 3, with id 0 counted
// into country 1. The list is deliberately out of order and has ids on both sides of the borders:
// 4 and 5, 8 and 9.
TEST(DataManagerTest, LevelsGoToTheirCountryFourAtATime) {
    engine::testing::World world;
    // The root must be set before the DataManager is made, or its countries would come from
    // another table.
    engine::Resources::SetRoot(DataFolderWithCountries(world.dataDir(), 2));
    DataManager& data = MakeDataManager({0, 1, 4, 5, 8, 9, 3});

    ASSERT_EQ(data.GetCountries().size(), 2u);
    auto ids = [](const std::vector<LevelData>& levels) {
        std::vector<int> out;
        for (const LevelData& l : levels) out.push_back(l.levelID);
        return out;
    };
    EXPECT_EQ(ids(data.GetCountryLevels(1)), (std::vector<int>{0, 1, 4, 3}));  // in list order
    EXPECT_EQ(ids(data.GetCountryLevels(2)), (std::vector<int>{5, 8}));
    // Level 9 belongs to a country the table lacks: reported, and in no country.
    EXPECT_TRUE(world.log().ContainsSubstring("Level 9 belongs to country 3"));
    EXPECT_TRUE(data.GetCountryLevels(3).empty());

    // The total counts the whole list of seven, including level 9, which no country holds. Lookup
    // by id also searches that list, so 9 is found, while 2 was never put in and gives null.
    EXPECT_EQ(data.OverallLevels(), 7);
    ASSERT_NE(data.GetLevel(9), nullptr);
    EXPECT_EQ(data.GetLevel(9)->levelID, 9);
    EXPECT_EQ(data.GetLevel(2), nullptr);
    ASSERT_NE(data.GetCountry(2), nullptr);
    EXPECT_EQ(data.GetCountry(2)->CountryName, "C2");
    EXPECT_EQ(data.GetCountry(3), nullptr);
    // Compared as pointers: both calls must hand out the same stored country, not equal copies.
    EXPECT_EQ(data.GetLastCountry(), data.GetCountry(2));
    // It outlives scene loads.
    EXPECT_EQ(data.gameObject().scene(), &world.runtime().dontDestroyScene());
}

// Level 1 would belong to country 1, but there is no row for it. The last country must then be
// null, since an empty list has no last element to point at.
TEST(DataManagerTest, AnEmptyTableHasNoLastCountry) {
    engine::testing::World world;
    engine::Resources::SetRoot(DataFolderWithCountries(world.dataDir(), 0));
    DataManager& data = MakeDataManager({1});
    EXPECT_TRUE(data.GetCountries().empty());
    EXPECT_EQ(data.GetLastCountry(), nullptr);
}

// Leaves the resources root alone and checks two separately kept sources against each other: the
// country table with its levels, and the WorldsData asset. They are joined by number, CountryID
// against the world's id, and by name.
TEST(DataManagerTest, TheShippedCareerIsFiveCountriesOfFourLevels) {
    engine::testing::World world;
    DataManager* data = DataManager::instance();
    ASSERT_NE(data, nullptr);
    ASSERT_EQ(data->OverallLevels(), 20);
    // Only a lower bound, but together with 20 levels in total and four in each country it leaves
    // exactly five: a sixth country would need 24 levels.
    ASSERT_GE(data->GetCountries().size(), 5u);
    const WorldsData* worlds = engine::Assets::Get<WorldsData>(WorldsData::ResourcePath);
    ASSERT_NE(worlds, nullptr);
    for (const CountryData& country : data->GetCountries()) {
        SCOPED_TRACE(country.CountryName);
        ASSERT_EQ(country.Levels.size(), 4u);
        const WorldData* world = worlds->GetWorld(country.CountryID);
        ASSERT_NE(world, nullptr);
        EXPECT_EQ(world->worldNameSection, country.CountryName);
        // The pointer comparison demands that looking a world up by level and by country number
        // lead to the same object in the asset.
        for (const LevelData& level : country.Levels)
            EXPECT_EQ(worlds->GetWorldOfLevel(level.levelID), world);
        // The order within a country matters here: its boss race has to be the last level.
        EXPECT_EQ(country.Levels.back().levelType, LevelType::BOSS);
    }
    // Every level's presets resolve.
    for (const WorldData& world : worlds->worlds)
        for (const LevelData& level : world.levelsData) {
            // These checks do not stop the test, so one run names every level with a missing
            // preset through the id added to the message.
            EXPECT_NE(level.GetLightingPreset(), nullptr) << level.levelID;
            EXPECT_NE(level.GetEnvironmentData(), nullptr) << level.levelID;
        }
}

// ---- worlds and levels ----------------------------------------------------------------------

RaceReward Money(int m) {
    return RaceReward{.money = m};
}

// The amounts differ across the lists and places, so a reward taken from the wrong list or the
// wrong place shows up as a wrong number. The disqualified reward of 1 appears in none of the
// lists.
WorldData TwoLevelWorld() {
    WorldData world;
    world.worldID = 3;
    world.levelsData = {LevelData(9, "Stadium_001", LevelType::BASIC, "a", ""),
                        LevelData(10, "Stadium_002", LevelType::BOSS, "b", "")};
    world.basicRaceRewads = {Money(100), Money(70), Money(40), Money(10)};
    world.minibossRaceRewads = {Money(200), Money(140), Money(80), Money(20)};
    world.bossRaceRewads = {Money(300), Money(210), Money(120), Money(30)};
    world.disqualifiedReward = Money(1);
    return world;
}

TEST(WorldDataTest, RewardByLevelTypeAndPlace) {
    struct Case {
        LevelType type;
        int pos;
        int money;
    };
    // Places count from 1, so BASIC place 4 is the fourth entry, 10. Place -1 means disqualified
    // and is decided before the level type is looked at: even DEFAULT, which has no reward list,
    // then pays 1.
    const Case cases[] = {
        {LevelType::BASIC, 1, 100}, {LevelType::BASIC, 4, 10}, {LevelType::SEMIBOSS, 2, 140},
        {LevelType::BOSS, 3, 120},  {LevelType::BOSS, -1, 1},  {LevelType::DEFAULT, -1, 1},
    };
    engine::testing::World runtime;
    const WorldData world = TwoLevelWorld();
    for (const Case& c : cases) {
        SCOPED_TRACE(LevelTypeName(c.type) + " place " + std::to_string(c.pos));
        const std::optional<RaceReward> reward = world.GetRewardForPosition(c.type, c.pos);
        ASSERT_TRUE(reward.has_value());
        EXPECT_EQ(reward->money, c.money);
    }
    EXPECT_EQ(runtime.log().Count(LogLevel::Error), 0);
}

TEST(WorldDataTest, AnUnsupportedLevelTypeGivesNoRewardAndAnError) {
    engine::testing::World runtime;
    const WorldData world = TwoLevelWorld();
    // With a real place the type has to have a list. DEFAULT has none, and 7 matches no named
    // type, so its message carries the bare number instead of a name.
    EXPECT_FALSE(world.GetRewardForPosition(LevelType::DEFAULT, 1).has_value());
    EXPECT_FALSE(world.GetRewardForPosition(static_cast<LevelType>(7), 1).has_value());
    EXPECT_TRUE(runtime.log().Contains(
        LogLevel::Error, "Trying to get race reward for unsupported level type 'DEFAULT'!"));
    EXPECT_TRUE(runtime.log().Contains(
        LogLevel::Error, "Trying to get race reward for unsupported level type '7'!"));
}

// The basic list has three entries and gains one, the boss list has six and keeps its first four
// (6, 5, 4, 3), and the miniboss key is absent, which gives four empty rewards. After loading,
// places 1 to 4 therefore have an entry in each list.
TEST(WorldDataTest, LoadingFitsEveryRewardListToFourPlaces) {
    const nlohmann::json j = {
        {"worldID", 2},
        {"basicRaceRewads", {{{"money", 3}}, {{"money", 2}}, {{"money", 1}}}},
        {"bossRaceRewads",
         {{{"money", 6}},
          {{"money", 5}},
          {{"money", 4}},
          {{"money", 3}},
          {{"money", 2}},
          {{"money", 1}}}},
    };
    const WorldData world = j.get<WorldData>();
    ASSERT_EQ(world.basicRaceRewads.size(), 4u);
    EXPECT_EQ(world.basicRaceRewads[2], Money(1));
    EXPECT_EQ(world.basicRaceRewads[3], RaceReward{});  // padded with an all-zero reward
    ASSERT_EQ(world.bossRaceRewads.size(), 4u);
    EXPECT_EQ(world.bossRaceRewads[3], Money(3));  // cut back from the end
    EXPECT_EQ(world.minibossRaceRewads, std::vector<RaceReward>(4));
}

TEST(WorldDataTest, LevelLookupsAndStars) {
    WorldData world = TwoLevelWorld();
    EXPECT_EQ(world.LevelsCount(), 2);
    // Three stars for each level: 2 levels give 6, and 5 give 15 after the resize.
    EXPECT_EQ(world.MaxWorldStars(), 6);
    world.levelsData.resize(5);
    EXPECT_EQ(world.MaxWorldStars(), 15);
    // GetWorldLevel takes an index from 0 and GetLevelWithId takes the level's own id, so index 1
    // is the level with id 10. Both point into levelsData, and resizing can move its elements, so
    // the pointers are taken only after the resize.
    EXPECT_EQ(world.GetWorldLevel(1)->levelID, 10);
    EXPECT_EQ(world.GetWorldLevel(5), nullptr);
    EXPECT_EQ(world.GetWorldLevel(-1), nullptr);
    EXPECT_EQ(world.GetLevelWithId(9), &world.levelsData[0]);
    EXPECT_EQ(world.GetLevelWithId(11), nullptr);
}

TEST(LevelDataTest, ReadsLevelTypesByNameOrNumberAndRejectsOthers) {
    engine::LogCapture log;
    EXPECT_EQ(nlohmann::json({{"levelType", "SEMIBOSS"}}).get<LevelData>().levelType,
              LevelType::SEMIBOSS);
    EXPECT_EQ(nlohmann::json({{"levelType", 150}}).get<LevelData>().levelType, LevelType::BOSS);
    // Refused values keep their defaults, each logged with its key.
    const struct {
        // The four refusals differ in kind: an unknown name, a list of the wrong length, a range
        // whose start lies after its end, and 1e11, which is whole but exceeds the 2147483647 a
        // 32-bit int can hold.
        nlohmann::json doc;
        const char* warning;
    } refused[] = {
        {{{"levelType", "MEGABOSS"}},
         "key 'levelType': \"MEGABOSS\" is not one of the allowed values; the default 0 is used"},
        {{{"botsDelay", {1}}}, "key 'botsDelay': a list of 1 is not of the expected form"},
        {{{"botsDelay", {2.0, 1.0}}}, "key 'botsDelay': [2, 1] is no range of seconds"},
        {{{"levelID", 1e11}}, "key 'levelID': 100000000000.0 is not a whole number that fits"},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.doc.dump());
        // Cleared for each document, so that a warning left by an earlier one cannot satisfy the
        // check.
        log.Clear();
        EXPECT_EQ(c.doc.get<LevelData>(), LevelData{});
        EXPECT_TRUE(log.ContainsSubstring(c.warning));
    }
    const LevelData level =
        nlohmann::json({{"levelID", 4}, {"botsDelay", {0.5, 1.5}}}).get<LevelData>();
    EXPECT_EQ(level.levelID, 4);
    EXPECT_EQ(level.botsDelay, engine::Vector2(0.5f, 1.5f));
    // Writing uses the type's name even though reading accepts numbers too.
    EXPECT_EQ(nlohmann::json(level)["levelType"], "DEFAULT");
}

TEST(LevelDataTest, StartDelaysStayInTheirRangeAndBotListsWrap) {
    engine::testing::World world;
    LevelData level;
    level.botsDelay = {0.25f, 0.75f};
    float low = 1, high = 0;
    // Besides the limits, the draws must spread over the whole range, coming within 0.05 of both
    // ends. If they are even, one draw misses a given end with chance 0.9, so 500 misses in a row
    // are practically impossible.
    for (int i = 0; i < 500; ++i) {
        const float d = level.GetRandomStartDelay();
        ASSERT_GE(d, 0.25f);
        ASSERT_LE(d, 0.75f);
        low = std::min(low, d);
        high = std::max(high, d);
    }
    EXPECT_LT(low, 0.3f);
    EXPECT_GT(high, 0.7f);
    level.botsDelay = {};
    EXPECT_EQ(level.GetRandomStartDelay(), 0.0f);

    // The index wraps by remainder: 5 in a list of 3 gives 2, and 3 gives 0. An empty list has
    // nothing to divide by and gives -1, which callers must check before indexing.
    EXPECT_EQ(LevelData::BotListIndex(5, 3), 2);
    EXPECT_EQ(LevelData::BotListIndex(2, 3), 2);
    EXPECT_EQ(LevelData::BotListIndex(3, 3), 0);
    EXPECT_EQ(LevelData::BotListIndex(1, 0), -1);
}

TEST(StadiumsDataTest, RandomPicksCoverTheListAndAnEmptyListGivesNothing) {
    engine::testing::World world;
    EXPECT_EQ(StadiumsData{}.GetRandom(), nullptr);
    const StadiumsData* list = engine::Assets::Get<StadiumsData>("Stadiums/StadiumsData");
    ASSERT_NE(list, nullptr);
    ASSERT_GE(list->Count(), 4);
    std::set<const StadiumData*> seen;
    // The set holds addresses, so it counts distinct entries. For a list of four, the chance that
    // 200 even draws miss a given one is 0.75 to the 200th power; a much longer list would need
    // more draws.
    for (int i = 0; i < 200; ++i) seen.insert(list->GetRandom());
    EXPECT_EQ(static_cast<int>(seen.size()), list->Count());
    EXPECT_EQ(seen.count(&(*list)[0]), 1u);
}

}  // namespace
