/*
 * Places the camera on a sphere round the target from three values: yaw, pitch and distance.
 * SetOrbiting hands the camera over from the race's follower and back, LateUpdate turns keys and
 * mouse into changes of the three values, and Place limits them and works out the position. The
 * position is worked out afresh from the target every time, so the camera moves along with the
 * bike even when nobody touches the controls.
 */
#include "game/replay/ReplayOrbitCamera.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/math/Mathf.h"
#include "game/race/CameraFollowing.h"

void ReplayOrbitCamera::SetOrbiting(bool on) {
    // A second call with the same value must do nothing: switching on twice would overwrite the
    // saved race rotation with the orbit's own.
    if (on == orbiting_) return;
    if (!follow_) follow_ = GetComponent<CameraFollowing>();
    if (on) {
        raceRotation_ = transform().rotation();
        if (engine::Transform* t = target.get()) {
            const engine::Vector3 offset = transform().position() - t->position();
            const float d = offset.magnitude();
            // Nearly on top of the target there is no direction to take angles from, and the
            // division below would blow up; the earlier values stay.
            if (d > 0.01f) {
                // The reverse of the sum in Place. An offset of (0, 6, -8) gives distance 10,
                // pitch asin(0.6), about 37 degrees, and yaw 180, which Place turns back into the
                // same offset.
                distance = std::clamp(d, kMinDistance, kMaxDistance);
                pitch = std::clamp(std::asin(offset.y / d) * engine::Mathf::Rad2Deg, kMinPitch, kMaxPitch);
                yaw = std::atan2(offset.x, offset.z) * engine::Mathf::Rad2Deg;
            }
        }
        if (CameraFollowing* follow = follow_.get()) follow->SetEnabled(false);
        // Starts the clock and the drag afresh, so that neither the time nor the mouse movement
        // since the last orbit counts as a turn.
        last_ = std::chrono::steady_clock::now();
        dragging_ = false;
    } else {
        if (CameraFollowing* follow = follow_.get()) {
            follow->SetEnabled(true);
            // Where the race camera stands for its bike now, not where the orbit left it.
            if (engine::Transform* followed = follow->toFollow.get())
                transform().SetPosition(followed->position() + follow->offset);
        }
        transform().SetRotation(raceRotation_);
    }
    orbiting_ = on;
    if (on) Place();
}

void ReplayOrbitCamera::LateUpdate() {
    if (!orbiting_) return;
    using engine::Input;
    using engine::KeyCode;
    const auto now = std::chrono::steady_clock::now();
    // The cap keeps a stall from swinging the view: after 2 s without a frame a held key turns 9
    // degrees, not 180.
    const float dt = std::min(std::chrono::duration<float>(now - last_).count(), 0.1f);
    last_ = now;
    const float turn = kKeyDegreesPerSecond * dt;
    if (Input::GetKey(KeyCode::A)) yaw -= turn;
    if (Input::GetKey(KeyCode::D)) yaw += turn;
    if (Input::GetKey(KeyCode::W)) pitch += turn;
    if (Input::GetKey(KeyCode::S)) pitch -= turn;
    if (Input::GetKey(KeyCode::Q)) distance -= kZoomPerSecond * dt;
    if (Input::GetKey(KeyCode::E)) distance += kZoomPerSecond * dt;
    distance -= Input::mouseScrollDelta().y * kZoomPerWheelStep;

    const engine::Vector2 mouse = Input::mousePosition();
    if (Input::GetMouseButton(0)) {
        // The frame of the press only notes where the mouse is; turning starts with the next one,
        // otherwise the view would jump by the way the mouse moved before the press.
        if (dragging_) {
            yaw += (mouse.x - lastMouse_.x) * kDragDegreesPerPixel;
            pitch -= (mouse.y - lastMouse_.y) * kDragDegreesPerPixel;
        }
        dragging_ = true;
    } else {
        dragging_ = false;
    }
    lastMouse_ = mouse;
    Place();
}

void ReplayOrbitCamera::Place() {
    // Limited here rather than at each input, so values set from outside are held in range too.
    // Pitch stops at 85 degrees, so the view never points straight down, where LookAt would have
    // no clear heading. Yaw may grow freely, as sine and cosine repeat.
    pitch = std::clamp(pitch, kMinPitch, kMaxPitch);
    distance = std::clamp(distance, kMinDistance, kMaxDistance);
    const engine::Transform* t = target.get();
    if (!t) return;
    const float y = yaw * engine::Mathf::Deg2Rad, p = pitch * engine::Mathf::Deg2Rad;
    const engine::Vector3 offset{std::sin(y) * std::cos(p) * distance, std::sin(p) * distance,
                                 std::cos(y) * std::cos(p) * distance};
    transform().SetPosition(t->position() + offset);
    transform().LookAt(t->position());
}
