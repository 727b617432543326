// JSON forms of the engine's small value types as the game's data assets write them:
// Vector2 [x, y], Vector3 [x, y, z], Color [r, g, b] or [r, g, b, a] (linear, 0..1).
// Reading a value of another shape, or a number beyond float range, throws
// nlohmann::json::type_error; engine::DataRead turns that into a logged default.
#pragma once
#include <nlohmann/json.hpp>

#include "engine/core/DataRead.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace MathJson {

inline const nlohmann::json& NumbersArray(const nlohmann::json& j, size_t minSize, size_t maxSize,
                                          const char* what) {
    if (!j.is_array() || j.size() < minSize || j.size() > maxSize)
        throw nlohmann::json::type_error::create(
            302,
            std::string(what) + " must be an array of " + std::to_string(minSize) +
                (minSize == maxSize ? "" : " or " + std::to_string(maxSize)) + " numbers",
            &j);
    for (const auto& v : j)
        if (!engine::DataRead::Number<float>(v))
            throw nlohmann::json::type_error::create(
                302, std::string(what) + " holds a value that is not a finite float", &j);
    return j;
}

// Entry i of an array NumbersArray has checked.
inline float At(const nlohmann::json& j, size_t i) {
    return *engine::DataRead::Number<float>(j[i]);
}

}  // namespace MathJson

template <>
inline constexpr bool engine::DataRead::kReadsFromArray<engine::Vector2> = true;
template <>
inline constexpr bool engine::DataRead::kReadsFromArray<engine::Vector3> = true;
template <>
inline constexpr bool engine::DataRead::kReadsFromArray<engine::Color> = true;

namespace nlohmann {

template <>
struct adl_serializer<engine::Vector2> {
    static void to_json(json& j, const engine::Vector2& v) { j = json::array({v.x, v.y}); }
    static void from_json(const json& j, engine::Vector2& v) {
        MathJson::NumbersArray(j, 2, 2, "a 2D vector");
        v = {MathJson::At(j, 0), MathJson::At(j, 1)};
    }
};

template <>
struct adl_serializer<engine::Vector3> {
    static void to_json(json& j, const engine::Vector3& v) { j = json::array({v.x, v.y, v.z}); }
    static void from_json(const json& j, engine::Vector3& v) {
        MathJson::NumbersArray(j, 3, 3, "a 3D vector");
        v = {MathJson::At(j, 0), MathJson::At(j, 1), MathJson::At(j, 2)};
    }
};

template <>
struct adl_serializer<engine::Color> {
    static void to_json(json& j, const engine::Color& c) { j = json::array({c.r, c.g, c.b, c.a}); }
    static void from_json(const json& j, engine::Color& c) {
        MathJson::NumbersArray(j, 3, 4, "a colour");
        c = {MathJson::At(j, 0), MathJson::At(j, 1), MathJson::At(j, 2),
             j.size() == 4 ? MathJson::At(j, 3) : 1.0f};
    }
};

}  // namespace nlohmann
