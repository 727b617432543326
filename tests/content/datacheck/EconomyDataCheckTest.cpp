/*
 * Checks the economy data with four checks of its own list instead of the full set. Each planted
 * case copies the needed files to a scratch folder, breaks one spot by a regex on the raw text, or
 * removes the file, and expects a problem with the given file, key and message part. The last test
 * runs the same list on the shipped folder and reads the catalogue sizes out of the summary lines,
 * so it depends on the order of that list and on the wording of the summaries.
 */
#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>

#include "content/datacheck/DataCheck.h"
#include "tests/content/datacheck/DataCheckFixture.h"
#include "content/datacheck/ItemTablesCheck.h"
#include "content/datacheck/ProgressionCheck.h"
#include "content/datacheck/SkinsLibraryCheck.h"
#include "SourcePaths.h"

namespace fs = std::filesystem;
using datacheck_test::Describe;
using datacheck_test::ReadAll;

namespace {

// The order matters: the shipped-data test reads summary 0 as the skins library and summary 2 as
// the player levels. A new check belongs at the end, or those indices must move with it.
const std::vector<DataCheck::Check> kEconomyChecks = {
    {"skins library", &DataCheck::CheckSkinsLibrary},
    {"item tables", &DataCheck::CheckItemTables},
    {"player levels", &DataCheck::CheckPlayerLevels},
    {"race rewards", &DataCheck::CheckRaceRewards},
};



// The unnamed namespace keeps this struct apart from the differently shaped ones of the same name
// in the neighbouring tests.
struct PlantedCase {
    const char* what;
    const char* file;
    const char* pattern;  // regex over the file's text, first match replaced; "" removes the file
    const char* replacement;
    const char* problemFile;
    const char* problemKey;
    const char* messagePart;
};

// A copy of the shipped economy data with one fault planted; the check names file and key.
TEST(EconomyDataCheckTest, APlantedFaultIsReportedWithItsFileAndKey) {
    const char* skins = "Skins Library.json";
    const char* levels = "PlayerLevels.json";
    const char* career = "Rewards/CareerRaceRewards.json";
    // Keys hold positions in the shipped arrays and names as they read after the edit, so
    // reordering the data or adding entries in front means updating them. Numbers in messages
    // follow the data too: lowering a chest chance from 75 to 70 leaves a sum of 95, and a
    // threshold of 200 falls below the 240 of the level before.
    const PlantedCase cases[] = {
        {"set member missing", skins, R"("headSkin": "Helmet_Flames")",
         R"("headSkin": "Helmet_Nope")", skins, "skinSets[2] \"Set_Flames\".headSkin",
         "\"Helmet_Nope\" is not a skin of the catalogue"},
        {"set member of another kind", skins, R"("bodySkin": "Suit_Chrome")",
         R"("bodySkin": "Helmet_Chrome")", skins, "skinSets[4] \"Set_Chrome\".bodySkin",
         "is not a Body skin"},
        {"set member of another rarity", skins, R"("traceSkin": "Trace_Flames")",
         R"("traceSkin": "Trace_Smoke")", skins, "skinSets[2] \"Set_Flames\".traceSkin",
         "the set is bought with Special cards"},
        {"skin name twice", skins, R"("name": "Helmet_Stripes")", R"("name": "Helmet_Rookie")",
         skins, "skins[1] \"Helmet_Rookie\"", "name used twice"},
        {"set named like a skin", skins, R"("name": "Set_Dragon")", R"("name": "Suit_Dragon")",
         skins, "skinSets[5] \"Suit_Dragon\"", "name used twice in the catalogue"},
        {"unknown skin type", skins, R"("skinType": "Bike")", R"("skinType": "Car")", skins,
         "skins[14] \"Bike_Classic\".skinType", "not Helmet, Body, Bike or Trace"},
        {"default bike not a bike", skins, R"("defaultBikeSkin": "Bike_Classic")",
         R"("defaultBikeSkin": "Trace_Dust")", skins, "defaultBikeSkin", "is not a Bike skin"},
        {"negative cost", skins, R"("cost": 3)", R"("cost": -3)", skins,
         "skins[1] \"Helmet_Stripes\".cost", "0 or more"},
        {"threshold falls", levels, R"("expToUnlock": 290)", R"("expToUnlock": 200)", levels,
         "rewards[6].expToUnlock", "less than the level before (240)"},
        {"chances short of 100", levels, R"("commonChestChance": 75)", R"("commonChestChance": 70)",
         levels, "rewards[1]", "add up to 95%"},
        {"a place missing", career, R"(,\s*\{\s*"money": 40,[^}]*\})", "", career,
         "basicRaceRewads", "3 places, not 4"},
        {"worse place pays more", career, R"("money": 100,)", R"("money": 200,)", career,
         "basicRaceRewads[1]", "place 2 pays more than place 1"},
        {"rivalry table missing", "Rewards/RivalryRaceRewards.json", "", "",
         "Rewards/RivalryRaceRewards.json", "", "file is missing"},
        {"icon missing", "Items/ItemsSprites.json", R"(\{\s*"itemType": "DIAMONDS",[^}]*\},)", "",
         "Items/ItemsSprites.json", "DIAMONDS", "no icon for this kind"},
        {"unknown item kind", "Items/ItemsTemplates.json", R"("itemType": "XP")",
         R"("itemType": "STARS")", "Items/ItemsTemplates.json", "itemsTemplates[0].itemType",
         "is not one of the allowed values"},
    };
    for (const PlantedCase& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path root =
            fs::temp_directory_path() / ("speedway-econcheck-" + std::to_string(::getpid()));
        fs::remove_all(root);
        fs::create_directories(root);
        // The list mixes files and folders; fs::copy takes both, and the recursive option brings
        // along what lies inside the folders.
        for (const char* entry : {"Skins Library.json", "PlayerLevels.json", "Rewards", "Items"})
            fs::copy(fs::path(SPEEDWAY_SOURCE_DATA_DIR) / entry, root / entry,
                     fs::copy_options::recursive);
        if (*c.pattern) {
            const std::string text = ReadAll(root / c.file);
            // Only the first match changes, which lets short patterns work. "cost": 3 would also
            // fit the start of a cost of 30, but the expected key skins[1] says which entry the
            // first match must hit.
            const std::string edited =
                std::regex_replace(text, std::regex(c.pattern), c.replacement,
                                   std::regex_constants::format_first_only);
            // Stops the test when the data no longer holds the pattern, as an unedited copy would
            // prove nothing about the check.
            ASSERT_NE(text, edited) << "pattern not found";
            std::ofstream(root / c.file, std::ios::binary | std::ios::trunc) << edited;
        } else {
            fs::remove(root / c.file);
        }

        // Only the listed checks run, so files that other checks need may be absent from the
        // scratch folder without adding problems.
        const DataCheck::Result result = DataCheck::Run(root, kEconomyChecks);
        const bool found = datacheck_test::HasProblem(result, c.problemFile, c.problemKey, c.messagePart);
        EXPECT_TRUE(found) << "got:\n" << Describe(result);
        fs::remove_all(root);
    }
}

// Passing the checks is not enough here: the catalogue must also keep its minimum sizes, which are
// taken from the summaries.
TEST(EconomyDataCheckTest, TheShippedEconomyDataPassesAndMeetsTheCatalogueSizes) {
    const DataCheck::Result result = DataCheck::Run(SPEEDWAY_SOURCE_DATA_DIR, kEconomyChecks);
    EXPECT_TRUE(result.problems.empty()) << Describe(result);
    // An ASSERT, because the summaries are indexed below and a short list would be read past its
    // end.
    ASSERT_EQ(result.summaries.size(), kEconomyChecks.size());
    // At least 6 helmets, 6 suits, 5 bikes, 4 traces and 5 sets; at least 30 levels.
    std::smatch m;
    // The match holds iterators into the summary string, which stays alive in result. The escaped
    // bracket after "traces" is literal text of the summary, closing the list of skin kinds before
    // the sets are counted.
    ASSERT_TRUE(std::regex_search(
        result.summaries[0], m,
        std::regex(R"((\d+) helmets, (\d+) suits, (\d+) bikes, (\d+) traces\), (\d+) sets)")));
    EXPECT_GE(std::stoi(m[1]), 6);
    EXPECT_GE(std::stoi(m[2]), 6);
    EXPECT_GE(std::stoi(m[3]), 5);
    EXPECT_GE(std::stoi(m[4]), 4);
    EXPECT_GE(std::stoi(m[5]), 5);
    // This search overwrites m, so the skin counts have to be read before it; from here m[1] is
    // the number of levels.
    ASSERT_TRUE(std::regex_search(result.summaries[2], m, std::regex(R"((\d+) levels)")));
    EXPECT_GE(std::stoi(m[1]), 30);
}

}  // namespace
