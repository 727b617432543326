// A view into the world. Camera space is the engine's: x right, y up, z forward (left-handed),
// so a point's view depth is its distance along the camera's forward. The GL backend converts
// to its own clip space; nothing else needs to.
//
// Screen points are in pixels with (0, 0) at the bottom left, of engine::Screen's size (the
// window's; 1920 × 1080 headless); viewport points are the same in 0..1. Both carry the view
// depth in z.
#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector3.h"

namespace engine {

enum class CameraClearFlags { Skybox, SolidColor, Depth, Nothing };

class Camera : public Behaviour {
public:
    float fieldOfView = 60.0f;       // vertical, degrees
    float nearClipPlane = 0.3f;      // world units
    float farClipPlane = 1000.0f;
    bool orthographic = false;
    float orthographicSize = 5.0f;   // half the view height in world units
    CameraClearFlags clearFlags = CameraClearFlags::Skybox;
    Color backgroundColor{0.19f, 0.30f, 0.47f, 0.0f};
    float depth = 0.0f;              // cameras draw in increasing depth
    int cullingMask = -1;            // layers drawn
    Rect rect{0, 0, 1, 1};           // normalised viewport on the target
    // On viewports narrower than this aspect (width / height) the view widens so that its
    // horizontal angle stays what fieldOfView gives at this aspect: a portrait screen then
    // shows what a landscape one shows across, with more above and below. 0: never.
    float minimumAspect = 0.0f;

    // The first enabled camera on an active object tagged "MainCamera", or nullptr.
    static Camera* main();
    // Enabled cameras on active objects, by increasing depth.
    static std::vector<Camera*> allCameras();

    int pixelWidth() const;
    int pixelHeight() const;
    Rect pixelRect() const;
    float aspect() const;  // width / height of the viewport
    // Vertical field of view drawn with, in degrees: fieldOfView, widened below minimumAspect.
    float effectiveFieldOfView() const;

    Vector3 WorldToViewportPoint(Vector3 world) const;
    Vector3 ViewportToWorldPoint(Vector3 viewport) const;
    Vector3 WorldToScreenPoint(Vector3 world) const;
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    Vector3 ScreenToViewportPoint(Vector3 screen) const;
    Vector3 ViewportToScreenPoint(Vector3 viewport) const;

    // World to camera space (rotation and position only; the camera's scale is ignored).
    Matrix4x4 worldToCameraMatrix() const;
    // Camera space to clip space with w = view depth; near maps to z = -1, far to +1.
    Matrix4x4 projectionMatrix() const;
};

}  // namespace engine
