// Linear maps to and from 0..1. Neither clamps; Normalize01 with min == max divides by zero.
#pragma once

namespace FloatExtension {

inline float Normalize01(float value, float min, float max) { return (value - min) / (max - min); }

inline float NormalizeFrom01(float value, float toMin, float toMax) {
    return (toMax - toMin) * value + toMin;
}

}  // namespace FloatExtension
