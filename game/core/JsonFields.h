// Lenient reading and exact writing of record members for the game's JSON files (the save,
// the progress and records files). Reading never throws: a missing key or a value of the
// wrong kind leaves the member at its default, entries of a list that do not fit are skipped,
// and unknown keys are never looked at. Works with nlohmann::json and ordered_json alike.
//
//   template <class Json> void from_json(const Json& j, PlayerXp& xp) {
//       JsonFields::Read(j, "currentLevel", xp.currentLevel);
//   }
#pragma once
#include <nlohmann/json.hpp>

#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

namespace JsonFields {

template <class Json>
concept JsonValue = nlohmann::detail::is_basic_json<Json>::value;

// A float as the double of its shortest decimal text, so 0.1f is written as 0.1 rather than
// 0.100000001490116; read back it gives the same float.
double ShortestDouble(float value);

// The JSON object in `text`; nullopt when the text is not JSON or its root is not an object,
// with `why` (when given) saying which.
std::optional<nlohmann::ordered_json> ParseObject(std::string_view text,
                                                  std::string* why = nullptr);

template <class T>
struct IsSequence : std::false_type {};
template <template <class...> class C, class T, class... Rest>
requires requires(C<T, Rest...> c, T v) {
    c.push_back(v);
    c.begin();
    typename C<T, Rest...>::value_type;
} &&(!std::is_same_v<C<T, Rest...>, std::basic_string<T, Rest...>>)struct IsSequence<C<T, Rest...>>
    : std::true_type {
};

// Whether `v` can be read as a T; when it can, `out` takes the value. Records are read with
// their from_json, which must itself be lenient.
template <class T, JsonValue Json>
bool ReadValue(const Json& v, T& out) {
    if constexpr (std::is_same_v<T, bool>) {
        if (!v.is_boolean()) return false;
        out = v.template get<bool>();
        return true;
    } else if constexpr (std::is_enum_v<T>) {
        std::underlying_type_t<T> raw{};
        if (!ReadValue(v, raw)) return false;
        out = static_cast<T>(raw);
        return true;
    } else if constexpr (std::is_integral_v<T>) {
        if (v.is_number_unsigned()) {
            const auto u = v.template get<std::uint64_t>();
            if (u > static_cast<std::uint64_t>(std::numeric_limits<T>::max())) return false;
            out = static_cast<T>(u);
            return true;
        }
        if (!v.is_number_integer()) return false;
        const auto i = v.template get<std::int64_t>();
        if constexpr (std::is_unsigned_v<T>) {
            if (i < 0) return false;
            if (static_cast<std::uint64_t>(i) > std::numeric_limits<T>::max()) return false;
        } else {
            if (i < std::numeric_limits<T>::min() || i > std::numeric_limits<T>::max())
                return false;
        }
        out = static_cast<T>(i);
        return true;
    } else if constexpr (std::is_floating_point_v<T>) {
        if (!v.is_number()) return false;
        out = static_cast<T>(v.template get<double>());
        return true;
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (!v.is_string()) return false;
        out = v.template get<std::string>();
        return true;
    } else if constexpr (IsSequence<T>::value) {
        if (!v.is_array()) return false;
        T list;
        for (const Json& entry : v) {
            typename T::value_type item{};
            if (ReadValue(entry, item)) list.push_back(std::move(item));
        }
        out = std::move(list);
        return true;
    } else {
        if (!v.is_object()) return false;
        out = v.template get<T>();
        return true;
    }
}

// Reads member `key` of the object `j` into `out`; false (and `out` untouched) when the key
// is missing or its value does not fit.
template <class T, JsonValue Json>
bool Read(const Json& j, std::string_view key, T& out) {
    if (!j.is_object()) return false;
    auto it = j.find(key);
    if (it == j.end()) return false;
    T value = out;
    if (!ReadValue(*it, value)) return false;
    out = std::move(value);
    return true;
}

// The JSON of one member value: enumerations as their integer, floats by ShortestDouble,
// lists as arrays, records by their to_json (always an object).
template <JsonValue Json, class T>
Json Value(const T& value) {
    if constexpr (std::is_same_v<T, bool>) {
        return Json(value);
    } else if constexpr (std::is_enum_v<T>) {
        return Json(static_cast<std::underlying_type_t<T>>(value));
    } else if constexpr (std::is_same_v<T, float>) {
        return Json(ShortestDouble(value));
    } else if constexpr (IsSequence<T>::value) {
        Json list = Json::array();
        for (const auto& item : value) list.push_back(Value<Json>(item));
        return list;
    } else {
        return Json(value);
    }
}

// Appends member `key` to the object `j` (keys keep the order of the calls in ordered_json).
template <JsonValue Json, class T>
void Write(Json& j, std::string_view key, const T& value) {
    j[std::string(key)] = Value<Json>(value);
}

}  // namespace JsonFields
