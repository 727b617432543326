#include "engine/render/Frustum.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Camera.h"
#include "engine/testing/World.h"

using namespace engine;

namespace {

// A camera at (0, 0, -10) looking along +z, 60° vertical view, near 0.3, far 100, then turned
// by `yaw` degrees; the frustum from its matrices as the GL backend builds it.
Frustum ViewOf(float yaw = 0.0f) {
    auto& go = GameObject::Create("Camera");
    go.transform().SetPosition({0, 0, -10});
    go.transform().SetRotation(Quaternion::Euler(0, yaw, 0));
    auto& cam = go.AddComponent<Camera>();
    cam.farClipPlane = 100.0f;
    return Frustum::FromMatrix(cam.projectionMatrix() * cam.worldToCameraMatrix());
}

}  // namespace

TEST(FrustumTest, BoxesInsideStraddlingAndOutsideEachPlane) {
    engine::testing::World world;
    const Frustum f = ViewOf();
    struct Case {
        const char* what;
        Bounds box;
        bool visible;
    };
    const Case cases[] = {
        {"at the centre of the view", Bounds({0, 0, 0}, {1, 1, 1}), true},
        {"huge, around the camera", Bounds({0, 0, 0}, {500, 500, 500}), true},
        {"far off to the left, its edge in view", Bounds({-30, 0, 10}, {40, 1, 1}), true},
        {"behind the camera", Bounds({0, 0, -20}, {2, 2, 2}), false},
        {"between the camera and the near plane", Bounds({0, 0, -9.9f}, {0.1f, 0.1f, 0.1f}), false},
        {"beyond the far plane", Bounds({0, 0, 95}, {2, 2, 2}), false},
        {"left of the view", Bounds({-20, 0, 0}, {2, 2, 2}), false},
        {"right of the view", Bounds({20, 0, 0}, {2, 2, 2}), false},
        {"above the view", Bounds({0, 12, 0}, {2, 2, 2}), false},
        {"below the view", Bounds({0, -12, 0}, {2, 2, 2}), false},
        {"just reaching into the bottom edge", Bounds({0, -6.5f, 0}, {2, 2, 2}), true},
    };
    for (const Case& c : cases) EXPECT_EQ(f.Intersects(c.box), c.visible) << c.what;
}

TEST(FrustumTest, FollowsTheCameraTurn) {
    engine::testing::World world;
    // Turned 90° to the right, the camera looks along +x: a box on its right is now ahead.
    const Frustum f = ViewOf(90.0f);
    EXPECT_TRUE(f.Intersects(Bounds({20, 0, -10}, {2, 2, 2})));
    EXPECT_FALSE(f.Intersects(Bounds({0, 0, 10}, {2, 2, 2})));
}
