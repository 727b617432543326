// The reduce-motion switch: the camera shake, the bouncing panels and the warning panel's
// show motions run with it off and none of them with it on.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/testing/World.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/bike/BikeController.h"
#include "game/core/AccessibilitySettings.h"
#include "game/core/GameObservers.h"
#include "game/frontend/PanelBounce.h"
#include "game/frontend/UI_WarningPanel.h"
#include "game/frontend/WarningsPanelsFactory.h"
#include "game/race/CameraFollowing.h"
#include "tests/game/race/BikeFixture.h"

namespace {

// Runs the same steps with the switch off and on. The pass with full motion matters as much as the
// other, as it shows that the checks can see motion at all.
TEST(ReduceMotionTest, NoShakeBounceOrGrowingWarningWhileMotionIsReduced) {
    for (bool reduced : {false, true}) {
        SCOPED_TRACE(reduced ? "reduce motion" : "full motion");
        engine::testing::World world;
        // Checked in a new world on both passes, before the switch is touched.
        EXPECT_FALSE(AccessibilitySettings::ReduceMotion()) << "off until switched on";
        AccessibilitySettings::SetReduceMotion(reduced);
        EXPECT_EQ(AccessibilitySettings::ReduceMotion(), reduced);

        PanelBounce& bounce = engine::GameObject::Create("Badge").AddComponent<PanelBounce>();
        bounce.targetScale = {1.2f, 1.2f, 1.0f};
        bounce.Bounce();
        EXPECT_EQ(engine::Tween::IsTweening(bounce.transform()), !reduced);

        auto& camera = engine::GameObject::Create("RaceCamera").AddComponent<CameraFollowing>();
        camera.toFollow = &engine::GameObject::Create("Target").transform();
        BikeController& player = racetest::MakeBike();
        // The shake is set off through the collision event and not by a call to the camera, so the
        // camera must already be listening when it has just been added.
        GameObservers::OnBikeCollision().Invoke(player, 40.0f);
        EXPECT_EQ(camera.ShakeAmplitude() > 0.0f, !reduced);

        engine::RectTransform& hud = engine::RectTransform::Create("HUD");
        hud.gameObject().AddComponent<engine::Canvas>();
        auto& factory = hud.gameObject().AddComponent<WarningsPanelsFactory>();
        factory.UseDefaultTemplates();
        UI_WarningPanel* panel = factory.InstantiatePanel(DisqualificationType::Offroad);
        ASSERT_NE(panel, nullptr);
        // Two frames are enough for a panel without motion to stand at full size, and too few for
        // a growing one to reach it.
        world.RunFrames(2);
        const float scale = panel->animationTransform->transform().localScale().x;
        if (reduced)
            EXPECT_FLOAT_EQ(scale, 1.0f) << "steady at once";
        else
            EXPECT_LT(scale, 1.0f) << "still growing";
        panel->Hide();
        world.RunFrames(2);
        // With full motion the panel plays its way out and must still exist after two frames;
        // looking for it by type avoids using a pointer to an object that may be gone.
        EXPECT_EQ(engine::FindObjectOfType<UI_WarningPanel>() == nullptr, reduced) << "gone at once only when reduced";
        // Switches motion back on, so that neither the next pass nor a later test starts with it
        // reduced.
        AccessibilitySettings::SetReduceMotion(false);
    }
}

}  // namespace
