// The name shown over one rider in the rivalry lobby. The plate is a UI element of the
// lobby's canvas; while it has a rider to follow it stands over that rider's head, wherever
// the main camera shows it (any window shape).
#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Vector3.h"

namespace engine {
class Text;
class Transform;
}  // namespace engine

class NamePlate : public engine::Behaviour {
public:
    engine::Ref<engine::Text> nameText;
    engine::Ref<engine::Transform> follow;     // the rider; none: the plate stays put
    engine::Vector3 offset{0.0f, 2.0f, 0.0f};  // world units above the rider's origin

    void SetName(const std::string& name);

protected:
    void LateUpdate() override;
};
