/*
 * Checks how best times per level are kept, compared and stored in an enciphered JSON file. The
 * manager loads the file when its instance is first asked for, so tests that need existing content
 * write it before that call. SetRecord changes memory and disk only for a valid time that beats
 * the stored one, with 0 standing for no time yet. A file that cannot be fully read is copied
 * aside before play goes on.
 */
#include "game/career/RecordsManager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <limits>

#include "engine/platform/FileUtil.h"
#include "engine/testing/World.h"
#include "game/core/DES.h"

namespace fs = std::filesystem;

namespace {

fs::path RecordsPath(const engine::testing::World& world) {
    return world.dataDir() / "RecordsManager.dat";
}

// The records file's JSON, deciphered with the records key; "" when there is no file.
std::string FileJson(const engine::testing::World& world) {
    const std::optional<std::string> text = engine::FileUtil::ReadFile(RecordsPath(world));
    // The two failures stay apart: an absent file gives an empty text, and a file that cannot be
    // deciphered gives a word that matches no expected JSON.
    if (!text) return "";
    return DES::DecryptFromBase64(*text, "gxp6o2cj").value_or("undecipherable");
}

TEST(RecordsManagerTest, KeepsOnlyImprovedTimesAndWritesOnlyThen) {
    engine::testing::World world;
    RecordsManager* records = RecordsManager::instance();
    EXPECT_FALSE(fs::exists(RecordsPath(world)));  // no file until a first time

    records->SetRecord(5, 61.2f);
    EXPECT_EQ(records->GetRecord(5).Record(), 61.2f);
    EXPECT_EQ(FileJson(world), R"({"localRecords":[{"levelId":5,"record":61.2}]})");

    // With the file removed, even a write of unchanged content would be noticed, because it would
    // bring the file back.
    fs::remove(RecordsPath(world));
    records->SetRecord(5, 63.0f);  // slower: nothing changes, nothing is written
    EXPECT_EQ(records->GetRecord(5).Record(), 61.2f);
    EXPECT_FALSE(fs::exists(RecordsPath(world)));

    records->SetRecord(5, 58.9f);
    EXPECT_EQ(records->GetRecord(5).Record(), 58.9f);
    EXPECT_EQ(FileJson(world), R"({"localRecords":[{"levelId":5,"record":58.9}]})");
}

TEST(RecordsManagerTest, TimesThatAreNoRaceTimeAreNeverStored) {
    engine::testing::World world;
    RecordsManager* records = RecordsManager::instance();
    // Neither sign nor size alone rules all of these out: NaN makes every ordered comparison
    // false, and infinity is greater than 0.
    for (float time : {0.0f, -3.0f, std::numeric_limits<float>::quiet_NaN(),
                       std::numeric_limits<float>::infinity()})
        records->SetRecord(5, time);
    EXPECT_EQ(records->GetRecord(5).Record(), 0.0f);
    EXPECT_FALSE(fs::exists(RecordsPath(world)));

    records->SetRecord(5, 40.0f);
    records->SetRecord(5, 0.0f);  // would otherwise beat every time
    EXPECT_EQ(records->GetRecord(5).Record(), 40.0f);
}

TEST(RecordsManagerTest, RecordsReadBackInTheOrderFirstAskedFor) {
    engine::testing::World world;
    RecordsManager* records = RecordsManager::instance();
    // Asking for an unknown level already adds an entry without a time, which puts 9 ahead of 2
    // although 2 is the first to get a time.
    records->GetRecord(9);  // asked for first, written with the next improvement
    records->SetRecord(2, 70.5f);
    records->SetRecord(9, 80.25f);

    // This entry exists only in memory, as nothing is written after it. Loading replaces the list
    // with the file's two records, and level 4 is gone.
    records->GetRecord(4);
    records->LoadLocalRecords();
    ASSERT_EQ(records->localRecords().size(), 2u);
    EXPECT_EQ(records->localRecords()[0], RecordsManager::LocalRecord(9, 80.25f));
    EXPECT_EQ(records->localRecords()[1], RecordsManager::LocalRecord(2, 70.5f));
    // The cache holds pointers into the list, so loading has to rebuild it; entries kept from
    // before would point at records that no longer exist.
    EXPECT_EQ(records->cachedLocalRecords().at(2), &records->localRecords()[1]);
    EXPECT_FALSE(records->cachedLocalRecords().contains(4));
}

TEST(RecordsManagerTest, UnreadableFileLeavesNoRecordsAndIsKept) {
    struct Case {
        const char* name;
        std::string content;
    };
    // Each row fails at a later stage: decoding the text, deciphering it (the content was made
    // with another key), and parsing JSON that breaks off in the middle.
    const Case cases[] = {
        {"bad Base64", "not=base64"},
        {"bad padding", *DES::EncryptToBase64(R"({"localRecords":[]})", "vme3Hd8u")},
        {"invalid JSON", *DES::EncryptToBase64(R"({"localRecords":[{"levelId":1,)", "gxp6o2cj")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::testing::World world;
        ASSERT_TRUE(engine::FileUtil::WriteFileAtomic(RecordsPath(world), c.content));

        RecordsManager* records = RecordsManager::instance();
        EXPECT_TRUE(records->localRecords().empty());
        EXPECT_EQ(world.log().Count(engine::LogLevel::Error), 1);
        EXPECT_TRUE(world.log().ContainsSubstring("Local records could not be read"));
        // The copy has to exist before the next improvement, because SetRecord then replaces the
        // original with a file holding only the new record.
        EXPECT_EQ(engine::FileUtil::ReadFile(engine::FileUtil::BadCopyPath(RecordsPath(world))),
                  c.content);

        records->SetRecord(1, 65.0f);
        EXPECT_EQ(FileJson(world), R"({"localRecords":[{"levelId":1,"record":65.0}]})");
    }
}

TEST(RecordsManagerTest, ATimeBeyondFloatRangeIsRefusedLoggedAndTheFileKept) {
    // 1e39 would read as infinity, be written back as null and lose every record after it.
    engine::testing::World world;
    const std::string content = *DES::EncryptToBase64(
        R"({"localRecords":[{"levelId":1,"record":1e39},{"levelId":2,"record":61.5}]})",
        "gxp6o2cj");
    ASSERT_TRUE(engine::FileUtil::WriteFileAtomic(RecordsPath(world), content));

    RecordsManager* records = RecordsManager::instance();
    // Only the value is refused, not its entry: level 1 stays in first place with 0, and level 2
    // after it is still read. A float ends near 3.4e38, so 1e39 does not fit.
    ASSERT_EQ(records->localRecords().size(), 2u);
    EXPECT_EQ(records->GetRecord(1).Record(), 0.0f);
    EXPECT_EQ(records->GetRecord(2).Record(), 61.5f);
    EXPECT_TRUE(world.log().ContainsSubstring(
        "key 'localRecords[0].record': 1e+39 is not a finite number that fits"));
    // The file as it was stays readable beside the one the game goes on with.
    EXPECT_EQ(engine::FileUtil::ReadFile(engine::FileUtil::BadCopyPath(RecordsPath(world))),
              content);
    // Loading alone does not rewrite the original; that waits for the next improved time.
    EXPECT_EQ(engine::FileUtil::ReadFile(RecordsPath(world)), content);

    // The refused time counts as none, so 70 is accepted as a first time and level 2's record is
    // written along with it.
    records->SetRecord(1, 70.0f);
    EXPECT_EQ(FileJson(world),
              R"({"localRecords":[{"levelId":1,"record":70.0},{"levelId":2,"record":61.5}]})");
}

}  // namespace
