// Lenient reading and exact writing of record members for the game's JSON files (the save,
// the progress and records files). Reading never throws: a missing key or a value of the
// wrong kind or beyond the member's range leaves the member at its default (logged), entries
// of a list that do not fit are skipped, and unknown keys are never looked at. Works with nlohmann::json and ordered_json alike.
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

#include "engine/core/DataRead.h"

namespace JsonFields {

template <class Json>
concept JsonValue = nlohmann::detail::is_basic_json<Json>::value;

// A float as the double of its shortest decimal text, so 0.1f is written as 0.1 rather than
// 0.100000001490116; read back it gives the same float.
double ShortestDouble(float value);

// The JSON object in `text`; nullopt when the text is not JSON, nests too deep or its root is
// not an object, with `why` (when given) saying which.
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
// their from_json, which must itself be lenient. Numbers must fit T (engine::DataRead).
template <class T, JsonValue Json>
bool ReadValue(const Json& v, T& out) {
    return engine::DataRead::Value(v, out);
}

// Reads member `key` of the object `j` into `out`; false (and `out` untouched) when the key
// is missing or its value does not fit; a value that does not fit is logged with the file
// and key (engine::DataRead::Source names the file).
template <class T, JsonValue Json>
bool Read(const Json& j, std::string_view key, T& out) {
    return engine::DataRead::Field(j, key, out);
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
