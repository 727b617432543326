// What the start-up managers set for the whole run: the display rules of Globals, the F11
// fullscreen switch and its memory, and the platform's utilities.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <unistd.h>

#include "engine/core/PlayerPrefs.h"
#include "engine/input/InputSystem.h"
#include "engine/input/Screen.h"
#include "engine/input/ScriptedInput.h"
#include "engine/platform/Application.h"
#include "engine/testing/UiDriver.h"
#include "engine/testing/World.h"
#include "game/core/GameSettings.h"
#include "game/services/DesktopUtilities.h"
#include "game/services/DisplaySettings.h"
#include "game/services/Globals.h"
#include "game/services/NullPlatformUtilities.h"
#include "game/services/PlatformUtilities.h"

namespace {

// The starting values are asserted before the first instance() call and the frame rate is set to
// 30, so the 0, 60 and NeverSleep read afterwards can come from nothing but the creation of
// Globals.
TEST(GlobalsStartUpTest, SetsTheDisplayRulesWhenCreated) {
    engine::testing::World world;
    engine::Application::SetTargetFrameRate(30);
    ASSERT_EQ(engine::Application::vSyncCount(), -1);
    ASSERT_EQ(engine::Screen::sleepTimeout(), engine::SleepTimeout::SystemSetting);
    Globals::SetSeedRandomFromClock(false);
    ASSERT_NE(Globals::instance(), nullptr);
    EXPECT_EQ(engine::Application::vSyncCount(), 0);
    EXPECT_EQ(engine::Application::targetFrameRate(), 60);
    EXPECT_EQ(engine::Screen::sleepTimeout(), engine::SleepTimeout::NeverSleep);
    EXPECT_TRUE(Globals::instance()->backManager);
}

// Two worlds share one data folder: the inner block is the first run, and the world after it is
// the next start, which has nothing but the stored settings to go by.
TEST(DisplaySettingsTest, F11SwitchesFullscreenInAnySceneAndTheNextRunRemembers) {
    const auto dataDir =
        std::filesystem::temp_directory_path() / ("speedway-display-settings-test-" + std::to_string(::getpid()));
    // A folder left by an earlier process with the same id could hold a stored fullscreen flag and
    // fail the first check.
    std::filesystem::remove_all(dataDir);
    {
        engine::testing::World world;
        engine::Application::SetPersistentDataPath(dataDir.string());
        Globals::SetSeedRandomFromClock(false);
        // The result is dropped; the call is there to create Globals before the key is pressed.
        Globals::instance();
        EXPECT_FALSE(DisplaySettings::StoredFullscreen());
        engine::testing::TapKey(engine::KeyCode::F11);
        world.RunFrames(2);
        EXPECT_TRUE(engine::Screen::fullScreen());
        EXPECT_TRUE(DisplaySettings::IsFullscreen());
        // The options panel's switch is the same call.
        DisplaySettings::SetFullscreen(false);
        EXPECT_FALSE(engine::Screen::fullScreen());
        // Fullscreen has gone on by key and off by call, so this tap turns it on again. The run
        // must end in fullscreen, since that differs from the default and shows that the last
        // state was remembered.
        engine::testing::TapKey(engine::KeyCode::F11);
        world.RunFrames(2);
        DisplaySettings::StoreWindowSize({1024, 600});
    }
    // The first world has ended at the closing brace above, so what is read from here on comes
    // from the folder and not from memory.
    engine::testing::World next;
    engine::Application::SetPersistentDataPath(dataDir.string());
    EXPECT_TRUE(DisplaySettings::StoredFullscreen());
    ASSERT_TRUE(DisplaySettings::StoredWindowSize());
    EXPECT_EQ(DisplaySettings::StoredWindowSize()->width, 1024);
    EXPECT_EQ(DisplaySettings::StoredWindowSize()->height, 600);
    // A size no window can be is not reopened.
    engine::PlayerPrefs::SetInt(DisplaySettings::WindowWidthKey, 3);
    // The stored height is still 600; a width of 3 alone makes the whole size read as absent.
    EXPECT_FALSE(DisplaySettings::StoredWindowSize());
    std::filesystem::remove_all(dataDir);
}

TEST(PlatformUtilitiesTest, DesktopRatesOnTheStorePageFromTheSettings) {
    engine::testing::World world;
    // The overrides are cleared at both ends, so that none comes in from another test or stays for
    // the next.
    GameSettings::ResetForTests();
    GameSettings::Override(GameSettings::StorePageKey, "https://store.example/apps/{0}");
    GameSettings::Override(GameSettings::PackageIdKey, "com.example.race");
    EXPECT_EQ(PlatformUtilities::RateApplicationURL(), "https://store.example/apps/com.example.race");
    EXPECT_FALSE(PlatformUtilities::IsLocationPermissionGranted());

    // The address and package settings are still in force, so the empty address comes from the
    // implementation put in place here.
    PlatformUtilities::SetImplementation(std::make_unique<NullPlatformUtilities>());
    EXPECT_EQ(PlatformUtilities::RateApplicationURL(), "");
    EXPECT_FALSE(PlatformUtilities::IsLocationPermissionGranted());

    PlatformUtilities::OpenURL("https://store.example/apps/com.example.race");
    PlatformUtilities::OpenURL("file:///home");
    // Two addresses were handed in and one is recorded: https passes and file: is dropped.
    ASSERT_EQ(engine::Application::openedURLs().size(), 1u);
    EXPECT_EQ(engine::Application::openedURLs().front(), "https://store.example/apps/com.example.race");
    GameSettings::ResetForTests();
}

}  // namespace
