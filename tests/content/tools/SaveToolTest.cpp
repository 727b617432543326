/*
 * Runs the save tool in-process through SaveTool::Run, with string streams in place of the
 * console, and checks its exit code, its output and the files it leaves behind. RunTool points
 * each run at the data folder of the test's World, so a write, a later show and the game's own
 * reader meet on the same files. Tests that need a damaged file encipher one themselves and put it
 * there before the tool runs. The exit codes hold throughout: 0 for done, 1 for a file or input
 * that can't be used, 2 for a wrong command line.
 */
#include "content/tools/SaveTool.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "engine/platform/FileUtil.h"
#include "engine/testing/World.h"
#include "game/career/RecordsManager.h"
#include "game/core/DES.h"
#include "game/services/UserPreferences.h"

namespace fs = std::filesystem;

namespace {

// The code starts at -1, which no test expects, so a Result that was never filled in can't pass
// for a finished run.
struct Result {
    int code = -1;
    std::string out;
    std::string err;
};

// Runs the tool on the world's data folder.
Result RunTool(const engine::testing::World& world, std::vector<std::string> args,
               const std::string& input = "") {
    // The folder is appended to whatever the test passes, so an empty list still reaches the tool
    // as an option without a command.
    args.push_back("--data-dir");
    args.push_back(world.dataDir().string());
    // The views point into the strings of args, so args must be complete before this line and stay
    // untouched until Run returns.
    const std::vector<std::string_view> views(args.begin(), args.end());
    std::istringstream in(input);
    std::ostringstream out, err;
    Result r;
    r.code = SaveTool::Run(views, in, out, err);
    r.out = out.str();
    r.err = err.str();
    return r;
}

TEST(SaveToolTest, WriteThenShowGivesTheGamesJsonForEveryFile) {
    struct Case {
        const char* kind;
        const char* file;
        const char* key;
        std::string input;
        std::string written;  // what the game would write for that input
    };
    // The written column differs from the input where the game fills in fields: the progress entry
    // gains "IsLocked":true, and the player's text is taken from PlayerData itself so that it
    // follows the defaults there. The records text comes back unchanged.
    const Case cases[] = {
        {"player", "userPreferences.dat", "qr7t2wz9", R"({ "money": 77, "playerName": "Ola" })",
         PlayerData::FromJson(R"({"money":77,"playerName":"Ola"})")->ToJson()},
        {"progress", "pgrs_Levels.bin", "vme3Hd8u",
         R"({"LevelProgressList":[{"LevelID":4,"IsCompleted":true,"StarsAchieved":2}]})",
         R"({"LevelProgressList":[{"LevelID":4,"IsLocked":true,"IsCompleted":true,"StarsAchieved":2}]})"},
        {"records", "RecordsManager.dat", "gxp6o2cj",
         R"({"localRecords":[{"levelId":3,"record":59.5}]})",
         R"({"localRecords":[{"levelId":3,"record":59.5}]})"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        // Each kind gets its own world, so no case finds a file that an earlier one wrote.
        engine::testing::World world;
        const Result written = RunTool(world, {"write", c.kind}, c.input);
        ASSERT_EQ(written.code, 0) << written.err;

        // Enciphered with the file's own key.
        const std::optional<std::string> cipher =
            engine::FileUtil::ReadFile(world.dataDir() / c.file);
        ASSERT_TRUE(cipher);
        EXPECT_EQ(DES::DecryptFromBase64(*cipher, c.key), c.written);

        const Result shown = RunTool(world, {"show", c.kind});
        EXPECT_EQ(shown.code, 0) << shown.err;
        // The final newline is added by show. The file doesn't hold it, as the deciphered text
        // above equals c.written without one.
        EXPECT_EQ(shown.out, c.written + "\n");
    }
}

TEST(SaveToolTest, ThePlayerFileIsTheDefaultAndTheGameReadsWhatWasWritten) {
    engine::testing::World world;
    ASSERT_EQ(RunTool(world, {"write"}, R"({"gems":321,"firstTimePlayed":false})").code, 0);
    // The value is read back through the game's own preferences and not through show, so file
    // name, key and JSON all have to be what the game expects.
    EXPECT_EQ(UserPreferences::instance()->playerData.gems, 321);

    const Result pretty = RunTool(world, {"show", "--pretty"});
    EXPECT_EQ(pretty.code, 0);
    // The search text pins the layout: a line of its own, indented by two spaces, with a comma
    // because another key follows.
    EXPECT_NE(pretty.out.find("\n  \"gems\": 321,\n"), std::string::npos) << pretty.out;
}

TEST(SaveToolTest, FilesThatCannotBeShownExitWithOne) {
    engine::testing::World world;
    Result r = RunTool(world, {"show", "records"});
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.err.find("there is no records file"), std::string::npos) << r.err;

    // Well-formed cipher text, but made with the records key. Only the padding check after
    // deciphering gives the mismatch away, and nothing may reach the output then.
    ASSERT_TRUE(engine::FileUtil::WriteFileAtomic(world.dataDir() / "userPreferences.dat",
                                                  *DES::EncryptToBase64("{}", "gxp6o2cj")));
    r = RunTool(world, {"show", "player"});
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.err.find("does not decipher with the player key: the padding is invalid"),
              std::string::npos)
        << r.err;
    EXPECT_TRUE(r.out.empty());

    // This time the key is right and the JSON is cut off, so deciphering succeeds and parsing
    // fails. The exit code is still 1, though the text is printed.
    ASSERT_TRUE(engine::FileUtil::WriteFileAtomic(world.dataDir() / "userPreferences.dat",
                                                  *DES::EncryptToBase64("{\"a\":", "qr7t2wz9")));
    r = RunTool(world, {"show"});
    EXPECT_EQ(r.code, 1);
    EXPECT_EQ(r.out, "{\"a\":\n");  // shown as it is, for repair
    EXPECT_NE(r.err.find("not valid JSON"), std::string::npos) << r.err;
}

TEST(SaveToolTest, ADeeplyNestedSaveIsRefusedNotPrintedRecursively) {
    // 100,000 levels under a key the game does not know: printing it indented used to recurse
    // once per level and overflow the stack.
    engine::testing::World world;
    // The brackets balance, so this is valid JSON and only the depth limit can refuse it.
    const std::string deep =
        "{\"money\":5,\"x\":" + std::string(100000, '[') + std::string(100000, ']') + "}";
    ASSERT_TRUE(engine::FileUtil::WriteFileAtomic(world.dataDir() / "userPreferences.dat",
                                                  *DES::EncryptToBase64(deep, "qr7t2wz9")));
    Result r = RunTool(world, {"show", "--pretty"});
    EXPECT_EQ(r.code, 1);
    EXPECT_EQ(r.out, deep + "\n");  // shown as it is
    EXPECT_NE(r.err.find("nests deeper than 64 levels"), std::string::npos) << r.err;

    // The same limit guards the way in: write has to turn the text down before it touches the
    // file.
    r = RunTool(world, {"write", "player"}, deep);
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.err.find("nests deeper than 64 levels; nothing written"), std::string::npos)
        << r.err;
}

TEST(SaveToolTest, UnusableInputWritesNothing) {
    engine::testing::World world;
    // Two inputs are broken (empty and cut off). The other two are valid JSON, but an array and a
    // number where a save needs an object.
    for (const char* input : {"", "{\"money\":", "[1,2]", "42"}) {
        const Result r = RunTool(world, {"write", "player"}, input);
        EXPECT_EQ(r.code, 1) << input;
        EXPECT_NE(r.err.find("nothing written"), std::string::npos) << r.err;
    }
    // Checked once after all four runs in the same world, so a file left by any of them would
    // show.
    EXPECT_FALSE(fs::exists(world.dataDir() / "userPreferences.dat"));

    // A misspelt key is no error: the rest is written with exit code 0, and the warning goes to
    // err.
    const Result r =
        RunTool(world, {"write", "records"}, R"({"localRecords":[],"localRecord":[]})");
    EXPECT_EQ(r.code, 0);
    EXPECT_NE(r.err.find("unknown key 'localRecord' ignored"), std::string::npos) << r.err;
}

TEST(SaveToolTest, BadUsageExitsWithTwo) {
    engine::testing::World world;
    // In order: no command, an unknown command, an unknown kind, one argument too many, an unknown
    // option, and --pretty given to write, which doesn't take it.
    const std::vector<std::vector<std::string>> cases = {
        {},
        {"print"},
        {"show", "achievements"},
        {"show", "player", "extra"},
        {"show", "--verbose"},
        {"write", "--pretty"},
    };
    for (const std::vector<std::string>& args : cases) {
        const Result r = RunTool(world, args);
        // args[0] doesn't exist for the first case, so the message has to test for an empty list.
        EXPECT_EQ(r.code, 2) << (args.empty() ? "" : args[0]);
        EXPECT_NE(r.err.find("usage:"), std::string::npos);
    }
    EXPECT_EQ(RunTool(world, {"--help"}).code, 0);
}

}  // namespace
