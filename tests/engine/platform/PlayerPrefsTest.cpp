/*
 * Checks that preferences reach the disk, come back in a later runtime and survive damaged files
 * and failed writes. The fixture owns a folder that is independent of any World; Start creates a
 * World and then points the persistent data path at that folder, so two Worlds in a row share one
 * PlayerPrefs.json. The tests read that file directly as well as through the getters, which
 * separates what is stored from what is only in memory.
 */
#include "engine/core/PlayerPrefs.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/platform/Application.h"
#include "engine/platform/FileUtil.h"
#include "engine/testing/World.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// A data folder that outlives one World, so a second runtime can read what the first wrote.
class PlayerPrefsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Process id and test name together keep tests that run at the same time in different
        // processes out of each other's folders.
        dir = fs::temp_directory_path() /
              ("speedway-prefs-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A run that was cut short may have left a folder under the same name, for process ids are
        // reused.
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    // The caller must hold the returned World for as long as it uses PlayerPrefs; the path is set
    // before any preference is touched.
    std::unique_ptr<engine::testing::World> Start() {
        auto world = std::make_unique<engine::testing::World>();
        Application::SetPersistentDataPath(dir.string());
        return world;
    }
    fs::path file() const { return dir / "PlayerPrefs.json"; }
    fs::path dir;
};

TEST_F(PlayerPrefsTest, ValuesSurviveIntoAFreshRuntimeWithoutSave) {
    {
        auto world = Start();
        PlayerPrefs::SetInt("ShouldOpenChestNotification", 1);
        PlayerPrefs::SetFloat("MusicVolume", -80.0f);
        PlayerPrefs::SetFloat("EffectsVolume", 0.1f);
        PlayerPrefs::SetString("Nick", "Rider \"7\"");
        PlayerPrefs::SetInt("Temporary", 5);
        PlayerPrefs::DeleteKey("Temporary");
        EXPECT_EQ(PlayerPrefs::filePath(), file());
        // No Save(): every change is on disk once it returns, as after a crash.
    }
    auto json = nlohmann::json::parse(*FileUtil::ReadFile(file()));
    // Widened to double, 0.1f would print as 0.10000000149011612, so the writer must go through
    // the float's own shortest text.
    EXPECT_EQ(json["EffectsVolume"].dump(), "0.1") << "floats are written as their short text";

    auto world = Start();
    EXPECT_EQ(PlayerPrefs::GetInt("ShouldOpenChestNotification"), 1);
    EXPECT_EQ(PlayerPrefs::GetFloat("MusicVolume", 5.0f), -80.0f);
    EXPECT_EQ(PlayerPrefs::GetFloat("EffectsVolume"), 0.1f);
    EXPECT_EQ(PlayerPrefs::GetString("Nick"), "Rider \"7\"");
    EXPECT_FALSE(PlayerPrefs::HasKey("Temporary"));
    EXPECT_EQ(PlayerPrefs::GetInt("Temporary", -1), -1);

    // A getter of another kind gives its default; a whole number reads as a float.
    EXPECT_EQ(PlayerPrefs::GetInt("MusicVolume", 7), 7);
    EXPECT_EQ(PlayerPrefs::GetString("ShouldOpenChestNotification", "d"), "d");
    EXPECT_EQ(PlayerPrefs::GetFloat("ShouldOpenChestNotification"), 1.0f);

    PlayerPrefs::DeleteAll();
    EXPECT_FALSE(PlayerPrefs::HasKey("Nick"));
    EXPECT_EQ(nlohmann::json::parse(*FileUtil::ReadFile(file())), nlohmann::json::object());
    EXPECT_EQ(world->log().Count(LogLevel::Error), 0);
}

TEST_F(PlayerPrefsTest, CorruptFileIsKeptAsBadAndDefaultsAreUsed) {
    // In turn: a cut-off object, valid JSON that is not an object, an empty file, and bytes that
    // are not UTF-8.
    for (std::string corrupt : {"{\"MusicVolume\": -80", "[1, 2]", "", "\xff\xfe garbage"}) {
        SCOPED_TRACE(corrupt);
        std::ofstream(file(), std::ios::binary) << corrupt;
        auto world = Start();

        EXPECT_EQ(PlayerPrefs::GetFloat("MusicVolume", 0.0f), 0.0f);
        EXPECT_TRUE(world->log().ContainsSubstring("PlayerPrefs: '" + file().string() + "' is "));
        // From the second round on, a .bad file from the round before exists, so this also shows
        // that the newest corrupt text replaces it.
        EXPECT_EQ(FileUtil::ReadFile(dir / "PlayerPrefs.json.bad"), corrupt);

        PlayerPrefs::SetFloat("MusicVolume", -80.0f);
        // Writing a fresh preferences file must leave the saved bad copy alone.
        EXPECT_EQ(FileUtil::ReadFile(dir / "PlayerPrefs.json.bad"), corrupt);
        EXPECT_EQ(nlohmann::json::parse(*FileUtil::ReadFile(file()))["MusicVolume"], -80.0);
    }
}

TEST_F(PlayerPrefsTest, SaveRetriesAWriteThatFailed) {
    auto world = Start();
    EXPECT_FALSE(PlayerPrefs::HasKey("MasterVolume"));  // loaded: no file yet
    fs::create_directories(file() / "blocker");        // a folder where the file should go

    PlayerPrefs::SetInt("MasterVolume", -10);
    EXPECT_EQ(PlayerPrefs::GetInt("MasterVolume"), -10) << "the value holds for this run";
    // The folder still blocks the path, so the repeated write fails too and Save says so.
    EXPECT_FALSE(PlayerPrefs::Save());
    EXPECT_TRUE(world->log().ContainsSubstring("Could not write '" + file().string() + "'"));

    fs::remove_all(file());
    // No value was set since the failure; Save has to remember that the change is still unwritten.
    EXPECT_TRUE(PlayerPrefs::Save());
    EXPECT_EQ(nlohmann::json::parse(*FileUtil::ReadFile(file()))["MasterVolume"], -10);
}

}  // namespace
