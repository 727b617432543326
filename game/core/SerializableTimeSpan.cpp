/*
 * The constructors start from zero and feed their parts through the Add methods, so their input is
 * carried, while FromFields writes the fields directly.
 */
#include "game/core/SerializableTimeSpan.h"

#include <fmt/format.h>

#include <functional>

SerializableTimeSpan::SerializableTimeSpan(int seconds) {
    AddSeconds(seconds);
}

SerializableTimeSpan::SerializableTimeSpan(int minutes, int seconds) {
    AddMinutes(minutes);
    AddSeconds(seconds);
}

SerializableTimeSpan::SerializableTimeSpan(int hours, int minutes, int seconds) {
    AddHours(hours);
    AddMinutes(minutes);
    AddSeconds(seconds);
}

SerializableTimeSpan SerializableTimeSpan::FromFields(int hours, int minutes, int seconds) {
    SerializableTimeSpan t;
    t._hours = hours;
    t._minutes = minutes;
    t._seconds = seconds;
    return t;
}

long long SerializableTimeSpan::TotalSeconds() const {
    // Widened before multiplying: 600000 hours are 2160000000 seconds, more than a 32-bit int
    // holds.
    return static_cast<long long>(_hours) * 3600 + static_cast<long long>(_minutes) * 60 + _seconds;
}

SerializableTimeSpan& SerializableTimeSpan::AddSeconds(int seconds) {
    const int sum = _seconds + seconds;
    _seconds = sum;
    // A sum below 60, negative ones included, is stored without borrowing from the minutes.
    // Minutes of 60 or more set by FromFields also stay uncarried here.
    if (sum < 60) return *this;
    // With 50 seconds stored, adding 75 gives 125: two minutes carried, 5 seconds left.
    _minutes += sum / 60;
    if (_minutes >= 60) {
        _hours += _minutes / 60;
        _minutes %= 60;
    }
    _seconds = sum % 60;
    return *this;
}

SerializableTimeSpan& SerializableTimeSpan::AddMinutes(int minutes) {
    _minutes += minutes;
    if (_minutes >= 60) {
        _hours += _minutes / 60;
        _minutes %= 60;
    }
    return *this;
}

SerializableTimeSpan& SerializableTimeSpan::AddHours(int hours) {
    _hours += hours;
    return *this;
}

std::string SerializableTimeSpan::ToString() const {
    return fmt::format("{}:{}:{}", _hours, _minutes, _seconds);
}

// Mixes the same fields that == compares, so equal spans hash alike.
std::size_t SerializableTimeSpan::Hash() const {
    std::size_t h = std::hash<int>{}(_hours);
    h = h * 31 + std::hash<int>{}(_minutes);
    h = h * 31 + std::hash<int>{}(_seconds);
    return h;
}
