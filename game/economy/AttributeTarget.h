// What a skill adds to one statistic: `startValue` at level 0 growing linearly to `endValue`
// at the skill's maximum level.
#pragma once
#include <string>

struct AttributeTarget {
    std::string attributeName;  // the statistic's mapping name
    float startValue = 0.0f;
    float endValue = 0.0f;

    AttributeTarget() = default;
    AttributeTarget(std::string name, float start, float end)
        : attributeName(std::move(name)), startValue(start), endValue(end) {}
};
