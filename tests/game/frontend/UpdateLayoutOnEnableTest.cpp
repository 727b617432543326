/*
 * Lays out one row inside a vertical column, changes the row's preferred height and then switches
 * the component off and on. The row has to keep its old height until frames have run and take the
 * new one after them, which shows that enabling schedules the rebuild instead of doing it on the
 * spot.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/testing/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "game/frontend/UpdateLayoutOnEnable.h"

namespace {

// The rebuild waits a frame so that children enabled together with the panel are in place.
TEST(UpdateLayoutOnEnableTest, RebuildsTheLayoutOnlyAfterAFrame) {
    engine::testing::World world;
    engine::RectTransform& canvas = engine::RectTransform::Create("Canvas");
    canvas.gameObject().AddComponent<engine::Canvas>();
    engine::RectTransform& column = engine::RectTransform::Create("Column", &canvas.transform());
    column.SetSizeDelta({200.0f, 400.0f});
    engine::VerticalLayoutGroup& group = column.gameObject().AddComponent<engine::VerticalLayoutGroup>();
    group.childForceExpandHeight = false;
    engine::RectTransform& row = engine::RectTransform::Create("Row", &column.transform());
    engine::LayoutElement& element = row.gameObject().AddComponent<engine::LayoutElement>();
    element.preferredHeight = 50.0f;
    UpdateLayoutOnEnable& updater = column.gameObject().AddComponent<UpdateLayoutOnEnable>();
    world.RunFrames(3);
    // Fixes the starting height at 50 whatever the frames above did, so a later change can only
    // come from the toggle.
    engine::LayoutRebuilder::ForceRebuildLayoutImmediate(column);
    ASSERT_FLOAT_EQ(row.rect().height, 50.0f);

    element.preferredHeight = 120.0f;
    updater.SetEnabled(false);
    updater.SetEnabled(true);
    // No frame has run since the toggle, so the new 120 must not show yet.
    EXPECT_FLOAT_EQ(row.rect().height, 50.0f) << "waits a frame first";
    world.RunFrames(2);
    EXPECT_FLOAT_EQ(row.rect().height, 120.0f);
}

}  // namespace
