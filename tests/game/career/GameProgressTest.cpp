/*
 * Checks how level progress is created, raised, summed and kept in an encrypted file. Every test
 * makes its World first and then asks for the GameProgress singleton, which loads the file on
 * first use, so a test that needs a prepared file has to write it in between. The list holds the
 * records and the dictionary points into it by level id. CompleteLvl writes the file, while
 * lookups by GetLevelProgress change memory only.
 */
#include "game/career/GameProgress.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "engine/platform/FileUtil.h"
#include "engine/testing/World.h"
#include "game/core/DES.h"
#include "game/core/EncryptedFile.h"

using engine::LogLevel;
namespace fs = std::filesystem;

namespace {

// Stands in for a world asset: the levels in map order.
struct Level {
    int levelID;
};
// GetWorldStars accepts this plain type because it has a levelsData list whose items have a
// levelID, so no real asset is needed.
struct World {
    std::vector<Level> levelsData;
};

// The progress file's JSON as the game would read it.
std::string FileJson() {
    // value() throws when the file cannot be read, so the test fails here instead of comparing an
    // empty text.
    return EncryptedFile::ReadFile(GameProgress::PROGRESS_FILE_LEVELS).value();
}

TEST(GameProgressTest, FirstStartWritesLevelOneOpen) {
    engine::testing::World world;
    // Has to come before instance(), because that first call already writes the file.
    EXPECT_FALSE(EncryptedFile::FileExists("pgrs_Levels.bin"));
    GameProgress* progress = GameProgress::instance();

    EXPECT_TRUE(progress->IsProgressSerialized());
    EXPECT_EQ(
        FileJson(),
        R"({"LevelProgressList":[{"LevelID":1,"IsLocked":false,"IsCompleted":false,"StarsAchieved":0}]})");
    ASSERT_EQ(progress->LevelProgressList().size(), 1u);
    // The dictionary refers to the record in the list, not to a copy, so a change is seen through
    // both.
    EXPECT_EQ(progress->LevelsProgressDictionary().at(1), &progress->LevelProgressList()[0]);
}

TEST(GameProgressTest, StarsKeepTheBestFinish) {
    engine::testing::World world;
    GameProgress* progress = GameProgress::instance();

    // The second argument is the number of stars. The result is true only for the first
    // completion, so raising the stars from 2 to 3 below still gives false.
    EXPECT_TRUE(progress->CompleteLvl(3, 2));   // second place: first completion
    EXPECT_FALSE(progress->CompleteLvl(3, 3));  // a win raises the stars
    EXPECT_EQ(progress->GetLevelProgress(3).StarsAchieved, 3);
    EXPECT_FALSE(progress->CompleteLvl(3, 1));  // a third place does not lower them
    EXPECT_EQ(progress->GetLevelProgress(3).StarsAchieved, 3);
    EXPECT_TRUE(progress->GetLevelProgress(3).IsCompleted);
}

TEST(GameProgressTest, CompletingALevelOpensTheNextAndWritesBoth) {
    engine::testing::World world;
    GameProgress* progress = GameProgress::instance();
    // Opens level 8 as well. Levels 2 to 6 get no record, and level 1 is there from the first
    // start, so three entries are expected.
    progress->CompleteLvl(7, 1);

    EXPECT_EQ(
        FileJson(),
        R"({"LevelProgressList":[{"LevelID":1,"IsLocked":false,"IsCompleted":false,"StarsAchieved":0},)"
        R"({"LevelID":7,"IsLocked":false,"IsCompleted":true,"StarsAchieved":1},)"
        R"({"LevelID":8,"IsLocked":false,"IsCompleted":false,"StarsAchieved":0}]})");

    // What was written reads back; what was only asked for was never written.
    progress->GetLevelProgress(50);
    // Loading replaces what is in memory with the file, which drops the record for level 50.
    progress->LoadProgress();
    ASSERT_EQ(progress->LevelProgressList().size(), 3u);
    EXPECT_EQ(progress->LevelProgressList()[1], LevelProgress(7, false, true, 1));
    EXPECT_FALSE(progress->LevelsProgressDictionary().contains(50));
}

TEST(GameProgressTest, AskingForAnUnseenLevelCreatesItWithoutStarsOrWriting) {
    engine::testing::World world;
    GameProgress* progress = GameProgress::instance();
    progress->CompleteLvl(1, 3);
    const std::string before = FileJson();

    // A record created by asking reads as unlocked, so IsLocked being false does not prove that
    // the player has reached the level.
    const LevelProgress& unseen = progress->GetLevelProgress(12);
    EXPECT_EQ(unseen, LevelProgress(12, false, false, 0));
    EXPECT_EQ(progress->GetOwnedStars(), 3);
    EXPECT_EQ(FileJson(), before);
}

TEST(GameProgressTest, WorldStarsSumTheWorldsLevels) {
    engine::testing::World world;
    GameProgress* progress = GameProgress::instance();
    progress->CompleteLvl(5, 3);
    progress->CompleteLvl(6, 1);
    progress->CompleteLvl(1, 2);  // another world's

    const World second{{{5}, {6}, {7}}};  // level 7 exists (opened by 6) with 0 stars
    EXPECT_EQ(progress->GetWorldStars(second), 4);
    EXPECT_EQ(progress->GetWorldStars(World{{{9}, {10}}}), 0);
    EXPECT_FALSE(progress->LevelsProgressDictionary().contains(9));  // reading creates nothing
    EXPECT_EQ(progress->GetOwnedStars(), 6);
}

TEST(GameProgressTest, UnreadableFileLeavesNoProgressAndIsKept) {
    struct Case {
        const char* name;
        std::string content;
    };
    // The first text cannot be decoded, the second breaks off inside the list, and the third is an
    // array where an object is expected.
    const Case cases[] = {
        {"bad Base64", "%%%"},
        {"invalid JSON", *DES::EncryptToBase64(R"({"LevelProgressList":[)", "vme3Hd8u")},
        {"JSON not an object", *DES::EncryptToBase64("[1,2]", "vme3Hd8u")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::testing::World world;
        const fs::path path = EncryptedFile::GetPath("pgrs_Levels.bin");
        // Written through FileUtil and not EncryptedFile, which would encrypt the text again and
        // hide the damage.
        ASSERT_TRUE(engine::FileUtil::WriteFileAtomic(path, c.content));

        GameProgress* progress = GameProgress::instance();
        // The list stays empty instead of getting the level 1 record of a first start: the
        // defaults are for a missing file, not for an unreadable one.
        EXPECT_TRUE(progress->LevelProgressList().empty());
        EXPECT_TRUE(world.log().ContainsSubstring("Game progress could not be read"));
        EXPECT_EQ(world.log().Count(LogLevel::Error), 1);
        EXPECT_TRUE(fs::exists(engine::FileUtil::BadCopyPath(path)));

        progress->CompleteLvl(2, 3);
        EXPECT_EQ(
            FileJson(),
            R"({"LevelProgressList":[{"LevelID":2,"IsLocked":false,"IsCompleted":true,"StarsAchieved":3},)"
            R"({"LevelID":3,"IsLocked":false,"IsCompleted":false,"StarsAchieved":0}]})");
    }
}

TEST(GameProgressTest, FileWithoutTheListOrWithRepeatsLoadsWhatItCan) {
    engine::testing::World world;
    ASSERT_TRUE(EncryptedFile::WriteFile("pgrs_Levels.bin", R"({"other":1})"));
    GameProgress* progress = GameProgress::instance();
    EXPECT_TRUE(progress->LevelProgressList().empty());  // kept, not replaced by defaults
    EXPECT_EQ(world.log().Count(LogLevel::Error), 0);

    ASSERT_TRUE(EncryptedFile::WriteFile(
        "pgrs_Levels.bin",
        R"({"LevelProgressList":[{"LevelID":2,"StarsAchieved":1},{"LevelID":2,"StarsAchieved":3},)"
        R"({"LevelID":4,"IsCompleted":true},"junk"]})"));
    progress->LoadProgress();
    // Four entries give two records: the repeated level 2 and the text "junk" are skipped, and
    // fields missing from level 4 take their defaults.
    ASSERT_EQ(progress->LevelProgressList().size(), 2u);
    EXPECT_EQ(progress->GetLevelProgress(2).StarsAchieved, 1);  // the first of the two
    EXPECT_EQ(&progress->GetLevelProgress(4), &progress->LevelProgressList()[1]);
    EXPECT_TRUE(progress->GetLevelProgress(4).IsCompleted);
    EXPECT_EQ(world.log().Count(LogLevel::Warning,
                                "Game progress holds level 2 twice; the first record is kept"),
              1);
}

}  // namespace
