/*
 * Checks that the canvas scaler matches the width on screens up to 16:9 and the height on wider
 * ones, and that the inverse switch swaps the two. The match is worked out when the component
 * wakes, when it is asked for directly and in the frame after the screen size changes.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/input/Screen.h"
#include "engine/testing/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "game/frontend/CanvasScalerMatchToAspectRation.h"

namespace {

struct MatchCase {
    const char* name;
    int width, height;
    bool inverse;
    float match;  // 0 width, 1 height
};

TEST(CanvasScalerMatchToAspectRationTest, WiderThanSixteenByNineMatchesHeight) {
    // The limit is 16 / 9 = 1.778. 2048 x 1536 gives 1.333 and 2340 x 1080 gives 2.167; 1920 x
    // 1080 lies exactly on the limit and still counts as not wider.
    const MatchCase cases[] = {
        {"4:3 tablet", 2048, 1536, false, 0.0f},
        {"exactly 16:9", 1920, 1080, false, 0.0f},
        {"19.5:9 phone", 2340, 1080, false, 1.0f},
        {"4:3 inverse", 2048, 1536, true, 1.0f},
        {"19.5:9 inverse", 2340, 1080, true, 0.0f},
    };
    for (const MatchCase& c : cases) {
        SCOPED_TRACE(c.name);
        engine::testing::World world;
        engine::Screen::SetResolution(c.width, c.height);
        engine::GameObject& go = engine::GameObject::Create("Canvas");
        // Kept inactive while it is put together, so that inverseScale is set before the component
        // wakes. On an active object the match would be worked out first, with the default
        // setting.
        go.SetActive(false);
        go.AddComponent<engine::Canvas>();
        engine::CanvasScaler& scaler = go.AddComponent<engine::CanvasScaler>();
        // Neither of the two possible results, so a scaler that was never touched fails every
        // case.
        scaler.matchWidthOrHeight = 0.5f;
        go.AddComponent<CanvasScalerMatchToAspectRation>().inverseScale = c.inverse;
        go.SetActive(true);
        EXPECT_FLOAT_EQ(scaler.matchWidthOrHeight, c.match);
    }
}

TEST(CanvasScalerMatchToAspectRationTest, RecalculatesOnDemandAfterAResize) {
    engine::testing::World world;
    engine::Screen::SetResolution(1440, 1080);
    engine::GameObject& go = engine::GameObject::Create("Canvas");
    engine::CanvasScaler& scaler = go.AddComponent<engine::CanvasScaler>();
    CanvasScalerMatchToAspectRation& match = go.AddComponent<CanvasScalerMatchToAspectRation>();
    EXPECT_FLOAT_EQ(scaler.matchWidthOrHeight, 0.0f);
    engine::Screen::SetResolution(2400, 1080);
    // No frame runs after the resize, so the new value can only come from this call.
    match.CalculateAndSetAspectRatio();
    EXPECT_FLOAT_EQ(scaler.matchWidthOrHeight, 1.0f);
}

// A window resized or turned to portrait while the canvas is up (F11, a phone rotated) is
// followed within the frame.
TEST(CanvasScalerMatchToAspectRationTest, FollowsTheScreenWhenItChanges) {
    engine::testing::World world;
    engine::Screen::SetResolution(2400, 1080);
    engine::GameObject& go = engine::GameObject::Create("Canvas");
    engine::CanvasScaler& scaler = go.AddComponent<engine::CanvasScaler>();
    go.AddComponent<CanvasScalerMatchToAspectRation>();
    EXPECT_FLOAT_EQ(scaler.matchWidthOrHeight, 1.0f);
    // 720 / 1280 = 0.5625, well under the limit, so the match goes back to the width.
    engine::Screen::SetResolution(720, 1280);
    world.RunFrames(1);
    EXPECT_FLOAT_EQ(scaler.matchWidthOrHeight, 0.0f);
    scaler.matchWidthOrHeight = 0.5f;  // set by hand: kept while the screen stays
    // A component that worked out its match in every frame would put 0 back here.
    world.RunFrames(1);
    EXPECT_FLOAT_EQ(scaler.matchWidthOrHeight, 0.5f);
}

}  // namespace
