// The procedural art through the real GL backend: the rider on the bike fills the middle of
// the frame in its own colours, and an art sprite shows on the UI.
#include <gtest/gtest.h>

#include "content/art/Art.h"
#include "engine/core/GameObject.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "tests/gl/GlFixture.h"

using namespace engine;

namespace gltest {
namespace {

using ArtRenderTest = GlTest;

TEST_F(ArtRenderTest, RiderOnTheBikeFillsTheMiddleOfTheFrame) {
    // Side view from the rider's left, the whole rig in frame.
    Camera& cam = MakeCamera({-4.2f, 0.9f, 0});
    cam.transform().LookAt({0, 0.75f, 0});
    cam.fieldOfView = 40;
    MakeSun({45, 60, 0});
    content::ApplyToonLighting();
    GameObject& rider = GameObject::Create("Rider");
    const content::RiderAndBike rig = content::BuildRiderAndBike(rider);
    ASSERT_NE(rig.bike, nullptr);

    const Picture p = Render();
    ASSERT_EQ(p.width, kWidth);
    // The middle third is mostly bike and rider.
    const int x0 = kWidth / 3, x1 = 2 * kWidth / 3, y0 = kHeight / 3, y1 = 2 * kHeight / 3;
    const int area = (x1 - x0) * (y1 - y0);
    EXPECT_GT(p.CountNot(kBackground, x0, y0, x1, y1), area / 3);
    // Corners stay background: the rig is framed, not a full-screen smear.
    EXPECT_TRUE(p.At(2, kHeight - 3).Near(kBackground)) << p.At(2, kHeight - 3);
    // Its colours come through: somewhere the red paint, somewhere the blue suit.
    int red = 0, blue = 0;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            const Rgb c = p.At(x, y);
            if (c.r > 120 && c.g < 70 && c.b < 70) ++red;
            if (c.b > 110 && c.r < 80 && c.g < 120 && !c.Near(kBackground, 20)) ++blue;
        }
    EXPECT_GT(red, 30);
    EXPECT_GT(blue, 30);

    // With the rider gone the middle is empty again: the pixels were the rig.
    Object::DestroyImmediate(&rider);
    const Picture empty = Render();
    EXPECT_LT(empty.CountNot(kBackground, x0, y0, x1, y1), area / 50);
}

TEST_F(ArtRenderTest, TrackDirtPatchShowsItsTextureUnderTheCamera) {
    Camera& cam = MakeCamera({0, 6, -0.01f});
    cam.transform().LookAt({0, 0, 0});
    MakeSun({60, 0, 0});
    content::ApplyToonLighting();
    GameObject& patch = GameObject::Create("Dirt");
    patch.AddComponent<MeshFilter>().sharedMesh = content::Art::Mesh("dirt_patch");
    patch.AddComponent<MeshRenderer>().SetSharedMaterials(content::Art::MaterialsFor("dirt_patch"));

    const Picture p = Render();
    // Reddish-brown shale everywhere, with variation from the noise and grooves.
    int shale = 0, minR = 255, maxR = 0;
    for (int y = 0; y < kHeight; y += 4)
        for (int x = 0; x < kWidth; x += 4) {
            const Rgb c = p.At(x, y);
            if (c.r > c.g + 30 && c.g > c.b) ++shale;
            minR = std::min(minR, c.r);
            maxR = std::max(maxR, c.r);
        }
    EXPECT_GT(shale, (kWidth / 4) * (kHeight / 4) * 9 / 10);
    EXPECT_GT(maxR - minR, 25);
}

}  // namespace
}  // namespace gltest
