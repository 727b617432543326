// Hours, minutes and seconds as kept in the save (the total play time). Adding carries
// seconds into minutes and minutes into hours; fields set directly may hold 60 or more
// (FromFields), and such a record orders by its total but is not == to its carried form.
#pragma once
#include <chrono>
#include <compare>
#include <cstddef>
#include <string>

#include "game/core/JsonFields.h"

class SerializableTimeSpan {
public:
    SerializableTimeSpan() = default;
    explicit SerializableTimeSpan(int seconds);
    SerializableTimeSpan(int minutes, int seconds);
    SerializableTimeSpan(int hours, int minutes, int seconds);
    // The three fields exactly as given, without carrying.
    static SerializableTimeSpan FromFields(int hours, int minutes, int seconds);

    int Hours() const { return _hours; }
    int Minutes() const { return _minutes; }
    int Seconds() const { return _seconds; }
    long long TotalSeconds() const;

    SerializableTimeSpan& AddSeconds(int seconds);
    SerializableTimeSpan& AddMinutes(int minutes);
    SerializableTimeSpan& AddHours(int hours);

    std::chrono::seconds ToTimeSpan() const { return std::chrono::seconds(TotalSeconds()); }
    // "{0}:{1}:{2}" unpadded: one hour, five minutes and three seconds give "1:5:3".
    std::string ToString() const;

    // Equality compares the three fields; ordering compares total seconds.
    bool operator==(const SerializableTimeSpan&) const = default;
    std::weak_ordering operator<=>(const SerializableTimeSpan& o) const {
        return TotalSeconds() <=> o.TotalSeconds();
    }
    std::size_t Hash() const;

    template <JsonFields::JsonValue Json>
    friend void to_json(Json& j, const SerializableTimeSpan& t) {
        j = Json::object();
        JsonFields::Write(j, "_hours", t._hours);
        JsonFields::Write(j, "_minutes", t._minutes);
        JsonFields::Write(j, "_seconds", t._seconds);
    }
    template <JsonFields::JsonValue Json>
    friend void from_json(const Json& j, SerializableTimeSpan& t) {
        t = SerializableTimeSpan{};
        JsonFields::Read(j, "_hours", t._hours);
        JsonFields::Read(j, "_minutes", t._minutes);
        JsonFields::Read(j, "_seconds", t._seconds);
    }

private:
    int _hours = 0;
    int _minutes = 0;
    int _seconds = 0;
};

template <>
struct std::hash<SerializableTimeSpan> {
    std::size_t operator()(const SerializableTimeSpan& t) const noexcept { return t.Hash(); }
};
