/*
 * Checks which DES key each of the three enciphered files uses: the built-in default, a
 * GameSettings override, or the default again when the override is unusable. Overrides are shared
 * static state, so the fixture clears them around each test, and a test sets them before touching
 * the objects that write the files.
 */
#include "game/core/CipherKeys.h"

#include <gtest/gtest.h>

#include "engine/platform/FileUtil.h"
#include "engine/testing/World.h"
#include "game/career/GameProgress.h"
#include "game/career/RecordsManager.h"
#include "game/core/DES.h"
#include "game/core/EncryptedFile.h"
#include "game/core/GameSettings.h"
#include "game/services/UserPreferences.h"

namespace {

class CipherKeysTest : public ::testing::Test {
protected:
    // Clearing before as well as after also covers overrides left by tests outside this fixture.
    void SetUp() override { GameSettings::ResetForTests(); }
    void TearDown() override { GameSettings::ResetForTests(); }
};

TEST_F(CipherKeysTest, DefaultsAreTheKeysTheFilesHaveAlwaysUsed) {
    EXPECT_EQ(UserPreferences::DESKey(), "qr7t2wz9");
    EXPECT_EQ(EncryptedFile::KEY(), "vme3Hd8u");
    EXPECT_EQ(RecordsManager::DESKey(), "gxp6o2cj");
}

TEST_F(CipherKeysTest, EveryFileUsesItsSetting) {
    engine::testing::World world;
    // Each key has the 8 characters DES needs and differs from the others, so a file enciphered
    // with a neighbour's key would show up.
    ASSERT_TRUE(GameSettings::Override(GameSettings::SaveKey, "Save1234"));
    ASSERT_TRUE(GameSettings::Override(GameSettings::EncryptedFileKey, "Prog1234"));
    ASSERT_TRUE(GameSettings::Override(GameSettings::RecordsKey, "Rec12345"));

    UserPreferences::instance();
    GameProgress::instance();
    RecordsManager::instance()->SetRecord(1, 50.0f);

    const struct {
        const char* file;
        const char* key;
    } files[] = {{"userPreferences.dat", "Save1234"},
                 {"pgrs_Levels.bin", "Prog1234"},
                 {"RecordsManager.dat", "Rec12345"}};
    for (const auto& f : files) {
        const std::string text = engine::FileUtil::ReadFile(world.dataDir() / f.file).value();
        EXPECT_TRUE(DES::DecryptFromBase64(text, f.key).has_value()) << f.file;
    }
}

TEST_F(CipherKeysTest, UnusableSettingFallsBackToTheDefaultWithAnError) {
    engine::testing::World world;
    // Override accepts the short key; it is turned down, with one logged error, when DESKey() is
    // asked for it.
    ASSERT_TRUE(GameSettings::Override(GameSettings::RecordsKey, "short"));
    EXPECT_EQ(RecordsManager::DESKey(), "gxp6o2cj");
    EXPECT_EQ(world.log().Count(engine::LogLevel::Error), 1);
}

}  // namespace
