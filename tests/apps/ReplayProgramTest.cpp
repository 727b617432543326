// `speedway --replay`: a career race recorded in this process is watched again by the built
// game in a fresh process, which rides it to the recorded standings and keeps nothing of it;
// a replay of another version and a damaged one are refused with the reason.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include "content/scenes/PracticeRace.h"
#include "engine/core/Scene.h"
#include "engine/platform/FileUtil.h"
#include "engine/testing/World.h"
#include "game/modes/GameModeControllers.h"
#include "game/modes/StoryModeGameController.h"
#include "game/race/RaceData.h"
#include "game/replay/ReplayFiles.h"

namespace fs = std::filesystem;

namespace {

// Goes two levels up from the running test's own binary, so the working directory does not matter:
// a test at build/tests/t finds build/apps/speedway.
fs::path Program() { return fs::read_symlink("/proc/self/exe").parent_path().parent_path() / "apps" / "speedway"; }

struct ProgramRun {
    // Stays -1 when the command could not be started or did not exit normally, so it matches
    // neither the 0 nor the 2 the tests expect.
    int status = -1;
    std::string output;
};

ProgramRun Watch(const fs::path& dataDir, const std::string& replay) {
    // Standard error is merged into standard output, because the pipe carries only the latter and
    // the tests search one text for results and refusal reasons alike.
    const std::string command = Program().string() + " --headless --data-dir " + dataDir.string() + " --replay " + replay + " 2>&1";
    ProgramRun run;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return run;
    std::array<char, 4096> buf;
    while (size_t n = std::fread(buf.data(), 1, buf.size(), pipe)) run.output.append(buf.data(), n);
    // The loop above has read to the end of the output by now; pclose then waits for the command
    // and yields its wait status, from which the exit code is taken.
    const int status = ::pclose(pipe);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

// A career race ridden by the autopilot to its end; the text of the replay the game kept.
std::string RecordCareerRace() {
    engine::testing::World world;
    content::InstallPracticeScenes();
    content::EnablePracticeRaces();
    // Registers an empty scene under the prize scene's name unless one exists already, so that
    // name can be loaded without the real scene's content.
    if (!engine::SceneManager::HasScene(StoryModeGameController::kPrizeSceneName))
        engine::SceneManager::RegisterScene(StoryModeGameController::kPrizeSceneName, [](engine::Scene&) {});
    // This step and the two after it return an empty text on failure, which the callers turn into
    // a test failure with ASSERT_FALSE.
    if (!SetUpLevelRace(1, GameMode::StoryMode, PlayerModel::Autopilot)) return {};
    if (!world.runtime().LoadSceneImmediate(RaceData::Shared().levelData.stadium)) return {};
    // The replay file's appearance is the sign that the race is over; 240.0 limits the wait.
    if (!world.RunUntil([] { return fs::exists(ReplayFiles::LastRace()); }, 240.0)) return {};
    return engine::FileUtil::ReadFile(ReplayFiles::LastRace()).value_or("");
}

// Gives each test an empty data folder with a Replays folder inside. The process id in its name
// keeps test processes running side by side apart, and clearing it first drops whatever an earlier
// process with the same id left behind.
class ReplayProgramTest : public ::testing::Test {
protected:
    void SetUp() override {
        // GTEST_SKIP returns from SetUp, so no folder is made and the test body does not run.
        if (!fs::exists(Program())) GTEST_SKIP() << "the speedway program is not built";
        dataDir_ = fs::temp_directory_path() / ("speedway-replay-" + std::to_string(::getpid()));
        fs::remove_all(dataDir_);
        fs::create_directories(dataDir_ / "Replays");
    }
    void TearDown() override { fs::remove_all(dataDir_); }
    fs::path dataDir_;
};

TEST_F(ReplayProgramTest, TheGameRidesARecordedRaceAgainAndKeepsNothingOfIt) {
    const std::string recorded = RecordCareerRace();
    ASSERT_FALSE(recorded.empty());
    // The recording travels as text from this process to the program's data folder, under the file
    // name that the argument "last" stands for.
    const fs::path last = dataDir_ / "Replays" / "LastRace.replay";
    ASSERT_TRUE(engine::FileUtil::WriteFileAtomic(last, recorded));

    const ProgramRun run = Watch(dataDir_, "last");
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("The replay ran as it was recorded"), std::string::npos) << run.output;
    const nlohmann::json replay = nlohmann::json::parse(recorded);
    for (const auto& rider : replay["result"]["riders"]) {
        // Each rider in the recorded result must be reported with the same place: slot 2 finishing
        // first needs the text "Replay rider 2: place 1".
        const std::string line = "Replay rider " + std::to_string(rider["slot"].get<int>()) + ": place " +
                                 std::to_string(rider["place"].get<int>());
        EXPECT_NE(run.output.find(line), std::string::npos) << line;
    }
    // Watching is no race: the kept replay is as it was and no best race was written.
    EXPECT_EQ(engine::FileUtil::ReadFile(last).value_or(""), recorded);
    EXPECT_FALSE(fs::exists(dataDir_ / "Replays" / "Best_Race_1.replay"));
}

TEST_F(ReplayProgramTest, AReplayOfAnotherVersionOrADamagedOneIsRefusedWithTheReason) {
    const std::string recorded = RecordCareerRace();
    ASSERT_FALSE(recorded.empty());
    nlohmann::json newer = nlohmann::json::parse(recorded);
    // Only the version number changes, say from 3 to 4, so the refusal can come from nothing else
    // in the file.
    newer["version"] = newer["version"].get<int>() + 1;
    const fs::path other = dataDir_ / "newer.replay";
    ASSERT_TRUE(engine::FileUtil::WriteFileAtomic(other, newer.dump()));
    ProgramRun run = Watch(dataDir_, other.string());
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.output.find("recorded by another version of the game"), std::string::npos) << run.output;
    // No rider line may appear, since a refused replay has no standings to report.
    EXPECT_EQ(run.output.find("Replay rider"), std::string::npos);

    const fs::path damaged = dataDir_ / "damaged.replay";
    // The first half of a JSON object lacks its closing brace, so it cannot be parsed as a whole.
    ASSERT_TRUE(engine::FileUtil::WriteFileAtomic(damaged, recorded.substr(0, recorded.size() / 2)));
    run = Watch(dataDir_, damaged.string());
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.output.find("cannot be played"), std::string::npos) << run.output;

    // Nothing was written at this path. The exit code is 2 for all three refusals, so only the
    // message tells them apart.
    run = Watch(dataDir_, (dataDir_ / "missing.replay").string());
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.output.find("no replay at"), std::string::npos) << run.output;
}

}  // namespace
