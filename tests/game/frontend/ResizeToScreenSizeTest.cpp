/*
 * Checks that a background sprite is scaled evenly until it covers the whole view of an
 * orthographic camera. Each case sets a screen shape and a sprite size, activates the background,
 * and compares the scale with the larger of the two factors needed for width and height.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/input/Screen.h"
#include "engine/math/Rect.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture2D.h"
#include "engine/testing/World.h"
#include "game/frontend/ResizeToScreenSize.h"

namespace {

// Camera of half-height 5 world units; sprites at 100 pixels per unit.
TEST(ResizeToScreenSizeTest, BackgroundCoversTheWholeViewOnEveryScreenShape) {
    struct Case {
        const char* name;
        int screenWidth, screenHeight;
        float spriteWidth, spriteHeight;  // pixels
        float expected;
    };
    // The view is 10 units high and 10 times the aspect wide. At 16:9 a 10.24-unit square needs
    // 17.78/10.24 = 1.74 for the width but only 0.98 for the height, so 1.74 is used. The panorama
    // is 40 by 5 units in a 13.33 by 10 view: 0.33 would do for the width, but the height needs 2.
    // Taking the smaller factor would leave a gap on one axis.
    const Case cases[] = {
        // 17.78 x 10 view: the width decides.
        {"square sprite, 16:9", 1920, 1080, 1024, 1024, (10.0f * 1920 / 1080) / 10.24f},
        {"square sprite, 20:9 phone", 2400, 1080, 1024, 1024, (10.0f * 2400 / 1080) / 10.24f},
        // A wide panorama on a 4:3 screen: the height decides.
        {"panorama, 4:3", 1440, 1080, 4000, 500, 10.0f / 5.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::testing::World world;
        engine::Screen::SetResolution(c.screenWidth, c.screenHeight);
        engine::GameObject& cameraObject = engine::GameObject::Create("Main Camera");
        // The component isn't handed a camera, so the tag marks this one as the main camera.
        cameraObject.tag = "MainCamera";
        engine::Camera& camera = cameraObject.AddComponent<engine::Camera>();
        camera.orthographic = true;
        camera.orthographicSize = 5.0f;

        engine::GameObject& background = engine::GameObject::Create("Background");
        // Kept inactive until the sprite is assigned, because the size is measured on activation
        // and the scale is read right after it without a frame.
        background.SetActive(false);
        background.transform().SetLocalScale({3.0f, 3.0f, 3.0f});  // reset before measuring
        engine::SpriteRenderer& renderer = background.AddComponent<engine::SpriteRenderer>();
        renderer.sprite = engine::Sprite::Create(
            engine::Texture2D::Create(static_cast<int>(c.spriteWidth), static_cast<int>(c.spriteHeight)));
        background.AddComponent<ResizeToScreenSize>();
        background.SetActive(true);

        const engine::Vector3 scale = background.transform().localScale();
        EXPECT_NEAR(scale.x, c.expected, 1e-4f);
        EXPECT_NEAR(scale.y, c.expected, 1e-4f);
        EXPECT_FLOAT_EQ(scale.z, 1.0f);
        // Covering: the scaled sprite is at least as large as the view on both axes.
        EXPECT_GE(scale.x * c.spriteWidth / 100.0f + 1e-3f, 10.0f * c.screenWidth / c.screenHeight);
        // On the deciding axis sprite and view are equal, as with 5 units times 2 against 10, so a
        // small margin absorbs rounding.
        EXPECT_GE(scale.y * c.spriteHeight / 100.0f + 1e-3f, 10.0f);
    }
}

}  // namespace
