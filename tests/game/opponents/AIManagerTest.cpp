/*
 * Checks that bots are dealt in rotation from a list, with one running counter per level or mode
 * id, and that the counters are kept in ai_dat.dat. Synthetic lists from BotList go in through
 * Race, and the dealt ids come back as list positions through Positions, so an expectation reads
 * as a rotation. Each scenario creates an engine World first, then places files in its data
 * directory, and only then asks for the roster, so saved state is there to be read. The later
 * tests call the counter component directly with good and damaged files, and finish with the
 * shipped lists, names and outfits.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/testing/World.h"
#include "game/career/LevelData.h"
#include "game/rules/GameModeData.h"
#include "game/opponents/AIManager.h"
#include "tests/game/opponents/RosterTestSupport.h"

namespace {

using roster_test::DataFile;
using roster_test::WriteText;

// A list of `count` bots with ids 100, 101, ...: a dealt bot's position is its id - 100.
WorldIAData BotList(int count) {
    WorldIAData list;
    for (int i = 0; i < count; ++i) {
        AIData bot;
        bot.aiID = 100 + i;
        list.aiList.push_back(bot);
    }
    return list;
}

// Undoes the id offset of BotList, so it is meaningful only for bots dealt from such a list.
std::vector<int> Positions(const std::vector<std::shared_ptr<AIGameplayData>>& bots) {
    std::vector<int> positions;
    for (const auto& bot : bots) positions.push_back(bot->aiData.aiID - 100);
    return positions;
}

// Deals three bots, so each call moves the counter of `key` on by three.
std::vector<int> Race(AIManager& roster, int32_t key, const WorldIAData& list) {
    return Positions(roster.DealBots(key, list, "story", {}, 3));
}

// Five bots on level 3: races get 0 1 2, 3 4 0, 1 2 3, and the counter goes on after the
// game is restarted (a new engine run reading the carried-over file).
TEST(AIManagerTest, BotsAreDealtInTurnAndTheCounterSurvivesARestart) {
    const WorldIAData five = BotList(5);
    // Lives outside both blocks because the data directory is reached through a World that ends
    // with its block.
    std::string carried;
    {
        engine::testing::World world;
        AIManager& roster = *AIManager::instance();
        EXPECT_FALSE(DataFile(world, "ai_dat.dat")) << "nothing is written before the first deal";
        EXPECT_EQ(Race(roster, 3, five), (std::vector<int>{0, 1, 2}));
        EXPECT_EQ(Race(roster, 3, five), (std::vector<int>{3, 4, 0}));
        EXPECT_EQ(Race(roster, 4, five), (std::vector<int>{0, 1, 2}));
        carried = *DataFile(world, "ai_dat.dat");
        // botId is the next value to deal and is stored without wrapping: two races of three leave
        // 6, not 1. The wrap to a position happens on dealing, so after the restart 6, 7, 8 over
        // five bots give 1, 2, 3.
        EXPECT_EQ(carried, R"({"indexers":[{"id":3,"botId":6},{"id":4,"botId":3}]})");
    }
    {
        engine::testing::World world;
        WriteText(world.dataDir() / "ai_dat.dat", carried);
        AIManager& roster = *AIManager::instance();
        EXPECT_EQ(Race(roster, 3, five), (std::vector<int>{1, 2, 3}));
        EXPECT_EQ(Race(roster, 4, five), (std::vector<int>{3, 4, 0}));
    }
}

// A seeded run: whatever the saved counters and name orders say, the roster deals as a new
// player's, the same bots and names for the same seed, and the files stay as they were.
TEST(AIManagerTest, ARosterKeptInMemoryDealsAsANewPlayersAndLeavesTheFilesAlone) {
    const WorldIAData five = BotList(5);
    const std::string counters = R"({"indexers":[{"id":3,"botId":4}]})";
    std::string savedOrder;  // the first run's names order, reversed for the second
    std::vector<std::string> firstNames;
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        engine::testing::World world;
        WriteText(world.dataDir() / "ai_dat.dat", counters);
        if (run == 1) WriteText(world.dataDir() / "ai_names_story.dat", savedOrder);
        AIManager& roster = *AIManager::instance();
        const std::optional<std::string> order = DataFile(world, "ai_names_story.dat");
        // The names order file already exists once the roster does, before any deal; the
        // dereference below relies on it.
        ASSERT_TRUE(order);
        if (run == 0) {
            // Reversing the saved order gives the second run a different file, so equal names in
            // both runs show that the file had no say in them.
            nlohmann::json positions = nlohmann::json::parse(*order)["indexesList"];
            std::reverse(positions.begin(), positions.end());
            savedOrder = nlohmann::json{{"indexesList", positions}}.dump();
        }

        // Seeded after the roster is created, so random draws made during its creation cannot
        // shift the names dealt below.
        engine::Random::InitState(77);
        roster.KeepRosterInMemory();
        const auto first = roster.DealBots(3, five, "story", {}, 3);
        // Had the saved botId of 4 been used, this race would have been 4 0 1.
        EXPECT_EQ(Positions(first), (std::vector<int>{0, 1, 2}));
        EXPECT_EQ(Race(roster, 3, five), (std::vector<int>{3, 4, 0}));  // counted on in memory
        std::vector<std::string> names;
        for (const auto& bot : first) names.push_back(bot->aiName);
        if (run == 0) firstNames = names;
        EXPECT_EQ(names, firstNames);
        EXPECT_EQ(DataFile(world, "ai_dat.dat"), counters);
        EXPECT_EQ(DataFile(world, "ai_names_story.dat"), order);
    }
}

// Counters run past the end of a short list and are reduced by its size: with two bots, values 0 1
// 2 give 0 1 0, and the next race's 3 4 5 give 1 0 1. Key 2 stands at 3 after its level race, so
// the mode gets 3, 4, 5 over four bots, which is 3 0 1.
TEST(AIManagerTest, ShortListsRepeatBotsAndModesShareTheKeySpaceWithLevels) {
    engine::testing::World world;
    AIManager& roster = *AIManager::instance();
    EXPECT_EQ(Race(roster, 1, BotList(2)), (std::vector<int>{0, 1, 0}));
    EXPECT_EQ(Race(roster, 2, BotList(4)), (std::vector<int>{0, 1, 2}));
    // A mode whose id equals level 2's goes on from that level's counter.
    EXPECT_EQ(Positions(roster.DealBots(2, BotList(4), "rivalry", {}, 3)),
              (std::vector<int>{3, 0, 1}));
    EXPECT_EQ(Race(roster, 1, BotList(2)), (std::vector<int>{1, 0, 1}));
}

// GetNextAI returns the counter as it was before the step, while the file holds it after the step.
// Entries keep the order in which keys were first dealt, and a negative key is counted like
// another.
TEST(AIManagerTest, EveryDealSavesTheWholeListAndFreshKeysAreAppended) {
    engine::testing::World world;
    AIManager& roster = *AIManager::instance();
    AIDataManager& counters = *roster.aiDataManager;
    EXPECT_EQ(counters.GetNextAI(20), 0);
    EXPECT_EQ(*DataFile(world, "ai_dat.dat"), R"({"indexers":[{"id":20,"botId":1}]})");
    EXPECT_EQ(counters.GetNextAI(-1), 0);
    EXPECT_EQ(counters.GetNextAI(20), 1);
    EXPECT_EQ(*DataFile(world, "ai_dat.dat"),
              R"({"indexers":[{"id":20,"botId":2},{"id":-1,"botId":1}]})");
}

struct CountersFileCase {
    const char* name;
    const char* text;
    int nextOnLevel3;  // what the first deal on key 3 gets
    // Whether the unreadable text is expected to turn up as ai_dat.dat.bad.
    bool keptAsBad;
};

class AIDataManagerFileTest : public testing::TestWithParam<CountersFileCase> {};

// The text is written before the component is added, so it is in place whenever the component
// reads it.
TEST_P(AIDataManagerFileTest, ReadsTheStoredFormAndStartsAgainOnAnythingElse) {
    engine::testing::World world;
    WriteText(world.dataDir() / "ai_dat.dat", GetParam().text);
    engine::GameObject& go = engine::GameObject::Create("counters");
    AIDataManager& counters = go.AddComponent<AIDataManager>();
    EXPECT_EQ(counters.GetNextAI(3), GetParam().nextOnLevel3);
    EXPECT_EQ(DataFile(world, "ai_dat.dat.bad").has_value(), GetParam().keptAsBad);
    if (GetParam().keptAsBad) {
        // After a bad file the list starts empty, so one deal leaves just key 3 at 1.
        EXPECT_EQ(*DataFile(world, "ai_dat.dat"), R"({"indexers":[{"id":3,"botId":1}]})");
    }
}

// Stored has key 3 second, so entries are found by id, not by place. BrokenEntry shows that a
// botId of the wrong type rejects the file, and Empty that a file with no text counts as bad.
INSTANTIATE_TEST_SUITE_P(
    Files, AIDataManagerFileTest,
    testing::Values(
        CountersFileCase{"Stored", R"({"indexers":[{"id":4,"botId":2},{"id":3,"botId":7}]})", 7,
                         false},
        CountersFileCase{"AnyWhitespace",
                         "{\n  \"indexers\" : [ { \"botId\" : 5 ,\n \"id\" : 3 } ]\n}\n", 5, false},
        CountersFileCase{"NotJson", "indexers: 3", 0, true},
        CountersFileCase{"NoList", R"({"counters":[]})", 0, true},
        CountersFileCase{"BrokenEntry", R"({"indexers":[{"id":3,"botId":"two"}]})", 0, true},
        CountersFileCase{"Empty", "", 0, true}),
    [](const auto& info) { return std::string(info.param.name); });

// The shipped data through the game's own readers: a career level and the rivalry mode deal
// three bots with names from their lists and outfits around the player's.
TEST(AIManagerTest, ShippedLevelsAndTheRivalryModeDealThreeDressedNamedBots) {
    engine::testing::World world;
    AIManager& roster = *AIManager::instance();
    const RaceParticipantSkinData player = AIManager::PlayerRaceSkin();
    ASSERT_TRUE(player.HeadSkin() && player.BodySkin() && player.BikeSkin());

    LevelData level;
    level.levelID = 1;
    level.aiData = "Bots/Lists/Level_01";
    GameModeData rivalry;
    rivalry.modeID = 1000;
    rivalry.aiData = "Bots/Lists/Rivalry";
    // A braced list is evaluated left to right and in full before the loop starts, so the level is
    // dealt before the mode; the entry order checked after the loop depends on that.
    for (const auto& bots : {roster.GetAIForWorld(level, 3), roster.GetGameModeAI(rivalry, 3)}) {
        ASSERT_EQ(bots.size(), 3u);
        std::set<std::string> heads, bikes;
        for (const auto& bot : bots) {
            EXPECT_GE(bot->aiData.aiID, 1);
            EXPECT_FALSE(bot->aiName.empty());
            EXPECT_NE(bot->aiName, "TBD");
            // Fatal on failure, because the name checks below dereference these pieces.
            ASSERT_TRUE(bot->skinData.HeadSkin() && bot->skinData.BodySkin() &&
                        bot->skinData.BikeSkin());
            EXPECT_NE(bot->skinData.HeadSkin()->name, player.HeadSkin()->name);
            EXPECT_NE(bot->skinData.BikeSkin()->name, player.BikeSkin()->name);
            heads.insert(bot->skinData.HeadSkin()->name);
            bikes.insert(bot->skinData.BikeSkin()->name);
        }
        // A set drops duplicates, so a size of three means no two bots share a helmet, and
        // likewise for bikes.
        EXPECT_EQ(heads.size(), 3u);
        EXPECT_EQ(bikes.size(), 3u);
    }
    EXPECT_EQ(*DataFile(world, "ai_dat.dat"),
              R"({"indexers":[{"id":1,"botId":3},{"id":1000,"botId":3}]})");

    // A list that cannot be found gives an empty result rather than a failure, and its name
    // appears in the log.
    level.aiData = "Bots/Lists/NoSuchList";
    EXPECT_TRUE(roster.GetAIForWorld(level, 3).empty());
    EXPECT_TRUE(world.log().ContainsSubstring("NoSuchList"));
}

}  // namespace
