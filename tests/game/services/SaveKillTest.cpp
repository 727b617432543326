// The kill test: a saver process writing the player's save over and over is killed at random
// moments; every time, the next start of the game finds the old save or the new one, whole
// and readable, and no temporary file is left once it has started.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <random>
#include <string>
#include <thread>

#include "engine/platform/Application.h"
#include "engine/platform/FileUtil.h"
#include "engine/testing/World.h"
#include "game/core/DES.h"
#include "game/services/UserPreferences.h"

namespace fs = std::filesystem;

namespace {

// Two records that differ everywhere a torn write would show; large enough that writing one
// takes a while (about 200 KB of save).
PlayerData Version(int money, char mark) {
    PlayerData d;
    d.firstTimePlayed = false;
    d.money = money;
    for (int i = 0; i < 4000; ++i) d.unlockedSkinsNames.push_back(std::string(32, mark) + std::to_string(i));
    return d;
}

int TemporaryFiles(const fs::path& folder) {
    int n = 0;
    for (const auto& e : fs::directory_iterator(folder))
        n += engine::FileUtil::IsTemporaryName(e.path().filename().string());
    return n;
}

TEST(SaveKillTest, AKilledSaverLeavesTheOldOrTheNewSaveAndNothingAfterTheNextStart) {
    const fs::path folder = fs::temp_directory_path() / ("speedway-kill-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    const PlayerData versions[2] = {Version(1111, 'a'), Version(2222, 'b')};
    const std::string file = folder.string() + std::string(UserPreferences::kDefaultFileName);
    ASSERT_TRUE(engine::FileUtil::WriteFileAtomic(
        file, *DES::EncryptToBase64(versions[0].ToJson(), UserPreferences::DESKey())));

    constexpr int kKills = 200;
    std::mt19937 random(20261223);
    std::uniform_int_distribution<int> delayMicros(200, 6000), inWriteMicros(0, 300);
    int killedMidWrite = 0;
    for (int kill = 0; kill <= kKills; ++kill) {
        SCOPED_TRACE(kill);
        // The next start of the game, in this process: the data folder, then the save.
        engine::testing::World world;
        engine::Application::SetPersistentDataPath(folder.string());
        ASSERT_EQ(engine::Application::persistentDataPath(), folder.string());
        ASSERT_EQ(TemporaryFiles(folder), 0) << "a temporary file survived the start";
        UserPreferences* prefs = UserPreferences::instance();
        ASSERT_NE(prefs, nullptr);
        if (kill > 0) {
            EXPECT_EQ(world.log().Count(engine::LogLevel::Error), 0) << "the save did not load";
            const int money = prefs->playerData.money;
            ASSERT_TRUE(money == 1111 || money == 2222) << money;
            EXPECT_EQ(prefs->playerData.unlockedSkinsNames, versions[money == 2222].unlockedSkinsNames);
            EXPECT_FALSE(fs::exists(engine::FileUtil::BadCopyPath(file)));
        }
        if (kill == kKills) break;

        const pid_t saver = ::fork();
        ASSERT_GE(saver, 0);
        if (saver == 0) {
            // The saver: the game's own save, alternating the two versions, until killed.
            for (int i = 0;; ++i) {
                prefs->playerData = versions[i % 2];
                prefs->SaveLocal();
            }
        }
        if (kill % 2 == 0) {
            std::this_thread::sleep_for(std::chrono::microseconds(delayMicros(random)));
        } else {
            // Every other kill aims inside a write: once a temporary file shows, a moment later.
            const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(2);
            while (TemporaryFiles(folder) == 0 && std::chrono::steady_clock::now() < giveUp) {
            }
            std::this_thread::sleep_for(std::chrono::microseconds(inWriteMicros(random)));
        }
        ::kill(saver, SIGKILL);
        int status = 0;
        ::waitpid(saver, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status));
        killedMidWrite += TemporaryFiles(folder) > 0;
    }
    // Most kills land with a write under way, or the test would prove little.
    EXPECT_GE(killedMidWrite, kKills / 4) << killedMidWrite << " of " << kKills << " kills mid-write";
    std::printf("%d kills, %d of them with a write under way\n", kKills, killedMidWrite);
    fs::remove_all(folder);
}

}  // namespace
