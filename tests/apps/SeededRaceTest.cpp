// A seeded race is the same race in every run: the built programs (build/apps beside
// build/tests) run the same seed twice in fresh processes, and the standings and every
// rider's final position (hex floats, or the floats' own shortest decimals in the JSON) must
// match to the bit; another seed gives another race.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

fs::path Program(const char* name) {
    return fs::read_symlink("/proc/self/exe").parent_path().parent_path() / "apps" / name;
}

std::string Output(const std::string& command) {
    std::string output;
    FILE* pipe = ::popen((command + " 2>&1").c_str(), "r");
    if (!pipe) return output;
    std::array<char, 4096> buf;
    while (size_t n = std::fread(buf.data(), 1, buf.size(), pipe)) output.append(buf.data(), n);
    ::pclose(pipe);
    return output;
}

// The practice's standings block and the riders' end positions, without the log's clock.
std::string RaceOutcome(const std::string& output) {
    std::istringstream in(output);
    std::string outcome;
    bool standings = false;
    for (std::string line; std::getline(in, line);) {
        const size_t info = line.find("[info] ");
        const std::string message = info == std::string::npos ? line : line.substr(info + 7);
        if (info != std::string::npos) standings = message.rfind("Practice race on ", 0) == 0;
        if (standings || message.rfind("Rider ", 0) == 0) outcome += message + "\n";
    }
    return outcome;
}

// The race lines of speedway-sim's JSON output (the summary holds the wall-clock speed).
std::string RaceLines(const std::string& output) {
    std::istringstream in(output);
    std::string lines;
    for (std::string line; std::getline(in, line);)
        if (line.rfind("{\"race\":", 0) == 0) lines += line + "\n";
    return lines;
}

class SeededRaceTest : public ::testing::Test {
protected:
    void SetUp() override {
        dataDir =
            fs::temp_directory_path() / ("speedway-seeded-test-" + std::to_string(::getpid()));
        fs::remove_all(dataDir);
    }
    void TearDown() override { fs::remove_all(dataDir); }

    // The headless practice with the computer on the player's bike, in this test's data folder.
    std::string Practice(int seed) const {
        return RaceOutcome(
            Output("env -u DISPLAY -u WAYLAND_DISPLAY '" + Program("speedway").string() +
                   "' --headless --autopilot --scene Stadium_001 --frames 3000 --seed " +
                   std::to_string(seed) + " --data-dir '" + dataDir.string() + "'"));
    }
    static std::string Simulated(int seed) {
        return RaceLines(Output("'" + Program("speedway-sim").string() +
                                "' --races 2 --laps 2 --level 1 --json " +
                                "--player-model simple --seed " + std::to_string(seed)));
    }

    fs::path dataDir;
};

TEST_F(SeededRaceTest, ThePracticeWithOneSeedIsTheSameRaceInEveryRun) {
    ASSERT_TRUE(fs::exists(Program("speedway"))) << "build the speedway program first";
    const std::string first = Practice(7);
    ASSERT_NE(first.find("Practice race on Stadium_001:\n  1. "), std::string::npos) << first;
    ASSERT_NE(first.find("(you)"), std::string::npos) << first;
    for (int rider = 0; rider < 4; ++rider)
        EXPECT_NE(first.find("Rider " + std::to_string(rider) + " ends at (0x"), std::string::npos)
            << first;
    // The second run finds the first one's files in the data folder: its roster is not dealt
    // on from them.
    EXPECT_EQ(Practice(7), first);
    EXPECT_FALSE(fs::exists(dataDir / "ai_dat.dat"))
        << "a seeded run keeps the roster's counters in memory";
    EXPECT_NE(Practice(8), first);
}

TEST_F(SeededRaceTest, TheSimulatorWithOneSeedRacesTheSameRacesInEveryRun) {
    ASSERT_TRUE(fs::exists(Program("speedway-sim"))) << "build speedway-sim first";
    const std::string first = Simulated(11);
    ASSERT_EQ(std::count(first.begin(), first.end(), '\n'), 2) << first;
    EXPECT_NE(first.find("\"position\":["), std::string::npos) << first;
    EXPECT_EQ(Simulated(11), first);
    EXPECT_NE(Simulated(12), first);
}

// The simulator's scratch save folder goes with the process that made it, also when the
// simulator is driven in-process rather than through speedway-sim's own main (here the career
// test of content_tests, in a temporary folder of its own).
TEST(SimulatorScratchTest, NoScratchFolderOutlivesTheProcess) {
    const fs::path temp = fs::temp_directory_path() / ("speedway-scratch-test-" + std::to_string(::getpid()));
    fs::remove_all(temp);
    fs::create_directories(temp);
    const fs::path tests = fs::read_symlink("/proc/self/exe").parent_path() / "content_tests";
    const std::string output = Output("TMPDIR='" + temp.string() + "' '" + tests.string() +
                                      "' --gtest_filter=CareerSimulatorTest.SpendingBuysTheCheapestUsefulUpgradeFirstWhileTheMoneyLasts:"
                                      "RaceSetupTest.*");
    EXPECT_NE(output.find("[  PASSED  ]"), std::string::npos) << output;
    std::vector<std::string> left;
    for (const auto& entry : fs::directory_iterator(temp)) left.push_back(entry.path().filename().string());
    EXPECT_TRUE(left.empty()) << left.front();
    fs::remove_all(temp);
}

}  // namespace
