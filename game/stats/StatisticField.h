// Describes one Statistic member of a statistics record: the member and its mapping name, the
// name under which statistics files and skill tables refer to it. Records list their fields in
// declaration order through `static std::span<const StatisticField<Record>> Fields()`.
#pragma once
#include <string_view>

#include "game/stats/Statistic.h"

template <class Record>
struct StatisticField {
    std::string_view name;         // the member's name
    std::string_view mappingName;  // empty when files do not refer to it
    Statistic Record::*member = nullptr;
    // The values a file may give it; the bike's motion stays finite and sane inside them.
    float minValue = 0.0f;
    float maxValue = 0.0f;

    Statistic& Of(Record& record) const { return record.*member; }
    const Statistic& Of(const Record& record) const { return record.*member; }
};
