/*
 * Checks what UI graphics work out for drawing: effective colour and alpha, draw order, sprite
 * size and placement, and the look a button gives its image. Most of the graphic and image checks
 * need no frames, since those results are computed from the current fields when asked for. The
 * button tests do run frames, because a button changes its image as the world updates. There the
 * image's own settings must stay untouched while a separate active sprite or tint carries the
 * state.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/testing/UiDriver.h"
#include "engine/testing/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGraphics.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

using namespace engine;
namespace et = engine::testing;

namespace {

// A null parent makes a root object.
RectTransform& Child(const char* name, Transform* parent) {
    return RectTransform::Create(name, parent);
}

// The texture is null because these tests use just the size and ppu, the pixels per unit. Each
// call returns a new sprite, so equal sizes still compare as different pointers.
std::shared_ptr<Sprite> SpriteOf(float w, float h, float ppu = 100.0f) {
    return Sprite::Create(nullptr, Rect(0, 0, w, h), {0.5f, 0.5f}, ppu);
}

TEST(GraphicTest, NestedGroupsMultiplyAlphaUpToOneThatIgnoresItsParents) {
    et::World world;
    auto& canvas = Child("Canvas", nullptr);
    canvas.gameObject().AddComponent<Canvas>();
    auto& outer = Child("Outer", &canvas.transform());
    outer.gameObject().AddComponent<CanvasGroup>().alpha = 0.5f;
    auto& inner = Child("Inner", &outer.transform());
    auto& innerGroup = inner.gameObject().AddComponent<CanvasGroup>();
    innerGroup.alpha = 0.4f;
    auto& image = Child("Image", &inner.transform()).gameObject().AddComponent<Image>();
    image.color = Color(1, 0, 0, 0.5f);

    // 0.5 of the image times 0.4 of the inner group times 0.5 of the outer group gives 0.1. Groups
    // scale alpha and leave red at 1.
    EXPECT_NEAR(image.EffectiveColor().a, 0.1f, 1e-6f);
    EXPECT_EQ(image.EffectiveColor().r, 1.0f);
    auto drawn = CollectCanvasGraphics();
    ASSERT_EQ(drawn.size(), 1u);
    // The collected alpha is the product of the groups alone, 0.4 times 0.5, without the image's
    // own 0.5.
    EXPECT_NEAR(drawn[0].alpha, 0.2f, 1e-6f);

    // The inner group still applies its own 0.4 but stops the walk upward, so the outer 0.5 drops
    // out: 0.5 times 0.4 is 0.2.
    innerGroup.ignoreParentGroups = true;
    EXPECT_NEAR(image.EffectiveColor().a, 0.2f, 1e-6f);
    EXPECT_NEAR(CollectCanvasGraphics()[0].alpha, 0.4f, 1e-6f);

    innerGroup.ignoreParentGroups = false;
    // With the inner group off, the outer one counts again: 0.5 times 0.5 is 0.25.
    innerGroup.SetEnabled(false);  // a disabled group counts for nothing
    EXPECT_NEAR(image.EffectiveColor().a, 0.25f, 1e-6f);
    EXPECT_NEAR(CollectCanvasGraphics()[0].alpha, 0.5f, 1e-6f);
}

// Top is created first and yet must be drawn last, because its sorting order of 10 beats the order
// of creation.
TEST(GraphicTest, DrawOrderFollowsSortingThenHierarchy) {
    et::World world;
    auto& top = Child("Top", nullptr);
    top.gameObject().AddComponent<Canvas>().sortingOrder = 10;
    auto& topText = Child("Label", &top.transform()).gameObject().AddComponent<Text>();
    auto& main = Child("Main", nullptr);
    main.gameObject().AddComponent<Canvas>();
    auto& back = Child("Back", &main.transform()).gameObject().AddComponent<Image>();
    auto& front = Child("Front", &main.transform()).gameObject().AddComponent<Image>();
    // Created after Front but drawn before it: a parent is followed by its whole subtree before
    // its next sibling comes.
    auto& icon = Child("Icon", &back.transform()).gameObject().AddComponent<Image>();
    Child("Loose", nullptr).gameObject().AddComponent<Image>();  // under no canvas: never drawn

    std::vector<Graphic*> order;
    for (auto& g : CollectCanvasGraphics()) order.push_back(g.graphic);
    EXPECT_EQ(order, (std::vector<Graphic*>{&back, &icon, &front, &topText}));
}

TEST(ImageTest, NativeSizeFollowsSpritePixelsAndPixelsPerUnit) {
    et::World world;
    auto& canvas = Child("Canvas", nullptr);
    canvas.gameObject().AddComponent<Canvas>();
    auto& rt = Child("Image", &canvas.transform());
    // Stretched anchors tie the size to the parent. SetNativeSize has to collapse them, or the
    // sprite's size could not be set directly.
    rt.anchorMin = {0, 0};
    rt.anchorMax = {1, 1};
    auto& image = rt.gameObject().AddComponent<Image>();

    image.SetNativeSize();  // no sprite: nothing changes
    EXPECT_EQ(rt.anchorMax, Vector2(1, 1));

    image.sprite = SpriteOf(64, 32);
    image.SetNativeSize();
    EXPECT_EQ(rt.anchorMax, Vector2(0, 0)) << "anchors collapse onto anchorMin";
    EXPECT_EQ(rt.rect().size(), Vector2(64, 32));

    // At 200 pixels per unit the sprite is half as large as at 100, so 64 x 32 becomes 32 x 16.
    image.sprite = SpriteOf(64, 32, 200);
    image.SetNativeSize();
    EXPECT_EQ(rt.rect().size(), Vector2(32, 16));
}

// The sprite is scaled to the largest size that fits with its proportions kept, and the pivot
// decides where the spare space goes.
TEST(ImageTest, PreserveAspectFitsTheSpriteInsideByThePivot) {
    et::World world;
    auto& rt = Child("Image", nullptr);
    rt.SetSizeDelta({200, 100});
    auto& image = rt.gameObject().AddComponent<Image>();
    image.sprite = SpriteOf(50, 50);
    EXPECT_EQ(image.DrawRect(), Rect(-100, -50, 200, 100));
    image.preserveAspect = true;
    // A square sprite in 200 x 100 is limited by the height and becomes 100 x 100, centred by the
    // middle pivot.
    EXPECT_EQ(image.DrawRect(), Rect(-50, -50, 100, 100));
    rt.pivot = {0, 0};
    // The rectangle now starts at 0, 0, and the pivot puts the sprite at its left edge, leaving
    // the space on the right.
    EXPECT_EQ(image.DrawRect(), Rect(0, 0, 100, 100));
    image.sprite = SpriteOf(400, 100);  // wider than the rectangle
    rt.pivot = {0.5f, 1};
    // A 4:1 sprite is limited by the width: 200 x 50. With the pivot at the top the rectangle
    // spans y -100 to 0 and the sprite takes its upper half, from y -50.
    EXPECT_EQ(image.DrawRect(), Rect(-100, -50, 200, 50));
}

TEST(ButtonTest, SpriteSwapShowsThePressedAndDisabledSprites) {
    et::World world;
    auto& canvas = Child("Canvas", nullptr);
    canvas.gameObject().AddComponent<Canvas>();
    auto& rt = Child("Slot", &canvas.transform());
    rt.SetSizeDelta({200, 200});
    auto& image = rt.gameObject().AddComponent<Image>();
    // The three sprites have the same size, so the checks tell them apart by identity alone.
    auto normal = SpriteOf(10, 10), pressed = SpriteOf(10, 10), disabled = SpriteOf(10, 10);
    image.sprite = normal;
    auto& button = rt.gameObject().AddComponent<Button>();
    button.transition = Selectable::Transition::SpriteSwap;
    button.spriteState.pressedSprite = pressed;
    button.spriteState.disabledSprite = disabled;
    world.RunFrames(1);

    // A finger rather than the mouse, which would stay on the button after the release and leave
    // it highlighted instead of normal.
    ASSERT_TRUE(et::TouchBegin(0, "Canvas/Slot"));
    world.RunFrames(1);
    EXPECT_EQ(image.activeSprite(), pressed);
    EXPECT_EQ(image.sprite, normal) << "the swap never overwrites the image's own sprite";
    et::TouchEnd(0);
    world.RunFrames(1);
    EXPECT_EQ(image.activeSprite(), normal);

    button.interactable = false;
    // The button picks up the changed flag in the next frame.
    world.RunFrames(1);
    EXPECT_EQ(image.activeSprite(), disabled);
}

TEST(ButtonTest, ColorTintFollowsTheState) {
    et::World world;
    auto& canvas = Child("Canvas", nullptr);
    canvas.gameObject().AddComponent<Canvas>();
    auto& rt = Child("Ok", &canvas.transform());
    auto& image = rt.gameObject().AddComponent<Image>();
    auto& button = rt.gameObject().AddComponent<Button>();
    world.RunFrames(1);
    EXPECT_EQ(image.tintColor, button.colors.normalColor);
    et::TouchBegin(0, "Canvas/Ok");
    world.RunFrames(1);
    EXPECT_EQ(image.tintColor, button.colors.pressedColor);
    // The image's own colour is left at its default and no group is present, so the tint comes
    // through unchanged.
    EXPECT_EQ(image.EffectiveColor(), button.colors.pressedColor);
    et::TouchEnd(0);
    world.RunFrames(1);
    EXPECT_EQ(image.tintColor, button.colors.normalColor);
}

}  // namespace
