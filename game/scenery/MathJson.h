// JSON forms of the engine's small value types as the game's data assets write them:
// Vector2 [x, y], Vector3 [x, y, z], Color [r, g, b] or [r, g, b, a] (linear, 0..1).
// Reading a value of another shape throws nlohmann::json::type_error, so a data asset with a
// malformed vector fails whole (engine::Assets logs it).
#pragma once
#include <nlohmann/json.hpp>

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
        if (!v.is_number())
            throw nlohmann::json::type_error::create(
                302, std::string(what) + " holds a value that is not a number", &j);
    return j;
}

}  // namespace MathJson

namespace nlohmann {

template <>
struct adl_serializer<engine::Vector2> {
    static void to_json(json& j, const engine::Vector2& v) { j = json::array({v.x, v.y}); }
    static void from_json(const json& j, engine::Vector2& v) {
        MathJson::NumbersArray(j, 2, 2, "a 2D vector");
        v = {j[0].get<float>(), j[1].get<float>()};
    }
};

template <>
struct adl_serializer<engine::Vector3> {
    static void to_json(json& j, const engine::Vector3& v) { j = json::array({v.x, v.y, v.z}); }
    static void from_json(const json& j, engine::Vector3& v) {
        MathJson::NumbersArray(j, 3, 3, "a 3D vector");
        v = {j[0].get<float>(), j[1].get<float>(), j[2].get<float>()};
    }
};

template <>
struct adl_serializer<engine::Color> {
    static void to_json(json& j, const engine::Color& c) { j = json::array({c.r, c.g, c.b, c.a}); }
    static void from_json(const json& j, engine::Color& c) {
        MathJson::NumbersArray(j, 3, 4, "a colour");
        c = {j[0].get<float>(), j[1].get<float>(), j[2].get<float>(),
             j.size() == 4 ? j[3].get<float>() : 1.0f};
    }
};

}  // namespace nlohmann
