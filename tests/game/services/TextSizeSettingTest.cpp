// The device's text size: only the offered sizes are read back, the options cycle through
// them, and the engine takes the stored size up when the game starts and at every scene load.
#include <gtest/gtest.h>

#include "engine/core/PlayerPrefs.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/testing/World.h"
#include "engine/ui/TextScale.h"
#include "game/core/AccessibilitySettings.h"
#include "game/services/Globals.h"

namespace {

// Values are put straight into PlayerPrefs, past SetTextSize, because the setter would already
// have replaced the ones not offered.
TEST(TextSizeSettingTest, OnlyTheOfferedSizesAreReadBackAndTheOptionsCycleThroughThem) {
    engine::testing::World world;
    EXPECT_EQ(AccessibilitySettings::TextSize(), 100) << "100 % until chosen";
    struct Stored {
        int value;
        int read;
    };
    // A value has to match an offered size exactly: 130 is not moved to 125, -150 does not lose
    // its sign, and both read as 100.
    for (const Stored& s : {Stored{125, 125}, Stored{150, 150}, Stored{100, 100}, Stored{130, 100}, Stored{0, 100},
                            Stored{-150, 100}, Stored{1500, 100}}) {
        engine::PlayerPrefs::SetInt(AccessibilitySettings::TextSizeKey, s.value);
        EXPECT_EQ(AccessibilitySettings::TextSize(), s.read) << "stored " << s.value;
    }
    // As a number 150 would be accepted, so the 100 comes from the type of the stored value alone.
    engine::PlayerPrefs::SetString(AccessibilitySettings::TextSizeKey, "150");
    EXPECT_EQ(AccessibilitySettings::TextSize(), 100) << "a text where a number belongs";

    // 140 becomes 100, the default, and not the nearest offered size.
    AccessibilitySettings::SetTextSize(140);
    EXPECT_EQ(engine::PlayerPrefs::GetInt(AccessibilitySettings::TextSizeKey), 100) << "never stores another size";

    int size = 100;
    // The result is assigned back to size inside the check, so a step starts where the last one
    // ended: 100, 125, 150, then round to 100 and 125.
    for (int expected : {125, 150, 100, 125}) EXPECT_EQ(size = AccessibilitySettings::NextTextSize(size), expected);
    EXPECT_EQ(AccessibilitySettings::NextTextSize(130), 100);
}

TEST(TextSizeSettingTest, TheStoredSizeIsTakenUpAtStartAndAtEverySceneLoad) {
    engine::testing::World world;
    engine::SceneManager::RegisterScene("TextSizeSettingTest_Empty", [](engine::Scene&) {});
    AccessibilitySettings::SetTextSize(150);
    // The size has to be stored before this first instance() call, which turns 150 % into the
    // factor 1.5.
    ASSERT_NE(Globals::instance(), nullptr);
    EXPECT_FLOAT_EQ(engine::TextScale::Get(), 1.5f) << "taken up when the game starts";

    AccessibilitySettings::SetTextSize(125);
    EXPECT_FLOAT_EQ(engine::TextScale::Get(), 1.5f) << "a stored change alone waits for the next scene";
    ASSERT_TRUE(engine::Runtime::current().LoadSceneImmediate("TextSizeSettingTest_Empty"));
    EXPECT_FLOAT_EQ(engine::TextScale::Get(), 1.25f);

    // Written past the setter, so that the check for offered sizes has to happen when the scene
    // load reads the value.
    engine::PlayerPrefs::SetInt(AccessibilitySettings::TextSizeKey, 175);
    ASSERT_TRUE(engine::Runtime::current().LoadSceneImmediate("TextSizeSettingTest_Empty"));
    EXPECT_FLOAT_EQ(engine::TextScale::Get(), 1.0f) << "a size not offered reads as 100 %";
}

}  // namespace
