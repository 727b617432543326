/*
 * Checks that a UI element is rescaled by the ratio between the reference aspect and the screen
 * aspect, within a minimum and a maximum. The reference comes from a canvas scaler above the
 * element, and without one the component logs an error and changes nothing.
 */
#include <gtest/gtest.h>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/input/Screen.h"
#include "engine/testing/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "game/frontend/CustomElementScaler.h"

namespace {

struct ScalerCase {
    const char* name;
    int width, height;
    engine::Vector3 startScale;
    bool inverse;
    bool ignoreMin;
    engine::Vector2 expected;
};

TEST(CustomElementScalerTest, ScalesByReferenceOverScreenRatioWithinLimits) {
    // The factor is reference aspect over screen aspect. For 2400x1080 it is 1.778/2.222 = 0.8;
    // for 1440x1080 it is 1.333, which the maximum cuts to 1. The inverse flag turns the second
    // into 1.333/1.778 = 0.75. Limits apply to each axis alone: a start of 0.3 by 0.5 gives 0.24
    // by 0.4, and only x is raised to 0.3 unless the minimum is ignored.
    const ScalerCase cases[] = {
        {"wide phone shrinks to 0.8", 2400, 1080, {1, 1, 1}, false, false, {0.8f, 0.8f}},
        {"reference screen keeps size", 1920, 1080, {1, 1, 1}, false, false, {1.0f, 1.0f}},
        {"4:3 would grow, capped at max", 1440, 1080, {1, 1, 1}, false, false, {1.0f, 1.0f}},
        {"small element floors at min", 2400, 1080, {0.3f, 0.5f, 1}, false, false, {0.3f, 0.4f}},
        {"min ignored", 2400, 1080, {0.3f, 0.5f, 1}, false, true, {0.24f, 0.4f}},
        {"inverse on 4:3 shrinks", 1440, 1080, {1, 1, 1}, true, false, {0.75f, 0.75f}},
    };
    for (const ScalerCase& c : cases) {
        SCOPED_TRACE(c.name);
        engine::testing::World world;
        engine::Screen::SetResolution(c.width, c.height);
        engine::RectTransform& canvas = engine::RectTransform::Create("Canvas");
        canvas.gameObject().AddComponent<engine::Canvas>();
        canvas.gameObject().AddComponent<engine::CanvasScaler>().referenceResolution = {1920, 1080};
        engine::RectTransform& element = engine::RectTransform::Create("Element", &canvas.transform());
        // Set before the component is added, since the factor multiplies the scale the element
        // already has.
        element.transform().SetLocalScale(c.startScale);
        CustomElementScaler& scaler = element.gameObject().AddComponent<CustomElementScaler>();
        // The flags can still be set after adding the component, because the scaling happens in
        // the frame that runs next.
        scaler.inverseScale = c.inverse;
        scaler.ignoreMinScale = c.ignoreMin;
        world.RunFrames(1);
        EXPECT_NEAR(element.transform().localScale().x, c.expected.x, 1e-5f);
        EXPECT_NEAR(element.transform().localScale().y, c.expected.y, 1e-5f);
        // Only x and y are scaled; z ends at 0 in each case although it starts at 1.
        EXPECT_FLOAT_EQ(element.transform().localScale().z, 0.0f);
    }
}

TEST(CustomElementScalerTest, WithoutACanvasScalerItFailsAndLeavesTheScale) {
    engine::testing::World world;
    // This resolution would give a factor of 0.8, so a scale that is still 1 proves nothing was
    // applied.
    engine::Screen::SetResolution(2400, 1080);
    engine::GameObject& go = engine::GameObject::Create("Loose");
    go.AddComponent<CustomElementScaler>();
    world.RunFrames(1);
    EXPECT_TRUE(world.log().Contains(engine::LogLevel::Error,
                                     "CustomElementScaler need CanvasScaler to work"));
    EXPECT_FLOAT_EQ(go.transform().localScale().x, 1.0f);
}

}  // namespace
