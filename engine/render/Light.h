// A scene light. Directional lights shine along their transform's forward; the toon shader
// also reads the "_lightDir" global that the stadium's shading sets from it.
#pragma once
#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"

namespace engine {

enum class LightType { Directional, Point, Spot };
enum class LightShadows { None, Hard, Soft };

class Light : public Behaviour {
public:
    LightType type = LightType::Directional;
    Color color = Color::white();
    float intensity = 1.0f;
    float range = 10.0f;          // point and spot, world units
    float spotAngle = 30.0f;      // degrees, full cone
    LightShadows shadows = LightShadows::None;
    float shadowStrength = 1.0f;  // 0 = no darkening, 1 = full
    int cullingMask = -1;         // layers lit

    // Direction the light travels, in world space (its forward).
    Vector3 direction() const;
};

}  // namespace engine
