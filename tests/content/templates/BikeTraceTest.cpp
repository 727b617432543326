// The rider's trace in a race shows the trace skin the bike wears, and nothing without one.
#include <gtest/gtest.h>

#include <memory>

#include "content/art/SkinArt.h"
#include "content/templates/BikeTemplates.h"
#include "content/templates/BikeTrace.h"
#include "engine/core/GameObject.h"
#include "engine/render/TrailRenderer.h"
#include "engine/testing/World.h"
#include "game/economy/DriverSkinsController.h"
#include "game/economy/SkinData.h"

// Follows one trail from a bike without a trace, through equipping a skin, to a later call that
// must leave it alone. No frame is run after EquipSkin, so the trail has to change within the call
// itself.
TEST(BikeTraceTest, TheTrailShowsTheEquippedTraceSkinAndHidesWithoutOne) {
    engine::testing::World world;
    content::RegisterSkinArt();
    engine::GameObject& bike = engine::Instantiate(content::BikeTemplates::DressedAIBike());
    // A frame passes before the components are read, so that start-up work done on the first frame
    // is in place.
    world.RunFrames(1);
    auto* skins = bike.GetComponent<DriverSkinsController>();
    auto* trace = bike.GetComponent<content::BikeTrace>();
    ASSERT_NE(skins, nullptr);
    ASSERT_NE(trace, nullptr);
    engine::TrailRenderer* trail = trace->trail.get();
    ASSERT_NE(trail, nullptr);
    EXPECT_FALSE(trail->enabled()) << "no trace worn yet";

    auto flames = std::make_shared<TraceSkinData>();
    flames->name = "Trace_Flames";
    flames->traceData.material = "Trace/Trace_Flames";
    flames->traceData.startColor = {1.0f, 0.5f, 0.1f, 0.9f};
    // An alpha of 0 at the end makes the tail fade out.
    flames->traceData.endColor = {1.0f, 0.1f, 0.0f, 0.0f};
    skins->EquipSkin(flames);
    EXPECT_TRUE(trail->enabled());
    EXPECT_EQ(trail->startColor, flames->traceData.startColor);
    EXPECT_EQ(trail->endColor, flames->traceData.endColor);
    ASSERT_TRUE(trail->sharedMaterial());
    EXPECT_EQ(trail->sharedMaterial()->name, "Trace/Trace_Flames");
    // The float serves as a switch, and a value above 0.5 counts as on.
    EXPECT_GT(trail->sharedMaterial()->GetFloat("_Additive"), 0.5f);

    // Another skin kind leaves the trace as it is.
    skins->EquipSkin(nullptr);
    // The call passes null, and the flames stay on the bike.
    EXPECT_TRUE(trail->enabled());
}
