// The headless game ends as a player expects: at the end of its frames, on SIGTERM and on
// SIGINT it quits cleanly and its save holds the play time of the run.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "game/core/DES.h"
#include "game/services/PlayerData.h"
#include "game/services/UserPreferences.h"

extern char** environ;

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

fs::path GameProgram() {
    return fs::read_symlink("/proc/self/exe").parent_path().parent_path() / "apps" / "speedway";
}

std::string ReadText(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// One headless run of the game with its own data folder and its log in a file.
class HeadlessGame {
public:
    explicit HeadlessGame(const std::string& frames) {
        static int counter = 0;
        dir_ = fs::temp_directory_path() /
               ("speedway-exit-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        fs::remove_all(dir_);
        fs::create_directories(dir_ / "data");
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, (dir_ / "log").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        posix_spawn_file_actions_adddup2(&actions, 1, 2);
        const std::string program = GameProgram().string(), data = (dir_ / "data").string();
        std::vector<std::string> args = {program, "--headless", "--autopilot", "--scene", "Stadium_001",
                                         "--seed", "7", "--frames", frames, "--data-dir", data};
        std::vector<char*> argv;
        for (std::string& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        if (posix_spawn(&pid_, program.c_str(), &actions, nullptr, argv.data(), environ) != 0) pid_ = -1;
        posix_spawn_file_actions_destroy(&actions);
    }
    ~HeadlessGame() {
        if (pid_ > 0 && !exitCode_) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }

    std::string log() const { return ReadText(dir_ / "log"); }
    void Signal(int sig) { ::kill(pid_, sig); }

    bool WaitForLog(const std::string& text, std::chrono::seconds limit = 30s) {
        const auto end = std::chrono::steady_clock::now() + limit;
        while (log().find(text) == std::string::npos) {
            if (std::chrono::steady_clock::now() > end || Exited()) return log().find(text) != std::string::npos;
            std::this_thread::sleep_for(10ms);
        }
        return true;
    }

    // The exit code (128 + signal when killed by one), or nullopt when still running.
    std::optional<int> Wait(std::chrono::seconds limit = 30s) {
        const auto end = std::chrono::steady_clock::now() + limit;
        while (!Exited() && std::chrono::steady_clock::now() < end) std::this_thread::sleep_for(10ms);
        return exitCode_;
    }

    // Game seconds the run reports at its end ("Ran N frames (X s of game time)").
    std::optional<double> GameSeconds() const {
        std::smatch m;
        const std::string text = log();
        if (!std::regex_search(text, m, std::regex(R"(Ran \d+ frames \(([0-9.]+) s of game time\))")))
            return std::nullopt;
        return std::stod(m[1]);
    }

    // The play time in the save the run left, read as the game reads it.
    std::optional<long long> SavedPlayTime() const {
        const std::string file = (dir_ / "data").string() + std::string(UserPreferences::kDefaultFileName);
        const auto json = DES::DecryptFromBase64(ReadText(file), UserPreferences::DESKey());
        if (!json) return std::nullopt;
        const auto record = PlayerData::FromJson(*json);
        if (!record) return std::nullopt;
        return record->totalPlayTime.TotalSeconds();
    }

private:
    bool Exited() {
        if (exitCode_) return true;
        int status = 0;
        if (::waitpid(pid_, &status, WNOHANG) != pid_) return false;
        exitCode_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        return true;
    }

    fs::path dir_;
    pid_t pid_ = -1;
    std::optional<int> exitCode_;
};

class SaveOnExitTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!fs::exists(GameProgram())) GTEST_SKIP() << GameProgram() << " is not built";
    }
};

// Whole seconds of the run, give or take the frame each ten-second step may end late.
void ExpectPlayTimeOfTheRun(const HeadlessGame& game) {
    const auto seconds = game.GameSeconds();
    ASSERT_TRUE(seconds) << game.log();
    const auto saved = game.SavedPlayTime();
    ASSERT_TRUE(saved) << "no readable save";
    EXPECT_LE(*saved, static_cast<long long>(std::floor(*seconds)));
    EXPECT_GE(*saved, static_cast<long long>(std::floor(*seconds)) - 1);
    EXPECT_GT(*saved, 0);
}

TEST_F(SaveOnExitTest, TheRunsPlayTimeIsOnDiskWhenItsFramesEnd) {
    HeadlessGame game("19980");  // 333 s of play, which once left 0 on disk
    EXPECT_EQ(game.Wait(), 0) << game.log();
    EXPECT_EQ(game.GameSeconds(), 333.0);
    EXPECT_EQ(game.SavedPlayTime(), 333);
}

TEST_F(SaveOnExitTest, SigtermAndSigintSaveThenQuitCleanly) {
    for (int sig : {SIGTERM, SIGINT}) {
        SCOPED_TRACE(sig);
        HeadlessGame game("100000000");
        // From the first frame on (the stadium's build can take a while on a loaded machine),
        // well into the race: a few ten-second steps and part of one more.
        ASSERT_TRUE(game.WaitForLog("First frame run")) << game.log();
        std::this_thread::sleep_for(700ms);
        game.Signal(sig);
        EXPECT_EQ(game.Wait(), 0) << game.log();
        EXPECT_NE(game.log().find(std::string("Stopping on ") + (sig == SIGTERM ? "SIGTERM" : "SIGINT")),
                  std::string::npos)
            << game.log();
        ExpectPlayTimeOfTheRun(game);
    }
}

}  // namespace
