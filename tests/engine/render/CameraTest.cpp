#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/input/Screen.h"
#include "engine/testing/World.h"

using namespace engine;
using engine::testing::World;

namespace {

Camera& MakeCamera(const char* name, const char* tag = "Untagged") {
    auto& go = GameObject::Create(name);
    go.tag = tag;
    return go.AddComponent<Camera>();
}

}  // namespace

TEST(CameraTest, MainIsTheEnabledCameraTaggedMainCamera) {
    World world;
    EXPECT_EQ(Camera::main(), nullptr);
    MakeCamera("ui");
    Camera& off = MakeCamera("disabled", "MainCamera");
    // Both ways of being off are covered: here the component is disabled, below its whole object
    // is inactive.
    off.SetEnabled(false);
    Camera& hidden = MakeCamera("inactive", "MainCamera");
    hidden.gameObject().SetActive(false);
    EXPECT_EQ(Camera::main(), nullptr);
    Camera& race = MakeCamera("race", "MainCamera");
    EXPECT_EQ(Camera::main(), &race);
    EXPECT_FLOAT_EQ(race.fieldOfView, 60.0f);
    Object::Destroy(race.gameObject());
    // Destruction is only checked after a frame has run, since Destroy is a deferred request in
    // this engine's frame cycle.
    world.RunFrames(1);
    EXPECT_EQ(Camera::main(), nullptr);
}

TEST(CameraTest, PointStraightAheadIsTheScreenCentre) {
    World world;
    Camera& cam = MakeCamera("cam", "MainCamera");
    cam.transform().SetPosition({5, 2, -3});
    cam.transform().SetEulerAngles({0, 90, 0});  // looking along +x
    // A yaw of 90 degrees turns forward from +z to +x, so this point is (17, 2, -3).
    const Vector3 ahead = cam.transform().position() + cam.transform().forward() * 12.0f;
    const Vector3 s = cam.WorldToScreenPoint(ahead);
    // The centre (960, 540) follows from a 1920 by 1080 screen.
    EXPECT_NEAR(s.x, 960.0f, 1e-3f);
    EXPECT_NEAR(s.y, 540.0f, 1e-3f);
    EXPECT_NEAR(s.z, 12.0f, 1e-4f) << "z is the view depth";

    // With the vertical field of view of 60 degrees, a point tan(30°) × depth above the axis
    // sits on the top edge; to the camera's right it goes right on screen.
    const float top = std::tan(30.0f * Mathf::Deg2Rad) * 12.0f;
    EXPECT_NEAR(cam.WorldToScreenPoint(ahead + Vector3::up() * top).y, 1080.0f, 1e-2f);
    EXPECT_GT(cam.WorldToScreenPoint(ahead + cam.transform().right()).x, 960.0f);

    // An off-centre point goes to the world and back, so the two conversions must be exact
    // inverses, depth included.
    const Vector3 back = cam.ScreenToWorldPoint({300, 700, 8});
    const Vector3 again = cam.WorldToScreenPoint(back);
    EXPECT_NEAR(again.x, 300.0f, 1e-2f);
    EXPECT_NEAR(again.y, 700.0f, 1e-2f);
    EXPECT_NEAR(again.z, 8.0f, 1e-4f);
    const Vector3 centre = cam.ViewportToWorldPoint({0.5f, 0.5f, 4});
    EXPECT_NEAR(Vector3::Distance(centre, cam.transform().position() + cam.transform().forward() * 4.0f), 0.0f, 1e-4f);
}

TEST(CameraTest, ScreenSizeAndOrthographicProjection) {
    World world;
    Screen::SetResolution(800, 400);
    Camera& cam = MakeCamera("ortho");
    cam.orthographic = true;
    cam.orthographicSize = 5;
    EXPECT_EQ(cam.pixelWidth(), 800);
    EXPECT_FLOAT_EQ(cam.aspect(), 2.0f);
    // Half the height is 5 and half the width is 5 × 2 = 10, so (10, 5) is the top right corner of
    // the 800 by 400 screen.
    const Vector3 s = cam.WorldToScreenPoint({10, 5, 3});
    EXPECT_NEAR(s.x, 800.0f, 1e-3f) << "half width is size × aspect";
    EXPECT_NEAR(s.y, 400.0f, 1e-3f);
    EXPECT_NEAR(cam.WorldToScreenPoint({0, 0, 50}).y, 200.0f, 1e-3f) << "depth does not shrink";
}

TEST(CameraTest, ProjectionMapsNearAndFarPlanes) {
    World world;
    Camera& cam = MakeCamera("cam");
    cam.nearClipPlane = 1;
    cam.farClipPlane = 100;
    const Matrix4x4 p = cam.projectionMatrix();
    for (auto [depth, ndcZ] : {std::pair{1.0f, -1.0f}, std::pair{100.0f, 1.0f}}) {
        const Vector4 clip = p * Vector4(0, 0, depth, 1);
        // Dividing by w turns clip space into the -1 to 1 depth range used by OpenGL: near gives
        // -1, far gives 1.
        EXPECT_NEAR(clip.z / clip.w, ndcZ, 1e-4f) << depth;
    }
}

// A race camera keeps its width on portrait screens: below minimumAspect the view widens so a
// point on the edge of the square view's horizontal angle stays on screen; at or above it
// nothing changes. The projection matrix and the point mappings agree.
TEST(CameraTest, MinimumAspectKeepsTheHorizontalAngleOnNarrowScreens) {
    World world;
    Camera& cam = MakeCamera("cam");
    cam.fieldOfView = 50.0f;
    const float halfTan = std::tan(25.0f * Mathf::Deg2Rad);
    struct Case {
        int width, height;
        float minimumAspect, fieldOfView;
    };
    const Case cases[] = {
        {1920, 1080, 1.0f, 50.0f},  // wider than the minimum: as set
        {1080, 1080, 1.0f, 50.0f},  // exactly at it
        {720, 1280, 0.0f, 50.0f},   // off
        {720, 1280, 1.0f, 2.0f * std::atan(halfTan * 1280.0f / 720.0f) * Mathf::Rad2Deg},
        {1080, 2400, 1.0f, 2.0f * std::atan(halfTan * 2400.0f / 1080.0f) * Mathf::Rad2Deg},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        Screen::SetResolution(c.width, c.height);
        cam.minimumAspect = c.minimumAspect;
        EXPECT_NEAR(cam.effectiveFieldOfView(), c.fieldOfView, 1e-3f);
        EXPECT_NEAR(cam.projectionMatrix()(1, 1),
                    1.0f / std::tan(c.fieldOfView * 0.5f * Mathf::Deg2Rad), 1e-4f);
        // A point 25 degrees right of the axis: on a 1:1 view it is on the right edge.
        const Vector3 edge{halfTan * 10.0f, 0.0f, 10.0f};
        const float x = cam.WorldToViewportPoint(edge).x;
        if (c.minimumAspect > 0.0f)
            EXPECT_LE(x, 1.0f + 1e-4f);
        else
            EXPECT_GT(x, 1.0f);  // without it a portrait screen cuts it off
    }
}
