/*
 * Checks how JSON data assets are loaded, cached and turned into typed records. SetUp points
 * Resources at the World's data folder and writes one good and two faulty files, which the tests
 * then read by resource path without the .json ending. Untyped loads, typed copies and kept typed
 * pointers are all tried against these files, and the World's log shows which failures were
 * reported.
 */
#include "engine/core/Assets.h"

#include <gtest/gtest.h>

#include <fstream>

#include "engine/core/Resources.h"
#include "engine/testing/World.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

struct RewardRecord {
    int money = 100;
    std::string title = "none";
    std::vector<int> cards;
};
// With the WITH_DEFAULT form, a key missing from the JSON takes its value from a
// default-constructed RewardRecord, while a key of the wrong type still throws inside the
// conversion.
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(RewardRecord, money, title, cards)

class AssetsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Resources::SetRoot(world.dataDir());
        Put("Rewards/Level_1", R"({"money": 250, "cards": [1, 2]})");
        Put("Rewards/Broken", R"({"money": 250,)");
        Put("Rewards/WrongType", R"({"money": "lots"})");
    }
    void Put(const std::string& resourcePath, const std::string& text) {
        fs::path p = world.dataDir() / (resourcePath + ".json");
        fs::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary) << text;
    }
    engine::testing::World world;
};

TEST_F(AssetsTest, DocumentsAreParsedOnceAndCachedPerRuntime) {
    const nlohmann::json* first = Assets::LoadJson("Rewards/Level_1");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ((*first)["money"], 250);

    // The file changes on disk, yet the same pointer and the old 250 must come back until
    // ClearCache forces a new read.
    Put("Rewards/Level_1", R"({"money": 999})");
    EXPECT_EQ(Assets::LoadJson("Rewards/Level_1"), first) << "read-only assets are read once";
    EXPECT_EQ((*Assets::LoadJson("Rewards/Level_1"))["money"], 250);

    Assets::ClearCache();
    EXPECT_EQ((*Assets::LoadJson("Rewards/Level_1"))["money"], 999);
}

TEST_F(AssetsTest, MissingAndMalformedGiveNullptrAndOneErrorEach) {
    EXPECT_EQ(Assets::LoadJson("Rewards/Broken"), nullptr);
    EXPECT_EQ(Assets::LoadJson("Rewards/Broken"), nullptr);
    EXPECT_EQ(Assets::LoadJson("Rewards/Absent"), nullptr);
    // Three failing loads give two errors because the second load of Broken must not report again.
    EXPECT_EQ(world.log().Count(LogLevel::Error), 2);
    EXPECT_TRUE(world.log().ContainsSubstring("Data asset 'Rewards/Broken'"));
    EXPECT_TRUE(world.log().ContainsSubstring("Data asset 'Rewards/Absent' not found"));
}

TEST_F(AssetsTest, TypedLoadFillsDefaultsAndRejectsWrongTypes) {
    auto reward = Assets::Load<RewardRecord>("Rewards/Level_1");
    ASSERT_TRUE(reward);
    EXPECT_EQ(reward->money, 250);
    EXPECT_EQ(reward->title, "none") << "a missing key keeps the record's default";
    EXPECT_EQ(reward->cards, (std::vector<int>{1, 2}));

    EXPECT_EQ(Assets::Load<RewardRecord>("Rewards/WrongType"), std::nullopt);
    EXPECT_EQ(Assets::Load<RewardRecord>("Rewards/Broken"), std::nullopt);
    EXPECT_TRUE(world.log().ContainsSubstring("Data asset 'Rewards/WrongType' does not fit"));

    const RewardRecord* kept = Assets::Get<RewardRecord>("Rewards/Level_1");
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(kept->money, 250);
    // Get hands out a pointer that stays the same between calls, unlike Load, which returns an
    // optional record by value.
    EXPECT_EQ(Assets::Get<RewardRecord>("Rewards/Level_1"), kept);
    EXPECT_EQ(Assets::Get<RewardRecord>("Rewards/WrongType"), nullptr);
}

}  // namespace
