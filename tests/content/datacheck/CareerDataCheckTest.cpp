/*
 * Tests the checks of countries, worlds, stadiums and game modes by planting one fault at a time
 * in a temporary copy of the shipped data. Each row carries a function that edits or removes files
 * under the copy's root, along with the file, key and message of the problem that should follow.
 * For every row the copy is made afresh, checked once to show that it starts without problems,
 * changed, and checked again.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <regex>
#include <sstream>

#include "content/datacheck/CareerDataCheck.h"
#include "content/datacheck/DataCheck.h"
#include "tests/content/datacheck/DataCheckFixture.h"
#include "SourcePaths.h"

namespace fs = std::filesystem;
using datacheck_test::Describe;
using datacheck_test::ReadAll;
using nlohmann::json;

namespace {


// Used for the ini file, which EditJson cannot parse. Only the first match is replaced, so the
// order of the file decides which country is hit. A failed ASSERT leaves this helper but not the
// test that called it, so the row goes on to its check and fails there too.
void EditText(const fs::path& p, const std::string& pattern, const std::string& replacement) {
    const std::string text = ReadAll(p);
    const std::string edited = std::regex_replace(text, std::regex(pattern), replacement,
                                                  std::regex_constants::format_first_only);
    ASSERT_NE(text, edited) << "pattern " << pattern << " not found in " << p;
    std::ofstream(p, std::ios::binary | std::ios::trunc) << edited;
}

// Parses the document, lets the caller change it and writes it all back. Unlike EditText it does
// not test that anything changed. Indexing a json object with a key it lacks adds that key, so a
// misspelt name in an edit raises no error here and shows up only as a fault that was not
// reported.
void EditJson(const fs::path& p, const std::function<void(json&)>& edit) {
    json doc = json::parse(ReadAll(p));
    edit(doc);
    std::ofstream(p, std::ios::binary | std::ios::trunc) << doc.dump(2);
}

struct PlantedCase {
    const char* what;
    // A function rather than a pattern, because the faults range from text edits and changes to
    // parsed JSON to deleted files. It gets the root of the copy and must not touch the source
    // data.
    std::function<void(const fs::path& root)> plant;
    const char* problemFile;
    const char* problemKey;
    const char* messagePart;
};


// Run gets only these four, so faults that other checks would look for play no part here.
const std::vector<DataCheck::Check> kCareerChecks = {
    {"countries", &DataCheck::CheckCountries},
    {"worlds", &DataCheck::CheckWorlds},
    {"stadiums", &DataCheck::CheckStadiums},
    {"modes", &DataCheck::CheckGameModes},
};

// A copy of the real data with one fault planted; the checks name the file and the key.
TEST(CareerDataCheckTest, APlantedFaultIsReportedWithItsFileAndKey) {
    // The rows keep c_str() pointers into these strings and their functions capture them by
    // reference, so both must live as long as the table.
    const std::string worlds = "Levels/WorldsData.json", countries = "Levels/CountriesData.ini";
    const PlantedCase cases[] = {
        {"a gap in the countries",
         [&](const fs::path& r) { EditText(r / countries, R"(\[Country_3\])", "[Country_7]"); },
         countries.c_str(), "[Country_7]", "never read: the numbering has a gap"},
        {"a country without a key",
         [&](const fs::path& r) {
             // Renames the key instead of deleting the line, so the section itself stays and
             // merely lacks RewardMultiplier.
             EditText(r / countries, R"(RewardMultiplier = 1)", "Multiplier = 1");
         },
         countries.c_str(), "[Country_1]", "the table ends before it"},
        {"a fractional multiplier",
         [&](const fs::path& r) {
             // The first multiplier of 2 in the file belongs to Country_4, which is why the row
             // expects that section to be blamed.
             EditText(r / countries, R"(RewardMultiplier = 2)", "RewardMultiplier = 1.5");
         },
         countries.c_str(), "[Country_4]", "not a whole number"},
        {"a country name without text",
         [&](const fs::path& r) { EditText(r / countries, "Country_Denmark", "Country_Atlantis"); },
         countries.c_str(), "[Country_2]", "is not in Languages/Strings_English.ini"},
        {"a reward list of three places",
         [&](const fs::path& r) {
             // Indices start at 0, so this removes the fourth and last place and leaves 3 entries
             // of the 4 required. The key is spelled as it is in the data.
             EditJson(r / worlds, [](json& d) { d["worlds"][1]["bossRaceRewads"].erase(3); });
         },
         worlds.c_str(), "worlds[1].bossRaceRewads", "3 entries, not 4"},
        {"a reward that drifted from the career table",
         [&](const fs::path& r) {
             // Rewards are not free values: the check works out what each should be from the
             // career table and the multiplier, 2 for this world, so a single changed amount is
             // noticed.
             EditJson(r / worlds,
                      [](json& d) { d["worlds"][3]["basicRaceRewads"][0]["money"] = 99999; });
         },
         worlds.c_str(), "worlds[3].basicRaceRewads[0]", "times RewardMultiplier 2"},
        {"an unknown stadium",
         [&](const fs::path& r) {
             EditJson(r / worlds,
                      [](json& d) { d["worlds"][0]["levelsData"][2]["stadium"] = "Stadium_999"; });
         },
         worlds.c_str(), "worlds[0].levelsData[2].stadium", "is no stadium scene"},
        {"levels out of order",
         [&](const fs::path& r) {
             // Level ids run on from world to world. Eight levels come before the third world, so
             // its first one must be 9.
             EditJson(r / worlds, [](json& d) { d["worlds"][2]["levelsData"][0]["levelID"] = 12; });
         },
         worlds.c_str(), "worlds[2].levelsData[0].levelID", "is 12, not 9"},
        {"an unset level type",
         [&](const fs::path& r) {
             EditJson(r / worlds,
                      [](json& d) { d["worlds"][4]["levelsData"][3]["levelType"] = "DEFAULT"; });
         },
         worlds.c_str(), "worlds[4].levelsData[3].levelType", "must be BASIC, SEMIBOSS or BOSS"},
        {"a missing lighting preset",
         [&](const fs::path& r) { fs::remove(r / "Lighting" / "Night.json"); }, worlds.c_str(),
         "worlds[0].levelsData[3].lightingPreset", "Lighting/Night.json is missing"},
        {"a world unreadable by the game",
         [&](const fs::path& r) {
             // A string is the wrong type altogether, so this is reported as a matter of form. The
             // next row has the right form and fails on its values instead.
             EditJson(r / worlds,
                      [](json& d) { d["worlds"][0]["levelsData"][0]["botsDelay"] = "soon"; });
         },
         worlds.c_str(), "worlds[0].levelsData[0].botsDelay", "is not of the expected form"},
        {"backwards start delays",
         [&](const fs::path& r) {
             EditJson(r / worlds, [](json& d) {
                 // The braces become a JSON array of two numbers. The lower bound of 1.0 is above
                 // the upper bound of 0.5, so it is no range.
                 d["worlds"][0]["levelsData"][1]["botsDelay"] = {1.0, 0.5};
             });
         },
         worlds.c_str(), "worlds[0].levelsData[1].botsDelay", "no range of seconds"},
        {"two racing lines",
         [&](const fs::path& r) {
             EditJson(r / "Stadiums/Stadium_002.json", [](json& d) { d["racingLines"].erase(0); });
         },
         "Stadiums/Stadium_002.json", "racingLines", "2 racing lines, at least 3"},
        {"a racing line off the road",
         [&](const fs::path& r) {
             // An offset of 6 is within the general limits of -8 to 8 but too far out for this
             // stadium's road. The next row uses 9, which breaks the general limits, so the two
             // rows reach different rules.
             EditJson(r / "Stadiums/Stadium_001.json",
                      [](json& d) { d["racingLines"][2]["offset"] = 6.0; });
         },
         "Stadiums/Stadium_001.json", "racingLines[2].offset", "leaves the road"},
        {"a racing line beyond any road",
         [&](const fs::path& r) {
             EditJson(r / "Stadiums/Stadium_001.json",
                      [](json& d) { d["racingLines"][2]["offset"] = 9.0; });
         },
         "Stadiums/Stadium_001.json", "racingLines[2].offset", "is outside -8 to 8"},
        {"a band of 1e11 segments",
         [&](const fs::path& r) {
             // 1e11 has no fraction, but it is far above 2147483647, the largest 32-bit int, so it
             // must be refused before it is converted.
             EditJson(r / "Stadiums/Stadium_002.json",
                      [](json& d) { d["band"]["segments"] = 1e11; });
         },
         "Stadiums/Stadium_002.json", "band.segments", "is not a whole number that fits"},
        {"a racing line for nobody",
         [&](const fs::path& r) {
             // An empty array rather than a missing key: the form is right, and only the content
             // is at fault.
             EditJson(r / "Stadiums/Stadium_004.json",
                      [](json& d) { d["racingLines"][1]["botsIds"] = json::array(); });
         },
         "Stadiums/Stadium_004.json", "racingLines[1].botsIds", "lists no bot"},
        {"a starting line wider than the road",
         [&](const fs::path& r) {
             EditJson(r / "Stadiums/Stadium_003.json",
                      [](json& d) { d["startingLineLength"] = 14; });
         },
         "Stadiums/Stadium_003.json", "startingLineLength", "does not fit"},
        {"a stadium without its description",
         [&](const fs::path& r) { fs::remove(r / "Stadiums/Stadium_Tutorial.json"); },
         "Stadiums/Stadium_Tutorial.json", "", "file is missing"},
        {"a rivalry mode id among the levels",
         [&](const fs::path& r) {
             // The boundary itself: 20 still belongs to the levels, so the first id free for a
             // mode is 21.
             EditJson(r / "Modes/Rivalry.json", [](json& d) { d["modeID"] = 20; });
         },
         "Modes/Rivalry.json", "modeID", "must be above 20"},
    };
    for (const PlantedCase& c : cases) {
        SCOPED_TRACE(c.what);
        // The folder's name differs from the one the bots test uses, so both can run in one
        // process without sharing files.
        const fs::path root =
            fs::temp_directory_path() / ("speedway-careercheck-" + std::to_string(::getpid()));
        fs::remove_all(root);
        fs::create_directories(root);
        for (const char* folder :
             {"Languages", "Levels", "Stadiums", "Lighting", "Environments", "Modes", "Rewards"})
            fs::copy(fs::path(SPEEDWAY_SOURCE_DATA_DIR) / folder, root / folder,
                     fs::copy_options::recursive);
        // Proves that the copy is complete and without problems before the fault goes in; a folder
        // left out of the list above would show here. The second Run is evaluated only when the
        // assertion fails, to describe the problems.
        ASSERT_TRUE(DataCheck::Run(root, kCareerChecks).problems.empty())
            << Describe(DataCheck::Run(root, kCareerChecks));
        c.plant(root);

        const DataCheck::Result result = DataCheck::Run(root, kCareerChecks);
        // Other problems may appear beside the expected one: a removed lighting preset, for
        // example, can be missed by more than one level.
        const bool found = datacheck_test::HasProblem(result, c.problemFile, c.problemKey, c.messagePart);
        EXPECT_TRUE(found) << "got:\n" << Describe(result);
        fs::remove_all(root);
    }
}

}  // namespace
