// The procedural art through the real GL backend: the rider on the bike fills the middle of
// the frame in its own colours, the dirt shows its texture, and art sprites draw on the UI.
#include <gtest/gtest.h>

#include <algorithm>

#include "content/art/Art.h"
#include "engine/core/GameObject.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/gl/GlBackend.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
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

TEST_F(ArtRenderTest, SpritesDrawOnTheUiWithRoundCornersKeptWhenSliced) {
    MakeCamera();
    RectTransform& canvas = RectTransform::Create("Canvas");
    canvas.gameObject().AddComponent<Canvas>();
    auto place = [&](const char* sprite, Vector2 corner, Vector2 size, bool sliced) {
        RectTransform& rt = RectTransform::Create(sprite, &canvas.transform());
        rt.anchorMin = rt.anchorMax = {0, 0};
        rt.pivot = {0, 0};
        rt.SetAnchoredPosition(corner);
        rt.SetSizeDelta(size);
        Image& img = rt.gameObject().AddComponent<Image>();
        img.sprite = content::Art::Sprite(sprite);
        if (sliced) img.type = Image::Type::Sliced;
    };
    place("button_normal", {20, 20}, {200, 70}, true);  // wider than the 96 px sprite
    place("icon_money", {240, 140}, {64, 64}, false);

    const Picture p = Render();
    const Rgb face = p.At(120, 60), coin = p.At(272, 172);
    EXPECT_GT(face.r, 200) << face;  // orange
    EXPECT_GT(face.g, 90) << face;
    EXPECT_LT(face.b, face.g) << face;
    EXPECT_GT(coin.r, 150) << coin;  // gold
    EXPECT_GT(coin.g, 90) << coin;
    EXPECT_LT(coin.b, 80) << coin;
    // Stretched to 200 px, the button keeps its corner radius: the very corner shows through,
    // while the straight edge next to it is painted.
    EXPECT_TRUE(p.At(21, 88).Near(kBackground, 30)) << p.At(21, 88);
    EXPECT_FALSE(p.At(120, 78).Near(kBackground, 30)) << p.At(120, 78);
    // The left border is drawn 1:1, so the face starts 4 px in; stretched it would start 8 px in.
    EXPECT_GT(p.At(26, 55).r, 150) << p.At(26, 55);
    EXPECT_TRUE(p.At(241, 141).Near(kBackground, 30)) << p.At(241, 141);  // the coin is round

    // Uploaded, the art lets its own copy of the pixels go; read again they are the same, and
    // a renderer that starts afresh draws them as before.
    const std::shared_ptr<Texture2D> money = content::Art::Sprite("icon_money")->texture();
    EXPECT_FALSE(money->pixelsLoaded());
    const std::vector<uint32_t> again = money->pixels();
    EXPECT_EQ(again, content::Art::Sprite("icon_money")->texture()->pixels());
    EXPECT_NE(std::count(again.begin(), again.end(), 0u), static_cast<long>(again.size())) << "not blank";
    RenderSystem::Get().SetBackend(std::make_unique<gl::GlBackend>(window()));
    const Picture fresh = Render();
    EXPECT_TRUE(fresh.At(272, 172).Near(Color::FromBytes(static_cast<uint8_t>(coin.r), static_cast<uint8_t>(coin.g),
                                                         static_cast<uint8_t>(coin.b)),
                                        3))
        << fresh.At(272, 172);
}

}  // namespace
}  // namespace gltest
