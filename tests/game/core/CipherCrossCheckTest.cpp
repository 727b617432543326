// The game's files against an independent DES-CBC implementation, the openssl command line:
// files enciphered by openssl load in the game, and the game's files decipher with openssl.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "engine/testing/World.h"
#include "game/career/GameProgress.h"
#include "game/career/RecordsManager.h"
#include "game/services/UserPreferences.h"
#include "tests/game/services/PlayerDataSamples.h"

namespace fs = std::filesystem;

namespace {

// The shell reports a missing program as a non-zero status too, so an absent openssl and a broken
// one both give false here.
bool OpenSslAvailable() {
    return std::system("openssl version > /dev/null 2>&1") == 0;
}

std::string Hex(std::string_view key) {
    // openssl takes -K and -iv as hex digits, two for each byte: "A1" becomes "4131". The unsigned
    // char keeps a byte above 0x7f from turning negative and printing with a minus sign.
    std::string hex;
    for (unsigned char c : key) hex += fmt::format("{:02x}", c);
    return hex;
}

// The text openssl deciphers from a Base64 file; nullopt when openssl refuses it.
std::optional<std::string> OpenSslDecipher(const fs::path& file, std::string_view key) {
    // The key doubles as the IV, as in the game's files. Single DES sits in OpenSSL 3's legacy
    // provider, and naming one provider stops the default one from loading by itself, so both are
    // named. -A reads the Base64 as one unbroken line.
    const std::string command = "openssl enc -d -des-cbc -provider legacy -provider default -K " +
                                Hex(key) + " -iv " + Hex(key) + " -base64 -A -in '" +
                                file.string() + "' 2> /dev/null";
    std::FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return std::nullopt;
    std::string text;
    char buffer[4096];
    for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) text.append(buffer, n);
    // The exit status is known only once the pipe is closed. A failure such as bad padding can
    // come after some output, so the text read so far is dropped.
    if (::pclose(pipe) != 0) return std::nullopt;
    return text;
}

void CopyFixture(const std::string& name, const engine::testing::World& world) {
    // Tests call this before the first instance() call, so that the singleton finds the file when
    // it loads. copy_file throws if the target already exists.
    fs::copy_file(samples::SharedFixtures() / name, world.dataDir() / name);
}

TEST(CipherCrossCheckTest, SaveEncipheredByOpenSslLoadsMemberByMember) {
    engine::testing::World world;
    CopyFixture("userPreferences.dat", world);

    UserPreferences* prefs = UserPreferences::instance();
    samples::ExpectSameRecord(prefs->playerData, samples::FilledRecord());
    EXPECT_EQ(world.log().Count(engine::LogLevel::Error), 0);
}

TEST(CipherCrossCheckTest, ProgressAndRecordsEncipheredByOpenSslLoad) {
    engine::testing::World world;
    CopyFixture("pgrs_Levels.bin", world);
    CopyFixture("RecordsManager.dat", world);

    GameProgress* progress = GameProgress::instance();
    ASSERT_EQ(progress->LevelProgressList().size(), 3u);
    EXPECT_EQ(progress->LevelProgressList()[1], LevelProgress(2, false, true, 1));
    EXPECT_EQ(progress->GetOwnedStars(), 4);

    RecordsManager* records = RecordsManager::instance();
    // These are exact float comparisons: the stored decimal has to come back as the same float as
    // the literal.
    EXPECT_EQ(records->GetRecord(1).Record(), 61.2f);
    EXPECT_EQ(records->GetRecord(2).Record(), 58.9f);
    EXPECT_EQ(world.log().Count(engine::LogLevel::Error), 0);
}

TEST(CipherCrossCheckTest, FilesWrittenByTheGameDecipherWithOpenSsl) {
    // The two tests above need no such check, since their fixtures are already enciphered.
    if (!OpenSslAvailable()) GTEST_SKIP() << "openssl is not installed (scripts/setup installs it)";
    engine::testing::World world;

    UserPreferences* prefs = UserPreferences::instance();
    prefs->playerData = samples::FilledRecord();
    ASSERT_TRUE(prefs->SaveLocal());
    // A nullopt equals no string, so a refusal by openssl fails here as well. The match is byte
    // for byte, key order and number format included.
    EXPECT_EQ(OpenSslDecipher(world.dataDir() / "userPreferences.dat", "qr7t2wz9"),
              samples::FixtureJson("player_save.json"));

    // A first start writes the default progress.
    GameProgress::instance();
    EXPECT_EQ(
        OpenSslDecipher(world.dataDir() / "pgrs_Levels.bin", "vme3Hd8u"),
        R"({"LevelProgressList":[{"LevelID":1,"IsLocked":false,"IsCompleted":false,"StarsAchieved":0}]})");

    RecordsManager* records = RecordsManager::instance();
    records->SetRecord(1, 61.2f);
    records->SetRecord(2, 58.9f);
    // No save is requested after SetRecord, so the file must already hold both records when the
    // second call returns.
    EXPECT_EQ(OpenSslDecipher(world.dataDir() / "RecordsManager.dat", "gxp6o2cj"),
              samples::FixtureJson("records.json"));
}

}  // namespace
