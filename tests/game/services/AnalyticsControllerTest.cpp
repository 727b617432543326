// The analytics back ends: one JSON line per event in the data folder, nothing before the
// privacy consent where it is asked or once the options switch analytics off, the log rotated
// at its size limit, and the social back end activated at start and on every return.
#include "game/services/AnalyticsController.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/PlayerPrefs.h"
#include "engine/platform/Application.h"
#include "engine/testing/World.h"
#include "game/services/AnalyticsLog.h"
#include "game/services/FacebookAnalyticsController.h"
#include "game/services/UserPreferences.h"

namespace fs = std::filesystem;
using Json = nlohmann::json;

namespace {

// Json::parse throws on a line that is not complete JSON, so a torn or half-written line fails the
// calling test by itself. A file that does not exist gives an empty vector, because the first
// getline on the unopened stream fails; tests that expect silence rely on that.
std::vector<Json> ReadLines(const fs::path& path) {
    std::vector<Json> lines;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);) lines.push_back(Json::parse(line));
    return lines;
}

std::vector<Json> Logged() { return ReadLines(AnalyticsLog::FilePath()); }

// A player record in the run, with or without the consent.
UserPreferences& Player(bool consented) {
    UserPreferences& prefs = *UserPreferences::instance();
    prefs.playerData.RODOAccepted = consented;
    return prefs;
}

TEST(AnalyticsControllerTest, EventsAreWrittenAsOneJsonLineEach) {
    engine::testing::World world;
    engine::Application::SetSystemLocale("en", "US");
    AnalyticsController::LevelCompleted(2, 5, 1);
    AnalyticsController::LevelCompleted(2, 5, 4);
    AnalyticsController::LevelFailed(3, 1);
    AnalyticsController::TutorialRaceCompleted();
    AnalyticsController::LogEvent("first_race_world_2");
    AnalyticsController::ActivateApp();

    const std::vector<Json> lines = Logged();
    ASSERT_EQ(lines.size(), 6u);
    for (const Json& line : lines) {
        ASSERT_TRUE(line.contains("time") && line.contains("backend") && line.contains("kind") &&
                    line.contains("fields"))
            << line;
        const std::string time = line["time"];
        // Twenty-four characters: 10 for the date, the T, 12 for the time with milliseconds, and
        // the Z.
        EXPECT_EQ(time.size(), 24u) << time;  // 2026-01-02T03:04:05.678Z
        EXPECT_EQ(time.back(), 'Z');
    }
    EXPECT_EQ(lines[0]["backend"], "analytics");
    EXPECT_EQ(lines[0]["kind"], "progression");
    // The whole object is compared, so an additional field would fail too. LevelCompleted(2, 5, 1)
    // gives World_2 and Level_5 from its first two arguments and 2-5 from both joined.
    EXPECT_EQ(lines[0]["fields"],
              (Json{{"status", "Complete"}, {"progression01", "World_2"}, {"progression02", "Level_5"},
                    {"progression03", "2-5"}}));
    EXPECT_EQ(lines[1]["fields"]["status"], "Fail") << "fourth place reports Fail";
    EXPECT_EQ(lines[2]["fields"]["status"], "Fail");
    EXPECT_EQ(lines[2]["fields"]["progression03"], "3-1");
    EXPECT_EQ(lines[3]["kind"], "design");
    EXPECT_EQ(lines[3]["fields"]["eventId"], "Tutorial_Race_Completed");
    EXPECT_EQ(lines[4]["backend"], "events");
    EXPECT_EQ(lines[4]["fields"]["name"], "first_race_world_2");
    EXPECT_EQ(lines[5]["backend"], "social");
    EXPECT_EQ(lines[5]["kind"], "activate_app");
}

TEST(AnalyticsControllerTest, NothingIsWrittenBeforeConsentWhereItIsAsked) {
    struct Case {
        const char* region;
        bool hasRecord;
        bool consented;
        bool written;
    };
    // The language stays pl throughout, so the region decides whether consent is needed. PL and DE
    // hold events back until it is given, and a player without a record counts as not having
    // consented. Lowercase pl does not match and an empty region does not ask, so both write at
    // once.
    const Case cases[] = {
        {"PL", true, false, false}, {"PL", true, true, true},  {"PL", false, false, false},
        {"DE", true, false, false}, {"US", true, false, true}, {"pl", true, false, true},
        {"", false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.region) + (c.consented ? " consented" : " no consent"));
        // A new world for each case keeps the log and the player record of one case out of the
        // next; the exact counts below depend on it.
        engine::testing::World world;
        engine::Application::SetSystemLocale("pl", c.region);
        if (c.hasRecord) Player(c.consented);
        AnalyticsController::RodoShown();
        AnalyticsController::LevelCompleted(1, 1, 2);
        EXPECT_EQ(fs::exists(AnalyticsLog::FilePath()), c.written);
        // Two lines when writing is allowed, one for RodoShown and one for LevelCompleted;
        // otherwise none, read from a file that was not even created.
        EXPECT_EQ(Logged().size(), c.written ? 2u : 0u);
    }
}

TEST(AnalyticsControllerTest, ConsentGivenLaterStartsTheLinesWithoutTheEarlierOnes) {
    engine::testing::World world;
    engine::Application::SetSystemLocale("pl", "PL");
    UserPreferences& prefs = Player(false);
    // Sent while consent is still false. The single line found at the end shows that this event
    // was dropped and not queued for later.
    AnalyticsController::RodoShown();
    prefs.playerData.RODOAccepted = true;
    AnalyticsController::RodoAccepted();
    const std::vector<Json> lines = Logged();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]["fields"]["eventId"], "Rodo_Accepted");
}

TEST(AnalyticsControllerTest, TheOptionsSwitchStopsEveryBackEndAndIsRemembered) {
    engine::testing::World world;
    engine::Application::SetSystemLocale("en", "GB");
    EXPECT_TRUE(AnalyticsController::IsEnabled()) << "on by default";
    AnalyticsController::SetEnabled(false);
    AnalyticsController::LevelCompleted(1, 2, 1);
    AnalyticsController::LogEvent("first_race_world_1");
    AnalyticsController::ActivateApp();
    EXPECT_FALSE(fs::exists(AnalyticsLog::FilePath()));
    // An unset key would read as the fallback 1, so getting 0 proves that SetEnabled(false) stored
    // the value.
    EXPECT_EQ(engine::PlayerPrefs::GetInt(AnalyticsController::EnabledKey, 1), 0) << "stored for the next run";

    AnalyticsController::SetEnabled(true);
    AnalyticsController::TutorialUpgradeBought();
    ASSERT_EQ(Logged().size(), 1u);
    EXPECT_EQ(Logged()[0]["fields"]["eventId"], "Tutorial_Upgrade_Bought");
}

TEST(AnalyticsControllerTest, TheLogRotatesAtItsSizeLimitKeepingWholeLines) {
    engine::testing::World world;
    engine::Application::SetSystemLocale("en", "US");
    AnalyticsLog::SetSizeLimit(600);
    for (int i = 0; i < 20; ++i) AnalyticsController::LevelCompleted(1, i, 1);

    ASSERT_TRUE(fs::exists(AnalyticsLog::RotatedFilePath()));
    EXPECT_LE(fs::file_size(AnalyticsLog::FilePath()), 600u);
    EXPECT_LE(fs::file_size(AnalyticsLog::RotatedFilePath()), 600u);
    // Both files parse line by line, and the newest events are in the current file in order.
    const std::vector<Json> older = ReadLines(AnalyticsLog::RotatedFilePath());
    const std::vector<Json> current = Logged();
    ASSERT_FALSE(current.empty());
    ASSERT_FALSE(older.empty());
    EXPECT_EQ(current.back()["fields"]["progression02"], "Level_19");
    // The two files must join without a gap. If current holds 3 lines, levels 17, 18 and 19, the
    // rotated file has to end with level 16, which is 19 - 3. An event lost or repeated at the
    // last rotation breaks this sum.
    EXPECT_EQ(older.back()["fields"]["progression02"],
              "Level_" + std::to_string(19 - static_cast<int>(current.size())));
}

TEST(AnalyticsControllerTest, SocialBackEndActivatesAtStartAndOnEachReturnFromTheBackground) {
    engine::testing::World world;
    engine::Application::SetSystemLocale("en", "US");
    AnalyticsController::StartBackends();
    FacebookAnalyticsController* social = FacebookAnalyticsController::instance();
    ASSERT_NE(social, nullptr);
    EXPECT_FALSE(social->sdkInitialized) << "set up first, activated when that completes";
    // Initialization completes during these frames, not inside StartBackends, so the first
    // activation shows up only after they have run.
    world.RunFrames(2);
    EXPECT_TRUE(social->sdkInitialized);
    EXPECT_EQ(social->activations, 1);

    engine::Application::NotifyPause(true);
    EXPECT_EQ(social->activations, 1) << "going to the background activates nothing";
    engine::Application::NotifyPause(false);
    EXPECT_EQ(social->activations, 2);
    AnalyticsController::StartBackends();
    world.RunFrames(2);
    EXPECT_EQ(social->activations, 2) << "one controller for the run";

    int socialLines = 0;
    for (const Json& line : Logged()) socialLines += line["backend"] == "social" ? 1 : 0;
    EXPECT_EQ(socialLines, 2);
}

TEST(AnalyticsControllerTest, EventsBackEndReportsReadyWhenItsFolderIsWritable) {
    engine::testing::World world;
    bool ready = false;
    std::string status;
    // The callback has to run before the call returns: no frame is advanced before the checks, and
    // the lambda writes to locals captured by reference.
    AnalyticsController::CheckEventsBackendReady([&](bool ok, const std::string& why) {
        ready = ok;
        status = why;
    });
    EXPECT_TRUE(ready);
    EXPECT_EQ(status, "ok");

    // A regular file takes the name of the parent folder, so blocked/inner cannot be created and
    // the check has to fail. The temporary stream closes at the end of its statement, so the file
    // is in place before the data path is switched.
    fs::path blocked = world.dataDir() / "blocked";
    { std::ofstream(blocked) << "a file where the folder should be"; }
    engine::Application::SetPersistentDataPath((blocked / "inner").string());
    AnalyticsController::CheckEventsBackendReady([&](bool ok, const std::string& why) {
        ready = ok;
        status = why;
    });
    EXPECT_FALSE(ready);
    EXPECT_NE(status.find("cannot write"), std::string::npos) << status;
}

}  // namespace
