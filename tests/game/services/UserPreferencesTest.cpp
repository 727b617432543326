/*
 * Runs the player's save through whole game starts in a test world and compares the record in
 * memory with the one in the file. ReadSave deciphers the file without going through
 * UserPreferences, so a test can tell what was written from what is merely held. The first
 * instance() call in a world loads the save or makes a fresh one, so a broken file, a locale or an
 * event handler has to be in place before it. Play time grows in memory by steps of game time and
 * reaches the file when the game is left.
 */
#include "game/services/UserPreferences.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "engine/platform/Application.h"
#include "engine/platform/FileUtil.h"
#include "engine/testing/World.h"
#include "game/core/DES.h"
#include "game/core/GameplayActions.h"
#include "tests/game/services/PlayerDataSamples.h"

using engine::LogLevel;
namespace fs = std::filesystem;

namespace {

// Tells a missing file from an unreadable one: the first logs this warning, the second logs an
// error instead.
const char* const kNoFileWarning = "User Preferences not exists";

// The file name is spelled out here, so renaming the save in UserPreferences makes these tests
// fail.
fs::path SavePath(const engine::testing::World& world) {
    return world.dataDir() / "userPreferences.dat";
}

// The record in the save file, deciphered with the game's cipher.
std::optional<PlayerData> ReadSave(const engine::testing::World& world) {
    const std::optional<std::string> json =
        DES::DecryptFromBase64(samples::ReadText(SavePath(world)), "qr7t2wz9");
    // A text that does not decipher ends here, before any JSON is parsed.
    if (!json) return std::nullopt;
    return PlayerData::FromJson(*json);
}

// Keeps the messages in log order, so a test can check how many errors there were as well as what
// they say.
std::vector<std::string> ErrorLines(engine::testing::World& world) {
    std::vector<std::string> lines;
    for (const engine::LogEntry& e : world.log().entries())
        if (e.level == LogLevel::Error) lines.push_back(e.message);
    return lines;
}

// ASSERT_TRUE needs a function returning void. When it fails it leaves this helper alone, and the
// calling test goes on.
void WriteSaveText(const engine::testing::World& world, const std::string& text) {
    ASSERT_TRUE(engine::FileUtil::WriteFileAtomic(SavePath(world), text));
}

// The first start has already cleared firstTimePlayed, stamped both dates and saved by the time
// instance() returns.
TEST(UserPreferencesTest, FreshInstallWarnsOnceAndCreatesTheFile) {
    engine::testing::World world;
    UserPreferences* prefs = UserPreferences::instance();
    ASSERT_NE(prefs, nullptr);

    EXPECT_EQ(world.log().Count(LogLevel::Warning, kNoFileWarning), 1);
    EXPECT_FALSE(prefs->playerData.firstTimePlayed);
    EXPECT_FALSE(prefs->playerData.firstRunDate.empty());
    EXPECT_FALSE(prefs->playerData.saveDate.empty());

    const std::optional<PlayerData> saved = ReadSave(world);
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->money, 1000);
    EXPECT_EQ(saved->gems, 5);
    EXPECT_FALSE(saved->firstTimePlayed);
    EXPECT_EQ(saved->firstRunDate, prefs->playerData.firstRunDate);

    // The next start finds the file: no warning, no second first start.
    prefs->playerData.money = 1;
    // The 1 was set in memory and not saved, so loading replaces it with the 1000 from the file.
    prefs->Load();
    EXPECT_EQ(world.log().Count(LogLevel::Warning, kNoFileWarning), 1);
    EXPECT_EQ(prefs->playerData.money, 1000);
}

TEST(UserPreferencesTest, SaveLocalThenLoadGivesTheSameRecord) {
    engine::testing::World world;
    UserPreferences* prefs = UserPreferences::instance();
    prefs->playerData = samples::FilledRecord();
    ASSERT_TRUE(prefs->SaveLocal());

    // The record is blanked first; otherwise a Load that did nothing would pass as well.
    prefs->playerData = PlayerData{};
    prefs->Load();
    samples::ExpectSameRecord(prefs->playerData, samples::FilledRecord());
    // A copy set aside would mean that the good file had been taken for an unreadable one.
    EXPECT_FALSE(fs::exists(engine::FileUtil::BadCopyPath(SavePath(world))));
}

TEST(UserPreferencesTest, LoadKeepsTheTrackerObjectOthersHold) {
    engine::testing::World world;
    UserPreferences* prefs = UserPreferences::instance();
    // This reference is taken before the record is replaced and loaded again. Both steps have to
    // fill the existing tracker; a new object in its place would leave the reference dangling.
    Trackers::GameplayEventsProgressTracker& held = prefs->playerData.EventsProgress();
    prefs->playerData = samples::FilledRecord();
    prefs->SaveLocal();
    prefs->Load();
    EXPECT_EQ(&held, &prefs->playerData.EventsProgress());
    EXPECT_EQ(held.GetEventProgress("time_played").Progress, 7420.0f);
}

TEST(UserPreferencesTest, UnreadableFileIsKeptAndDefaultsAreUsed) {
    // Enciphered with the right key but cut short, so it passes Base64 and padding and fails at
    // the JSON step.
    const std::string validCipherOfNonJson = *DES::EncryptToBase64("{\"money\":", "qr7t2wz9");
    struct Case {
        const char* name;
        std::string content;
        const char* reason;  // in the logged error
    };
    // The cases fail one step later each time: decoding the Base64, then the padding left by a
    // different key, then parsing the JSON.
    const Case cases[] = {
        {"bad Base64", "this is not base64!", "Base64"},
        {"bad padding", *DES::EncryptToBase64(R"({"money":5})", "gxp6o2cj"), "padding"},
        {"invalid JSON", validCipherOfNonJson, "JSON"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new world for each case starts with an empty log, which the count of exactly one error
        // relies on.
        engine::testing::World world;
        // Has to come before the first instance() call, since that is when the file is read.
        WriteSaveText(world, c.content);

        UserPreferences* prefs = UserPreferences::instance();
        EXPECT_EQ(world.log().Count(LogLevel::Warning, kNoFileWarning), 0);
        const std::vector<std::string> errors = ErrorLines(world);
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find("User Preferences could not be read"), std::string::npos)
            << errors[0];
        EXPECT_NE(errors[0].find(c.reason), std::string::npos) << errors[0];
        EXPECT_EQ(prefs->playerData.money, 1000);

        // The player's file survives beside the fresh one written by the first start.
        EXPECT_EQ(samples::ReadText(engine::FileUtil::BadCopyPath(SavePath(world))), c.content);
        // The save path now holds a fresh, readable record with the default money, while the
        // unreadable text lives on under the other name.
        const std::optional<PlayerData> saved = ReadSave(world);
        ASSERT_TRUE(saved);
        EXPECT_EQ(saved->money, 1000);
        EXPECT_FALSE(saved->firstTimePlayed);
    }
}

// Time is added in whole steps of ten game seconds, and a step still under way does not show in
// the total.
TEST(UserPreferencesTest, PlayTimeCountsTenSecondsPerTenGameSeconds) {
    engine::testing::World world;
    std::vector<float> reported;
    // The handler is added before the preferences exist, so no report can be missed.
    Trackers::GameplayActions::OnEventUpdated() += [&](const std::string& type, float value) {
        if (type == "time_played") reported.push_back(value);
    };
    UserPreferences* prefs = UserPreferences::instance();

    world.RunSeconds(9.9);
    EXPECT_EQ(prefs->playerData.totalPlayTime, SerializableTimeSpan());
    world.RunSeconds(0.2);
    EXPECT_EQ(prefs->playerData.totalPlayTime, SerializableTimeSpan(10));
    world.RunSeconds(60.5);  // each wait may end up to a frame late; seven fit
    // 9.9 + 0.2 + 60.5 is 70.6 seconds: seven full steps, or 1 minute 10, with about 0.6 s of the
    // eighth already gone.
    EXPECT_EQ(prefs->playerData.totalPlayTime, SerializableTimeSpan(1, 10));
    EXPECT_EQ(reported, std::vector<float>(7, 10.0f));

    // A paused game (time scale 0) adds nothing and reports nothing.
    engine::Time::SetTimeScale(0.0f);
    world.RunSeconds(30);
    EXPECT_EQ(prefs->playerData.totalPlayTime, SerializableTimeSpan(1, 10));
    EXPECT_EQ(reported.size(), 7u);

    // Half speed: ten game seconds take twenty real ones.
    engine::Time::SetTimeScale(0.5f);
    // 18 real seconds are 9 game seconds; with the 0.6 s left over that makes about 9.6, just
    // short of a step. The next 1.5 real seconds add 0.75 and complete it.
    world.RunSeconds(18);
    EXPECT_EQ(reported.size(), 7u);
    world.RunSeconds(1.5);
    EXPECT_EQ(prefs->playerData.totalPlayTime, SerializableTimeSpan(1, 20));

    // The routine does not save: the file still holds the first start's record.
    EXPECT_EQ(ReadSave(world)->totalPlayTime, SerializableTimeSpan());
}

// Leaving by focus, pause or quit adds the whole seconds not yet counted, then saves. The running
// step must later leave those seconds out, or they would be counted twice.
TEST(UserPreferencesTest, LeavingTheGameCountsThePlayTimeSoFarAndSavesIt) {
    engine::testing::World world;
    std::vector<float> reported;
    Trackers::GameplayActions::OnEventUpdated() += [&](const std::string& type, float value) {
        if (type == "time_played") reported.push_back(value);
    };
    UserPreferences* prefs = UserPreferences::instance();
    // Reads the file anew at each call, so it shows what was saved and not what is in memory.
    auto onDisk = [&] { return ReadSave(world)->totalPlayTime.TotalSeconds(); };

    world.RunSeconds(23.5);
    EXPECT_EQ(prefs->playerData.totalPlayTime, SerializableTimeSpan(20));
    EXPECT_EQ(onDisk(), 0);
    engine::Application::NotifyFocus(false);  // another window in front
    EXPECT_EQ(onDisk(), 23) << "the 3 s of the step under way count too";
    engine::Application::NotifyFocus(true);

    // The step under way ends at 30 s of play and adds only what was not counted yet.
    world.RunSeconds(7);
    // 30.5 seconds have been played. The step ending at 30 adds 7, because 23 were already
    // counted; adding a full ten would give 33.
    EXPECT_EQ(prefs->playerData.totalPlayTime, SerializableTimeSpan(30));
    world.RunSeconds(4.2);
    engine::Application::NotifyPause(true);  // the app sent to the background
    EXPECT_EQ(onDisk(), 34);
    engine::Application::NotifyPause(false);

    // Play time is now 23.5 + 7 + 4.2 + 2.5 = 37.2 seconds; 34 are counted, so quitting adds 3.
    world.RunSeconds(2.5);
    engine::Application::Quit();
    EXPECT_EQ(onDisk(), 37);
    // The reports differ in size, as a step can be split by leaving the game, so their sum is
    // compared and not their number.
    float sum = 0;
    for (float v : reported) sum += v;
    EXPECT_EQ(sum, 37.0f) << "the statistics see the same play time";
}

TEST(UserPreferencesTest, SaveStampsTheDateAndSaveLocalDoesNot) {
    engine::testing::World world;
    UserPreferences* prefs = UserPreferences::instance();
    // The first start has already stamped a date; clearing it shows which of the two calls writes
    // a new one.
    prefs->playerData.saveDate = "";
    prefs->SaveLocal();
    EXPECT_EQ(ReadSave(world)->saveDate, "");
    prefs->Save();
    EXPECT_FALSE(prefs->playerData.saveDate.empty());
    EXPECT_EQ(ReadSave(world)->saveDate, prefs->playerData.saveDate);
}

TEST(UserPreferencesTest, AFreshPlayerWhereConsentIsAskedHasNoSaveUntilTheyAgree) {
    engine::testing::World world;
    // Has to be set before the first instance() call, because the first start already decides
    // whether it may write.
    engine::Application::SetSystemLocale("pl", "PL");
    UserPreferences* prefs = UserPreferences::instance();
    ASSERT_NE(prefs, nullptr);
    prefs->playerData.money = 1500;
    // The save is held back and the record stays in memory, so the 1500 is still there to be
    // written later.
    prefs->Save();
    EXPECT_TRUE(prefs->WaitsForConsent());
    EXPECT_FALSE(fs::exists(SavePath(world))) << "neither the first start nor a later save writes";

    // Setting the flag writes nothing by itself; the Save after it creates the file.
    prefs->playerData.RODOAccepted = true;
    prefs->Save();
    const std::optional<PlayerData> saved = ReadSave(world);
    ASSERT_TRUE(saved);
    EXPECT_TRUE(saved->RODOAccepted);
    EXPECT_EQ(saved->money, 1500) << "what was held is written with the consent";
    EXPECT_FALSE(saved->firstTimePlayed);
    EXPECT_FALSE(saved->firstRunDate.empty());

    // A withdrawal later keeps the existing save going: it never loses the player's progress.
    prefs->playerData.RODOAccepted = false;
    prefs->playerData.money = 1600;
    prefs->Save();
    // A save exists by now, so the missing consent no longer holds writing back.
    EXPECT_FALSE(prefs->WaitsForConsent());
    EXPECT_EQ(ReadSave(world)->money, 1600);
    EXPECT_FALSE(ReadSave(world)->RODOAccepted);
}

TEST(UserPreferencesTest, OutsideTheUnionAFreshPlayerIsSavedAtOnce) {
    // The language stays "pl" throughout, so it is the region that decides. The lower-case "pl"
    // and the empty region do not count as a country of the Union.
    for (const char* region : {"US", "GB", "pl", ""}) {
        SCOPED_TRACE(region);
        engine::testing::World world;
        engine::Application::SetSystemLocale("pl", region);
        UserPreferences* prefs = UserPreferences::instance();
        EXPECT_FALSE(prefs->WaitsForConsent());
        EXPECT_TRUE(fs::exists(SavePath(world)));
    }
}

}  // namespace
