/*
 * Keeps a time as three separate int fields and adds to it with carrying. The constructors that
 * take numbers start from zero fields and go through the Add methods, so 90 seconds become 0:1:30,
 * while FromFields stores its arguments raw. Sums are formed in long long and brought back to int
 * at its limits.
 */
#include "game/core/SerializableTimeSpan.h"

#include <fmt/format.h>

#include <algorithm>
#include <functional>
#include <limits>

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
    // Widened before multiplying, because an int product with 3600 overflows from 596524 hours on.
    // 1:5:3 gives 3903.
    return static_cast<long long>(_hours) * 3600 + static_cast<long long>(_minutes) * 60 + _seconds;
}

namespace {

// Fields come from the save, so sums may pass the int range: they stop at its ends.
int Saturated(long long v) {
    return static_cast<int>(std::clamp<long long>(v, std::numeric_limits<int>::min(),
                                                  std::numeric_limits<int>::max()));
}

}  // namespace

SerializableTimeSpan& SerializableTimeSpan::AddSeconds(int seconds) {
    const long long sum = static_cast<long long>(_seconds) + seconds;
    // Negative sums end here too and stay in the field without borrowing a minute: 3 plus -10
    // stores -7.
    if (sum < 60) {
        _seconds = Saturated(sum);
        return *this;
    }
    // 50 plus 75 is 125: two minutes go on to AddMinutes, which leaves _seconds alone, and 5 stay.
    AddMinutes(Saturated(sum / 60));
    _seconds = static_cast<int>(sum % 60);
    return *this;
}

SerializableTimeSpan& SerializableTimeSpan::AddMinutes(int minutes) {
    const long long sum = static_cast<long long>(_minutes) + minutes;
    if (sum >= 60) {
        _hours = Saturated(static_cast<long long>(_hours) + sum / 60);
        _minutes = static_cast<int>(sum % 60);
    } else {
        _minutes = Saturated(sum);
    }
    return *this;
}

SerializableTimeSpan& SerializableTimeSpan::AddHours(int hours) {
    _hours = Saturated(static_cast<long long>(_hours) + hours);
    return *this;
}

std::string SerializableTimeSpan::ToString() const {
    return fmt::format("{}:{}:{}", _hours, _minutes, _seconds);
}

std::size_t SerializableTimeSpan::Hash() const {
    // Built from the fields, not the total, to agree with the field-by-field ==.
    std::size_t h = std::hash<int>{}(_hours);
    h = h * 31 + std::hash<int>{}(_minutes);
    h = h * 31 + std::hash<int>{}(_seconds);
    return h;
}
