/*
 * Checks where each setting's value comes from. A value starts as a compiled default and can be
 * replaced by the settings file, then by the environment, then by the command line, with the later
 * layer winning. Tests either hand a file to Reload or move the resource root and let the lookup
 * find it there. Because settings and environment variables belong to the whole process, the
 * fixture clears both around each test.
 */
#include "game/core/GameSettings.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "engine/core/Resources.h"
#include "engine/platform/FileUtil.h"
#include "engine/testing/World.h"

namespace {

// Every test starts from a clean slate and leaves one behind: settings are process-wide.
class GameSettingsTest : public ::testing::Test {
protected:
    // Clearing the variables matters as much as the reset: setenv changes the whole process, so a
    // leftover value would override the file in later tests.
    void SetUp() override {
        for (const char* name : kEnvNames) unsetenv(name);
        GameSettings::ResetForTests();
    }
    void TearDown() override {
        for (const char* name : kEnvNames) unsetenv(name);
        GameSettings::ResetForTests();
    }

    // Puts the file below the World's own data directory and returns its path. EXPECT_TRUE is used
    // because the ASSERT macros return without a value and do not compile in a function that
    // returns one.
    std::filesystem::path WriteSettings(const std::string& text) {
        const auto path = world.dataDir() / "res" / "Settings.ini";
        EXPECT_TRUE(engine::FileUtil::WriteFileAtomic(path, text));
        return path;
    }

    // A test that sets another variable must add its name here, or the value stays set for the
    // tests that follow.
    static constexpr const char* kEnvNames[] = {
        "SPEEDWAY_SERVER_URL", "SPEEDWAY_SETTING_SERVER_URL", "SPEEDWAY_SETTING_CIPHER_SAVE_KEY",
        "SPEEDWAY_PING_ADDRESS", "SPEEDWAY_SETTING_SERVER_PING_ADDRESS"};
    engine::testing::World world;
};

TEST_F(GameSettingsTest, ShippedFileHoldsTheBuiltInDefaults) {
    // The real data/Settings.ini: every key present, each equal to its compiled default.
    const auto file = engine::Resources::Find("Settings", {".ini"});
    ASSERT_TRUE(file) << "data/Settings.ini is missing";
    GameSettings::Reload(*file);
    for (std::string_view key : GameSettings::Keys()) {
        // The source is checked along with the value, since a key missing from the file would fall
        // back to an equal default and pass unnoticed.
        EXPECT_EQ(GameSettings::SourceOf(key), GameSettings::Source::File) << key;
        EXPECT_EQ(GameSettings::Get(key), *GameSettings::Default(key)) << key;
    }
    // The values are also written out here, so changing the file and the compiled default together
    // still fails the test.
    EXPECT_EQ(GameSettings::Get(GameSettings::SaveKey), "qr7t2wz9");
    EXPECT_EQ(GameSettings::Get(GameSettings::EncryptedFileKey), "vme3Hd8u");
    EXPECT_EQ(GameSettings::Get(GameSettings::RecordsKey), "gxp6o2cj");
    EXPECT_EQ(GameSettings::ServerUrl(), "http://127.0.0.1:8080/");
    EXPECT_EQ(GameSettings::PingAddress(), "127.0.0.1");
    // rfind with position 0 can match only at the start, which makes this a test for the prefix.
    for (const std::string& url : {GameSettings::StorePageUrl(), GameSettings::MakerPageUrl(),
                                   GameSettings::SocialPageUrl(), GameSettings::PrivacyPolicyUrl()})
        EXPECT_EQ(url.rfind("https://", 0), 0u) << url;
    // The {0} in the store address is a placeholder that must be filled in; the package id takes
    // its place, as the test of file values shows.
    EXPECT_EQ(GameSettings::StorePageUrl().find("{0}"), std::string::npos);
}

TEST_F(GameSettingsTest, MissingFileFallsBackToDefaultsAndSaysSo) {
    // No Reload is called here: the root is changed before the first Get, and the lookup under it
    // finds nothing.
    engine::Resources::SetRoot(world.dataDir() / "nothing-here");
    EXPECT_EQ(GameSettings::Get(GameSettings::SaveKey), "qr7t2wz9");
    EXPECT_EQ(GameSettings::SourceOf(GameSettings::SaveKey), GameSettings::Source::Default);
    EXPECT_TRUE(world.log().ContainsSubstring("Settings file 'Settings.ini' not found"));
}

TEST_F(GameSettingsTest, FileValuesReplaceDefaultsKeyByKey) {
    WriteSettings(
        "[server]\nurl = http://127.0.0.1:9123\n[cipher]\nsave_key = abcdefgh\n"
        "[app]\npackage_id = org.test.game\n");
    engine::Resources::SetRoot(world.dataDir() / "res");
    EXPECT_EQ(GameSettings::Get(GameSettings::SaveKey), "abcdefgh");
    EXPECT_EQ(GameSettings::ServerUrl(), "http://127.0.0.1:9123/") << "a slash is added";
    EXPECT_EQ(GameSettings::StorePageUrl(), "https://speedwaygame.example/store/org.test.game");
    // Keys the file leaves out keep their defaults.
    EXPECT_EQ(GameSettings::Get(GameSettings::RecordsKey), "gxp6o2cj");
    EXPECT_EQ(GameSettings::SourceOf(GameSettings::RecordsKey), GameSettings::Source::Default);
}

TEST_F(GameSettingsTest, BrokenLineIsLoggedAndTheRestIsRead) {
    const auto path =
        WriteSettings("[server]\nthis line is not a setting\nping_address = 127.0.0.2\n");
    GameSettings::Reload(path);
    EXPECT_EQ(GameSettings::PingAddress(), "127.0.0.2");
    EXPECT_TRUE(world.log().ContainsSubstring("line 2 could not be read"));
}

TEST_F(GameSettingsTest, LayersWinInOrderFileEnvironmentCommandLine) {
    const auto path = WriteSettings("[server]\nurl = http://file/\n");
    GameSettings::Reload(path);
    EXPECT_EQ(GameSettings::Get(GameSettings::ServerUrlKey), "http://file/");

    // The generic name is built from the key: server.url becomes SPEEDWAY_SETTING_ plus
    // SERVER_URL, in capitals with the dot as an underscore. The last argument, 1, lets setenv
    // overwrite an existing value.
    setenv("SPEEDWAY_SETTING_SERVER_URL", "http://generic-env/", 1);
    GameSettings::Reload(path);
    EXPECT_EQ(GameSettings::Get(GameSettings::ServerUrlKey), "http://generic-env/");
    EXPECT_EQ(GameSettings::SourceOf(GameSettings::ServerUrlKey),
              GameSettings::Source::Environment);

    setenv("SPEEDWAY_SERVER_URL", "http://short-env/", 1);
    GameSettings::Reload(path);
    EXPECT_EQ(GameSettings::Get(GameSettings::ServerUrlKey), "http://short-env/")
        << "the short name beats the generic one";

    // Both variables are still set, so this shows the command line beating each of them, and
    // without a Reload.
    ASSERT_TRUE(GameSettings::OverrideFromArgument("server.url=http://cli/?a=b"));
    EXPECT_EQ(GameSettings::Get(GameSettings::ServerUrlKey), "http://cli/?a=b")
        << "only the first '=' splits";
    GameSettings::Reload(path);
    EXPECT_EQ(GameSettings::Get(GameSettings::ServerUrlKey), "http://cli/?a=b")
        << "command-line values survive a reload";
    EXPECT_EQ(GameSettings::SourceOf(GameSettings::ServerUrlKey),
              GameSettings::Source::CommandLine);

    setenv("SPEEDWAY_SETTING_CIPHER_SAVE_KEY", "envkey12", 1);
    GameSettings::Reload(path);
    EXPECT_EQ(GameSettings::Get(GameSettings::SaveKey), "envkey12");
}

TEST_F(GameSettingsTest, BadOverridesAreRefusedAndLogged) {
    // Three ways to be refused: an unknown key, no equals sign, and an empty key. None of them may
    // change a stored value, so the server address is still the default afterwards.
    EXPECT_FALSE(GameSettings::Override("server.nope", "x"));
    EXPECT_FALSE(GameSettings::OverrideFromArgument("server.url"));
    EXPECT_FALSE(GameSettings::OverrideFromArgument("=value"));
    EXPECT_TRUE(world.log().ContainsSubstring("Unknown setting 'server.nope'"));
    EXPECT_TRUE(world.log().ContainsSubstring("is not of the form key=value"));
    EXPECT_EQ(GameSettings::ServerUrl(), "http://127.0.0.1:8080/");
    EXPECT_FALSE(GameSettings::IsKnown("server.nope"));
    // An unknown key has no source at all, which is different from Source::Default.
    EXPECT_FALSE(GameSettings::SourceOf("server.nope"));
}

}  // namespace
