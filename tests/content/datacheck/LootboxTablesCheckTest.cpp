/*
 * Runs the lootbox check alone, on the shipped tables and on scratch copies with one fault each.
 * Faults are planted in the parsed JSON rather than in the text: a case's function changes the
 * table, which is written back before the check runs. The expected problem is looked for in the
 * same file that was edited. The skin catalogue is copied beside the tables, because skin prizes
 * are looked up in it.
 */
#include "content/datacheck/LootboxTablesCheck.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "tests/content/datacheck/DataCheckFixture.h"
#include "SourcePaths.h"

namespace fs = std::filesystem;
using datacheck_test::Describe;
using datacheck_test::ReadAll;
using nlohmann::json;

namespace {


// A list of one, so that Run gives a single summary and ignores the data files the scratch folder
// does not have.
const std::vector<DataCheck::Check> kThisCheck = {
    {"lootbox tables", &DataCheck::CheckLootboxTables}};

TEST(LootboxTablesCheckTest, TheShippedTablesPass) {
    const DataCheck::Result result = DataCheck::Run(SPEEDWAY_SOURCE_DATA_DIR, kThisCheck);
    EXPECT_TRUE(result.problems.empty()) << Describe(result);
    ASSERT_EQ(result.summaries.size(), 1u);
    // The whole line is pinned, counts included, so adding a type table or a bundle to the shipped
    // data means changing this text.
    EXPECT_EQ(result.summaries[0], "lootbox tables: 3 type tables, 2 bundles");
}

// Malformed or empty input makes json::parse throw, which gtest reports as a failure of the
// running test.
json Read(const fs::path& p) {
    return json::parse(std::ifstream(p));
}

// There is no separate problem file as in the other tests, since each fault here is reported
// against the file it was planted in.
struct PlantedCase {
    const char* what;
    const char* file;  // relative to the data folder
    // Takes the whole table by reference, so a case may change one value, erase a key or swap the
    // root for something else, as "not a table" does.
    std::function<void(json&)> edit;
    const char* problemKey;
    const char* messagePart;
};

// A copy of the shipped lootbox data with one fault planted; the check names file and key.
TEST(LootboxTablesCheckTest, APlantedFaultIsReportedWithItsFileAndKey) {
    const char* common = "LootboxData/LootboxInfo_COMMON.json";
    const char* epic = "LootboxData/LootboxInfo_EPIC.json";
    const char* starter = "LootboxData/Bundles/Bundle_Starter.json";
    // The numbers lean on the shipped tables. The common weights add up to 10000, so one less in
    // the first row gives 9999. Its first range ends at 2, so the next must start at 3: a start of
    // 4 leaves a gap and a start of 2 overlaps.
    const PlantedCase cases[] = {
        {"weights short", common, [](json& t) { t["itemsInfo"][0]["chanceToDrop"] = 1999; },
         "itemsInfo", "add up to 9999, not 10000"},
        {"a gap in the rows", common, [](json& t) { t["unboxingRanges"][1]["min"] = 4; },
         "unboxingRanges[1]", "not right after the previous row's max 2"},
        {"an overlap", common, [](json& t) { t["unboxingRanges"][1]["min"] = 2; },
         "unboxingRanges[1]", "not right after"},
        {"rows upside down", epic, [](json& t) { t["unboxingRanges"][1]["max"] = 1; },
         "unboxingRanges[1]", "min 2 above max 1"},
        {"first row from 1", epic, [](json& t) { t["unboxingRanges"][0]["min"] = 1; },
         "unboxingRanges[0].min", "must be 0"},
        {"unset price", epic, [](json& t) { t["moneyBuyPrice"] = -1; }, "moneyBuyPrice",
         "-1 is unset"},
        {"wrong type", epic, [](json& t) { t["type"] = "COMMON"; }, "type", "the file is for EPIC"},
        {"a prize a box cannot give", common,
         [](json& t) { t["itemsInfo"][0]["itemType"] = "RANDOM_SKIN_NORMAL"; },
         "itemsInfo[0].itemType", "cannot be credited from a box"},
        {"an unknown skin", epic,
         [](json& t) {
             // Changes every fixed-skin prize without knowing where it stands; the expected key
             // then names the one in row 8.
             for (json& i : t["itemsInfo"])
                 if (i["itemType"] == "CONST_SKIN") i["skin"] = "Helmet_Nowhere";
         },
         "itemsInfo[8].skin", "\"Helmet_Nowhere\" is not in the Skins Library"},
        {"a bundle of money", starter, [](json& t) { t["itemsInfo"][1]["itemType"] = "MONEY"; },
         "itemsInfo[1].itemType", "MONEY is no lootbox"},
        {"a bundle without its flag", starter, [](json& t) { t["package"] = false; }, "package",
         "package true"},
        {"a bundle without price", starter, [](json& t) { t.erase("moneyBuyPrice"); },
         "moneyBuyPrice", "unset"},
        {"not a table", common, [](json& t) { t = json::array(); }, "", "not a JSON object"},
        {"no such kind", common, [](json& t) { t["itemsInfo"][2]["itemType"] = "GOLD"; },
         "itemsInfo[2].itemType", "\"GOLD\" is not one of the allowed values"},
        {"a weight beyond the draw", common,
         [](json& t) { t["itemsInfo"][2]["chanceToDrop"] = 1e11; }, "itemsInfo[2].chanceToDrop",
         "is not a whole number that fits"},
        {"nested past the limit", common,
         [](json& t) {
             // A hundred wrappings around an empty array go well past the limit of 64. json::array
             // is spelt out because plain braces around a single json value may copy it instead of
             // wrapping it. The expected key is empty, as the problem concerns the file as a
             // whole.
             json deep = json::array();
             for (int i = 0; i < 100; ++i) deep = json::array({deep});
             t["itemsInfo"] = deep;
         },
         "", "nests deeper than 64 levels"},
    };
    for (const PlantedCase& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path root =
            fs::temp_directory_path() / ("speedway-lootboxcheck-" + std::to_string(::getpid()));
        fs::remove_all(root);
        fs::create_directories(root);
        fs::copy(fs::path(SPEEDWAY_SOURCE_DATA_DIR) / "LootboxData", root / "LootboxData",
                 fs::copy_options::recursive);
        // Without the catalogue the skin names in the tables would have nothing to be looked up
        // in.
        fs::copy_file(fs::path(SPEEDWAY_SOURCE_DATA_DIR) / "Skins Library.json",
                      root / "Skins Library.json");
        json table = Read(root / c.file);
        c.edit(table);
        // The file is written anew in full, with keys in sorted order and fresh indentation, so a
        // case cannot depend on the shipped layout.
        std::ofstream(root / c.file, std::ios::trunc) << table.dump(2);

        const DataCheck::Result result = DataCheck::Run(root, kThisCheck);
        const bool found = datacheck_test::HasProblem(result, c.file, c.problemKey, c.messagePart);
        EXPECT_TRUE(found) << "got:\n" << Describe(result);
        fs::remove_all(root);
    }
}

}  // namespace
