// Checked reading of everything that comes from outside the program: data assets, saves,
// stored settings, network answers. JSON text is parsed under a nesting limit; numbers are
// converted only when they fit the member (no float-to-int or double-to-float overflow, no
// infinities); members are range-checked as they load. A value that is present but does not
// fit is logged with its file and key and the member keeps its default. Nothing here throws.
//
//   void from_json(const nlohmann::json& j, BandDescription& b) {
//       engine::DataRead::Field(j, "segments", b.segments, {1, 64});
//   }
//
// The file named in log lines is set by whoever reads the document (engine::Assets does for
// data assets) with a DataRead::Source; nested records and list entries add their keys.
#pragma once
#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace engine::DataRead {

template <class Json>
concept JsonValue = nlohmann::detail::is_basic_json<Json>::value;

// Deeper than any file the game writes or ships (about 6 levels); the parser and the printer
// recurse per level, so untrusted depth stops here.
inline constexpr int kMaxDepth = 64;

// Whether no array or object in `text` nests deeper than `maxDepth` (strings and, when
// `comments`, comments are skipped). Text that is not JSON may pass; the parser judges it.
bool WithinDepth(std::string_view text, int maxDepth = kMaxDepth, bool comments = false);

// The JSON in `text`, or nullopt with `why` (when given) saying what is wrong with it.
template <JsonValue Json = nlohmann::json>
std::optional<Json> Parse(std::string_view text, std::string* why = nullptr,
                          bool comments = false, int maxDepth = kMaxDepth) {
    if (!WithinDepth(text, maxDepth, comments)) {
        if (why) *why = fmt::format("the JSON nests deeper than {} levels", maxDepth);
        return std::nullopt;
    }
    try {
        return Json::parse(text, nullptr, /*allow_exceptions=*/true, comments);
    } catch (const std::exception& e) {
        if (why) *why = std::string("the text is not valid JSON: ") + e.what();
        return std::nullopt;
    }
}

// The file being read while alive, for log lines ("Stadiums/Stadium_001"). Nests: the inner
// source names the lines until it ends.
class Source {
public:
    explicit Source(std::string_view file);
    ~Source();
    Source(const Source&) = delete;
    Source& operator=(const Source&) = delete;

private:
    std::string previousFile_;
    size_t previousDepth_;
};

// One level of the key path while a member or list entry is read.
class Key {
public:
    explicit Key(std::string_view name);
    explicit Key(size_t index);
    ~Key();
    Key(const Key&) = delete;
    Key& operator=(const Key&) = delete;
};

// "'Stadiums/Stadium_001', key 'band.segments'" for the value being read now.
std::string Where();

// Logs a warning: "<where>: <problem>" (or hands it to the ReportCapture alive on this thread).
void Report(std::string_view problem);

// While alive, the reports of readers run on this thread are collected here instead of
// logged: the data checker lists them as problems of their file and key.
class ReportCapture {
public:
    struct Entry {
        std::string file;
        std::string key;  // "band.segments", "racingLines[2].offset"
        std::string message;
    };
    ReportCapture();
    ~ReportCapture();
    ReportCapture(const ReportCapture&) = delete;
    ReportCapture& operator=(const ReportCapture&) = delete;
    const std::vector<Entry>& entries() const { return entries_; }

private:
    friend void Report(std::string_view problem);
    std::vector<Entry> entries_;
    ReportCapture* previous_;
};

// Inclusive bounds of a member.
template <class T>
struct Range {
    T min;
    T max;
    bool Contains(T v) const { return v >= min && v <= max; }  // NaN is outside
};

// `v` as a T when it is a number that T holds exactly (a whole, finite value in T's range
// for an integer; a finite value within float range for a float); else nullopt.
template <class T, JsonValue Json>
std::optional<T> Number(const Json& v) {
    static_assert(std::is_arithmetic_v<T> && !std::is_same_v<T, bool>);
    if constexpr (std::is_integral_v<T>) {
        using L = std::numeric_limits<T>;
        if (v.is_number_unsigned()) {
            const auto u = v.template get<std::uint64_t>();
            if (u > static_cast<std::uint64_t>(L::max())) return std::nullopt;
            return static_cast<T>(u);
        }
        if (v.is_number_integer()) {
            const auto i = v.template get<std::int64_t>();
            if constexpr (std::is_unsigned_v<T>) {
                if (i < 0 || static_cast<std::uint64_t>(i) > L::max()) return std::nullopt;
            } else {
                if (i < L::min() || i > L::max()) return std::nullopt;
            }
            return static_cast<T>(i);
        }
        if (v.is_number_float()) {
            // A whole float in range ("4.0", "1e2") reads; 2^digits is the first value past max.
            const double d = v.template get<double>();
            const double limit = std::ldexp(1.0, L::digits);
            const double lowest = std::is_signed_v<T> ? -limit : 0.0;
            if (!std::isfinite(d) || d != std::trunc(d) || d < lowest || d >= limit)
                return std::nullopt;
            return static_cast<T>(d);
        }
        return std::nullopt;
    } else {
        if (!v.is_number()) return std::nullopt;
        const double d = v.template get<double>();
        if (!std::isfinite(d)) return std::nullopt;
        if (std::fabs(d) > static_cast<double>(std::numeric_limits<T>::max())) return std::nullopt;
        return static_cast<T>(d);
    }
}

// Value types written as a JSON array rather than an object (vectors, colours): their headers
// set this so that Value hands arrays to their serializer.
template <class T>
inline constexpr bool kReadsFromArray = false;

// Whether `v` can be read as a T; when it can, `out` takes the value. Lists keep the entries
// that fit (the others are reported); records are read with their from_json, and a from_json
// that throws counts as not fitting.
template <class T, JsonValue Json>
bool Value(const Json& v, T& out);

namespace detail {

template <class T>
struct IsList : std::false_type {};
template <template <class...> class C, class T, class... Rest>
requires requires(C<T, Rest...> c, T v) {
    c.push_back(v);
    c.begin();
    typename C<T, Rest...>::value_type;
} && (!std::is_same_v<C<T, Rest...>, std::basic_string<T, Rest...>>)
struct IsList<C<T, Rest...>> : std::true_type {};

// An enumeration with a reader of its own (names such as "BOSS"); others read as numbers.
template <class T>
concept NamedEnum = std::is_enum_v<T> && requires(const nlohmann::json& j, T& t) {
    from_json(j, t);
};

template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};

// Short text of a value for a log line: scalars as written, containers by kind.
template <JsonValue Json>
std::string Describe(const Json& v) {
    if (v.is_array()) return fmt::format("a list of {}", v.size());
    if (v.is_object()) return "an object";
    if (v.is_string()) {
        const auto& s = v.template get_ref<const typename Json::string_t&>();
        return s.size() <= 40 ? "\"" + s + "\"" : "\"" + s.substr(0, 40) + "...\"";
    }
    return v.dump();
}

template <class T>
std::string DescribeDefault(const T& value) {
    if constexpr (std::is_enum_v<T>) {
        return fmt::format("{}", static_cast<std::underlying_type_t<T>>(value));
    } else if constexpr (std::is_same_v<T, std::string>) {
        return "\"" + value + "\"";
    } else if constexpr (std::is_arithmetic_v<T>) {
        return fmt::format("{}", value);
    } else {
        return {};
    }
}

template <class T>
void ReportUnfit(std::string_view value, const T& fallback, std::string_view why) {
    const std::string shown = DescribeDefault(fallback);
    Report(fmt::format("{} {}; {}", value, why,
                       shown.empty() ? std::string("the default is kept")
                                     : "the default " + shown + " is used"));
}

template <class T>
std::string_view KindName() {
    if constexpr (std::is_same_v<T, bool>) return "is not true or false";
    else if constexpr (std::is_enum_v<T>) return "is not one of the allowed values";
    else if constexpr (std::is_integral_v<T>) return "is not a whole number that fits";
    else if constexpr (std::is_floating_point_v<T>) return "is not a finite number that fits";
    else if constexpr (std::is_same_v<T, std::string>) return "is not a text";
    else if constexpr (IsList<T>::value) return "is not a list";
    else return "is not of the expected form";
}

}  // namespace detail

template <class T, JsonValue Json>
bool Value(const Json& v, T& out) {
    if constexpr (std::is_same_v<T, bool>) {
        if (!v.is_boolean()) return false;
        out = v.template get<bool>();
        return true;
    } else if constexpr (detail::NamedEnum<T>) {
        if (!v.is_primitive()) return false;
        try {
            // A copy as plain json (one scalar), so the enumeration's own reader runs.
            from_json(nlohmann::json(v), out);
        } catch (const std::exception&) {
            return false;
        }
        return true;
    } else if constexpr (std::is_enum_v<T>) {
        auto raw = Number<std::underlying_type_t<T>>(v);
        if (!raw) return false;
        out = static_cast<T>(*raw);
        return true;
    } else if constexpr (std::is_arithmetic_v<T>) {
        auto n = Number<T>(v);
        if (!n) return false;
        out = *n;
        return true;
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (!v.is_string()) return false;
        out = v.template get<std::string>();
        return true;
    } else if constexpr (detail::IsOptional<T>::value) {
        if (v.is_null()) {
            out.reset();
            return true;
        }
        typename T::value_type inner{};
        if (!Value(v, inner)) return false;
        out = std::move(inner);
        return true;
    } else if constexpr (detail::IsList<T>::value) {
        if (!v.is_array()) return false;
        T list;
        size_t index = 0;
        for (const Json& entry : v) {
            const Key key(index++);
            typename T::value_type item{};
            if (Value(entry, item))
                list.push_back(std::move(item));
            else
                Report(fmt::format("{} {}; the entry is skipped", detail::Describe(entry),
                                   detail::KindName<typename T::value_type>()));
        }
        out = std::move(list);
        return true;
    } else {
        // A record (its from_json reads its members through Field) or a small value type
        // with a serializer of its own (vectors, colours).
        if (!(kReadsFromArray<T> ? v.is_array() : v.is_object())) return false;
        try {
            out = v.template get<T>();
        } catch (const std::exception&) {
            return false;
        }
        return true;
    }
}

// Reads member `key` of the object `j` into `out`. Missing: false, `out` untouched, nothing
// logged. Present but not fitting (or outside `range`): false, `out` untouched, logged.
template <class T, JsonValue Json>
bool Field(const Json& j, std::string_view key, T& out) {
    if (!j.is_object()) return false;
    auto it = j.find(key);
    if (it == j.end()) return false;
    const Key scope(key);
    T value = out;
    if (!Value(*it, value)) {
        detail::ReportUnfit(detail::Describe(*it), out, detail::KindName<T>());
        return false;
    }
    out = std::move(value);
    return true;
}

template <class T, JsonValue Json>
bool Field(const Json& j, std::string_view key, T& out, Range<std::type_identity_t<T>> range) {
    static_assert(std::is_arithmetic_v<T>, "ranges are for numbers");
    if (!j.is_object()) return false;
    auto it = j.find(key);
    if (it == j.end()) return false;
    const Key scope(key);
    T value = out;
    if (!Value(*it, value)) {
        detail::ReportUnfit(detail::Describe(*it), out, detail::KindName<T>());
        return false;
    }
    if (!range.Contains(value)) {
        detail::ReportUnfit(detail::Describe(*it), out,
                            fmt::format("is outside {} to {}", range.min, range.max));
        return false;
    }
    out = value;
    return true;
}

// The largest number of entries a list member may hold.
struct MaxCount {
    size_t max;
};

// Reads the list member `key` when it holds at most `count.max` entries, checked before any
// entry is read; a longer list is logged and only its first `count.max` entries are read.
template <class T, JsonValue Json>
bool Field(const Json& j, std::string_view key, std::vector<T>& out, MaxCount count) {
    if (!j.is_object()) return false;
    auto it = j.find(key);
    if (it == j.end()) return false;
    if (!it->is_array() || it->size() <= count.max) return Field(j, key, out);
    const Key scope(key);
    Report(fmt::format("a list of {} is longer than {}; the first {} are used", it->size(),
                       count.max, count.max));
    Json head = Json::array();
    for (size_t i = 0; i < count.max; ++i) head.push_back((*it)[i]);
    std::vector<T> value;
    Value(head, value);
    out = std::move(value);
    return true;
}

// Each entry of the list member `key` checked against `range`; entries outside it are
// reported and skipped. False (and `out` untouched) when the member is missing or no list.
template <class T, JsonValue Json>
bool ListField(const Json& j, std::string_view key, std::vector<T>& out,
               Range<std::type_identity_t<T>> range,
               MaxCount count = {std::numeric_limits<size_t>::max()}) {
    std::vector<T> list;
    if (!Field(j, key, list, count)) return false;
    const Key scope(key);
    std::vector<T> kept;
    kept.reserve(list.size());
    for (size_t i = 0; i < list.size(); ++i) {
        if (range.Contains(list[i])) {
            kept.push_back(list[i]);
        } else {
            const Key entry(i);
            Report(fmt::format("{} is outside {} to {}; the entry is skipped", list[i], range.min,
                               range.max));
        }
    }
    out = std::move(kept);
    return true;
}

// A number from text that is not JSON (INI values, options), parsed by the caller: `value`
// when it lies inside `range`, else `fallback`, logged at the current Source and Key.
template <class T>
T Checked(std::optional<T> value, std::string_view text, T fallback,
          Range<std::type_identity_t<T>> range) {
    if (!value) {
        Report(fmt::format("\"{}\" is not a number that fits; the default {} is used", text,
                           fallback));
        return fallback;
    }
    if (!range.Contains(*value)) {
        Report(fmt::format("{} is outside {} to {}; the default {} is used", text, range.min,
                           range.max, fallback));
        return fallback;
    }
    return *value;
}

// Saturating arithmetic for counters kept in saves: money, experience, play time.
template <class T>
T SaturatingAdd(T a, T b) {
    static_assert(std::is_integral_v<T>);
    T out{};
    if (!__builtin_add_overflow(a, b, &out)) return out;
    return b > 0 ? std::numeric_limits<T>::max() : std::numeric_limits<T>::min();
}

template <class T>
T SaturatingSub(T a, T b) {
    static_assert(std::is_integral_v<T>);
    T out{};
    if (!__builtin_sub_overflow(a, b, &out)) return out;
    return b > 0 ? std::numeric_limits<T>::min() : std::numeric_limits<T>::max();
}

// `value` rounded to the nearest whole number of T, clamped to T's range; NaN gives 0.
template <class T>
T ClampToInt(double value) {
    static_assert(std::is_integral_v<T>);
    if (std::isnan(value)) return T{0};
    const double r = std::nearbyint(value);
    if (r <= static_cast<double>(std::numeric_limits<T>::min()))
        return std::numeric_limits<T>::min();
    if (r >= std::ldexp(1.0, std::numeric_limits<T>::digits)) return std::numeric_limits<T>::max();
    return static_cast<T>(r);
}

// Throws nlohmann's type_error unless `j` is an object: a record's from_json starts with it,
// so a record given a number or a list counts as not fitting (and its default is kept).
template <JsonValue Json>
void RequireObject(const Json& j) {
    if (!j.is_object())
        throw nlohmann::json::type_error::create(302, "expected an object", &j);
}

}  // namespace engine::DataRead

// A record of members that need no range: to_json as nlohmann's macros write it, from_json
// member by member through DataRead::Field. Members with ranges take a from_json of their own.
#define DATAREAD_FIELD(member) ::engine::DataRead::Field(dataread_j, #member, dataread_t.member);
#define DATAREAD_TO_JSON(Type, ...)                                                 \
    inline void to_json(nlohmann::json& nlohmann_json_j, const Type& nlohmann_json_t) { \
        NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(NLOHMANN_JSON_TO, __VA_ARGS__))    \
    }
#define DATAREAD_RECORD(Type, ...)                                               \
    DATAREAD_TO_JSON(Type, __VA_ARGS__)                                          \
    inline void from_json(const nlohmann::json& dataread_j, Type& dataread_t) {  \
        ::engine::DataRead::RequireObject(dataread_j);                           \
        NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(DATAREAD_FIELD, __VA_ARGS__))   \
    }
