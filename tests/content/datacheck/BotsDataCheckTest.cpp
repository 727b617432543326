/*
 * Runs the bots check over the shipped data, which must pass, and then over temporary copies that
 * each carry one planted fault. Each row of a table names the file to change, a regex edit or a
 * removal, and the problem expected in return. The copy is made anew for every row, edited on disk
 * and handed to DataCheck::Run, and the result is searched for a problem with the expected file,
 * key and message.
 */
#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>

#include "content/datacheck/BotsCheck.h"
#include "content/datacheck/DataCheck.h"
#include "tests/content/datacheck/DataCheckFixture.h"
#include "SourcePaths.h"

namespace fs = std::filesystem;
using datacheck_test::Describe;
using datacheck_test::ReadAll;

namespace {

// Handing Run this one check keeps the others out, so the copies below need only the data that the
// bots check reads.
const std::vector<DataCheck::Check> kBotsCheck = {{"bots and names", &DataCheck::CheckBots}};



// This is also the baseline for the planted faults: since the untouched data gives no problems,
// one found in an edited copy comes from the edit.
TEST(BotsDataCheckTest, TheShippedRosterPasses) {
    const DataCheck::Result result = DataCheck::Run(SPEEDWAY_SOURCE_DATA_DIR, kBotsCheck);
    EXPECT_TRUE(result.problems.empty()) << Describe(result);
}

// The file changed and the file blamed can differ: removing Bots/Bot_01.json is reported at the
// list that names it, under aiList[0].
struct PlantedCase {
    const char* what;
    const char* file;
    const char* pattern;  // regex, first match replaced; "" removes the file
    const char* replacement;
    const char* problemFile;
    // Empty where the problem concerns a whole file, as when it is missing.
    const char* problemKey;
    const char* messagePart;
};

// A copy of the shipped data the check reads, with one fault planted.
TEST(BotsDataCheckTest, APlantedFaultIsReportedWithItsFileAndKey) {
    // An edit has to leave JSON that still parses, or the check would never get as far as the
    // planted fault. The row for unreadable skills shows how: aiSkills becomes an empty array and
    // its old object moves under a new key "x", so the braces still match.
    const PlantedCase cases[] = {
        {"repeated id", "Bots/Bot_02.json", R"("aiID": 2)", R"("aiID": 1)", "Bots/Bot_02.json",
         "aiID", "also the id of Bots/Bot_01.json"},
        {"boost chance above one", "Bots/Bot_03.json", R"("boostChance": [0-9.]+)",
         R"("boostChance": 1.5)", "Bots/Bot_03.json", "boostChance", "is outside 0 to 1"},
        {"unknown skill", "Bots/Bot_04.json", R"("skillType": 205)", R"("skillType": 299)",
         "Bots/Bot_04.json", "aiSkills.playerSkills[11].skillType", "299 is no skill type"},
        {"skills unreadable", "Bots/Bot_05.json", R"("aiSkills": \{)", R"("aiSkills": [], "x": {)",
         "Bots/Bot_05.json", "aiSkills", "is not of the expected form"},
        {"missing bot", "Bots/Bot_01.json", "", "", "Bots/Lists/Level_01.json", "aiList[0]",
         "names no bot"},
        {"short list", "Bots/Lists/Level_02.json", R"("aiList": \[[^\]]*\])",
         R"("aiList": ["Bots/Bot_02"])", "Bots/Lists/Level_02.json", "aiList", "1 bots"},
        {"list the career names is missing", "Bots/Lists/Level_07.json", "", "",
         "Levels/WorldsData.json", "worlds[1].levelsData[2].aiData",
         "\"Bots/Lists/Level_07\" is not a usable list"},
        {"weaker bots later in the career", "Bots/Lists/Level_20.json", R"("Bots/Bot_12")",
         R"("Bots/Bot_01")", "Levels/WorldsData.json", "level 20", "weaker than level 19's"},
        {"unknown wardrobe", "Bots/Lists/Rivalry.json", R"("Bots/Wardrobes/Rivalry")",
         R"("Bots/Wardrobes/None")", "Bots/Lists/Rivalry.json", "aiSkins", "names no wardrobe"},
        {"piece of the wrong kind", "Bots/Wardrobes/Story.json", R"("Helmet_Rookie")",
         R"("Suit_Rookie")", "Bots/Wardrobes/Story.json", "headsSkins[0]",
         "is a Body skin, not a Helmet skin"},
        {"unknown set", "Bots/Wardrobes/Story.json", R"("Set_Stripes")", R"("Set_Polka")",
         "Bots/Wardrobes/Story.json", "sets[0]", "\"Set_Polka\" is not a set"},
        {"too few bikes", "Bots/Wardrobes/Rivalry.json", R"("bikeSkins": \[[^\]]*\])",
         R"("bikeSkins": ["Bike_Red", "Bike_Blue"])", "Bots/Wardrobes/Rivalry.json", "bikeSkins",
         "need 4"},
        {"repeated name", "Bots/Names/Story.json", R"("Erik Lindqvist")", R"("Paweł Zieliński")",
         "Bots/Names/Story.json", "strings[1]", "listed twice"},
        {"short names list", "Bots/Names/Rivalry.json", R"("strings": \[[^\]]*\])",
         R"("strings": ["A", "B"])", "Bots/Names/Rivalry.json", "strings", "at least 20"},
        {"missing names list", "Bots/Names/Story.json", "", "", "Bots/Names/Story.json", "",
         "file is missing"},
    };
    for (const PlantedCase& c : cases) {
        SCOPED_TRACE(c.what);
        // The process id keeps test processes that run at the same time apart. Rows share the
        // path, so it is emptied before each one.
        const fs::path root =
            fs::temp_directory_path() / ("speedway-botscheck-" + std::to_string(::getpid()));
        fs::remove_all(root);
        fs::create_directories(root);
        const fs::path data = SPEEDWAY_SOURCE_DATA_DIR;
        for (const char* folder : {"Bots", "Levels", "Modes"})
            fs::copy(data / folder, root / folder, fs::copy_options::recursive);
        fs::copy(data / "Skins Library.json", root / "Skins Library.json");
        if (*c.pattern) {
            const std::string text = ReadAll(root / c.file);
            const std::string edited =
                std::regex_replace(text, std::regex(c.pattern), c.replacement,
                                   std::regex_constants::format_first_only);
            // Without this, a pattern that no longer fits the shipped data would leave the copy
            // intact, and the row would fail as if the check had missed a fault.
            ASSERT_NE(text, edited) << "pattern not found in " << c.file;
            // The unnamed stream closes at the end of the statement, so the text is on disk before
            // Run opens the file.
            std::ofstream(root / c.file, std::ios::binary | std::ios::trunc) << edited;
        } else {
            fs::remove(root / c.file);
        }
        const DataCheck::Result result = DataCheck::Run(root, kBotsCheck);
        // Only the expected problem is looked for; one fault may cause others, and those do not
        // fail the row.
        const bool found = datacheck_test::HasProblem(result, c.problemFile, c.problemKey, c.messagePart);
        EXPECT_TRUE(found) << "got:\n" << Describe(result);
        fs::remove_all(root);
    }
}

}  // namespace
