/*
 * Finds cameras, converts points between world, viewport and screen, and builds the view and
 * projection matrices from the transform, the public fields and the current Screen size. Nothing
 * is cached, so a change to any of them shows in the next call. Conversions between world and
 * screen pass through viewport space. The point conversions and projectionMatrix share aspect()
 * and effectiveFieldOfView(); a change to one side alone would make picked points miss what is
 * drawn.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Runtime.h"
#include "engine/input/Screen.h"

namespace engine {

Camera* Camera::main() {
    Camera* found = nullptr;
    Runtime::current().ForEachObject([&](GameObject& go) {
        // The visit goes on after a match, so the found test makes the remaining objects fall
        // through and the first match stand.
        if (found || go.IsDestroyRequested() || !go.activeInHierarchy() || !go.CompareTag("MainCamera")) return;
        for (auto& c : go.components())
            if (auto* cam = dynamic_cast<Camera*>(c.get()); cam && !cam->IsDestroyRequested() && cam->enabled()) {
                found = cam;
                return;
            }
    });
    return found;
}

std::vector<Camera*> Camera::allCameras() {
    std::vector<Camera*> out;
    for (Camera* c : FindObjectsOfType<Camera>())
        if (c->enabled()) out.push_back(c);
    // Stable, so cameras of equal depth keep the order in which they were found.
    std::stable_sort(out.begin(), out.end(), [](Camera* a, Camera* b) { return a->depth < b->depth; });
    return out;
}

int Camera::pixelWidth() const { return static_cast<int>(std::lround(pixelRect().width)); }
int Camera::pixelHeight() const { return static_cast<int>(std::lround(pixelRect().height)); }

Rect Camera::pixelRect() const {
    const float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    return {rect.x * w, rect.y * h, rect.width * w, rect.height * h};
}

float Camera::aspect() const {
    const Rect r = pixelRect();
    // A viewport without height gets aspect 1, which avoids a division by zero.
    return r.height > 0 ? r.width / r.height : 1.0f;
}

float Camera::effectiveFieldOfView() const {
    const float a = aspect();
    if (minimumAspect <= 0.0f || a >= minimumAspect || a <= 0.0f) return fieldOfView;
    // Scales the tangent, not the angle, because the view's width grows with the tangent. With 60
    // degrees, minimumAspect 2 and aspect 1, halfH goes from 0.577 to 1.155 and the result is
    // about 98 degrees.
    const float halfH = std::tan(fieldOfView * 0.5f * Mathf::Deg2Rad) * (minimumAspect / a);
    return 2.0f * std::atan(halfH) * Mathf::Rad2Deg;
}

Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
    const Vector3 v = Quaternion::Inverse(transform().rotation()) * (world - transform().position());
    float nx, ny;
    if (orthographic) {
        nx = v.x / (orthographicSize * aspect());
        ny = v.y / orthographicSize;
    } else {
        const float halfH = std::tan(effectiveFieldOfView() * 0.5f * Mathf::Deg2Rad);
        // A point in the camera's plane has no projection; keep it finite and far off-screen.
        const float z = std::fabs(v.z) > 1e-6f ? v.z : 1e-6f;
        // Behind the camera z is negative and the point comes out mirrored, possibly within 0..1;
        // callers tell by the sign of the returned depth.
        nx = v.x / (z * halfH * aspect());
        ny = v.y / (z * halfH);
    }
    return {(nx + 1.0f) * 0.5f, (ny + 1.0f) * 0.5f, v.z};
}

Vector3 Camera::ViewportToWorldPoint(Vector3 vp) const {
    const float nx = vp.x * 2.0f - 1.0f, ny = vp.y * 2.0f - 1.0f;
    Vector3 v;
    if (orthographic) {
        v = {nx * orthographicSize * aspect(), ny * orthographicSize, vp.z};
    } else {
        const float halfH = std::tan(effectiveFieldOfView() * 0.5f * Mathf::Deg2Rad);
        // Undoes the perspective divide, so vp.z must be the wanted view depth; at depth 0 every
        // viewport point lands on the camera's position.
        v = {nx * vp.z * halfH * aspect(), ny * vp.z * halfH, vp.z};
    }
    return transform().position() + transform().rotation() * v;
}

Vector3 Camera::ViewportToScreenPoint(Vector3 vp) const {
    const Rect r = pixelRect();
    return {r.x + vp.x * r.width, r.y + vp.y * r.height, vp.z};
}

Vector3 Camera::ScreenToViewportPoint(Vector3 s) const {
    const Rect r = pixelRect();
    // An empty viewport yields 0 on that axis instead of dividing by zero.
    return {r.width > 0 ? (s.x - r.x) / r.width : 0.0f, r.height > 0 ? (s.y - r.y) / r.height : 0.0f, s.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const { return ViewportToScreenPoint(WorldToViewportPoint(world)); }
Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const { return ViewportToWorldPoint(ScreenToViewportPoint(screen)); }

Matrix4x4 Camera::worldToCameraMatrix() const {
    // Unit scale keeps this in agreement with WorldToViewportPoint, which uses only rotation and
    // position.
    return Matrix4x4::TRS(transform().position(), transform().rotation(), Vector3::one()).inverse();
}

Matrix4x4 Camera::projectionMatrix() const {
    Matrix4x4 p;
    const float n = nearClipPlane, f = farClipPlane, a = aspect();
    if (orthographic) {
        p(0, 0) = 1.0f / (orthographicSize * a);
        p(1, 1) = 1.0f / orthographicSize;
        p(2, 2) = 2.0f / (f - n);
        p(2, 3) = -(f + n) / (f - n);
        return p;
    }
    const float cot = 1.0f / std::tan(effectiveFieldOfView() * 0.5f * Mathf::Deg2Rad);
    p(0, 0) = cot / a;
    p(1, 1) = cot;
    // With near 1 and far 3 these two terms are 2 and -3: depth 1 gives -1 / 1 = -1 and depth 3
    // gives 3 / 3 = 1. Near and far must differ.
    p(2, 2) = (f + n) / (f - n);
    p(2, 3) = -2.0f * f * n / (f - n);
    // Copies view depth into w, so the later divide by w shrinks distant things.
    p(3, 2) = 1.0f;
    p(3, 3) = 0.0f;
    return p;
}

}  // namespace engine
