/*
 * Lists the rider's statistics in one constant table, which serves both walking through them and
 * finding one by name.
 */
#include "game/stats/PlayerStatistics.h"

#include <array>

namespace {

using Field = StatisticField<PlayerStatistics>;

// Both texts and the member pointer come from one token, so they cannot drift apart; renaming a
// member also changes its mapping name.
#define SPEEDWAY_STATISTIC(member, lo, hi) \
    Field { #member, #member, &PlayerStatistics::member, lo, hi }
constexpr std::array<Field, 11> kFields = {
    SPEEDWAY_STATISTIC(MaximalVelocity, 0.0f, 100.0f),
    SPEEDWAY_STATISTIC(TurningRadius, 1.0f, 1000.0f),
    SPEEDWAY_STATISTIC(Acceleration, 0.0f, 1000.0f),
    SPEEDWAY_STATISTIC(Controll, 0.0f, 10.0f),
    SPEEDWAY_STATISTIC(EngineRotationLoss, 0.0f, 100000.0f),
    SPEEDWAY_STATISTIC(BoostAcceleration, 0.0f, 1000.0f),
    SPEEDWAY_STATISTIC(ViewRange, 0.0f, 1000.0f),
    SPEEDWAY_STATISTIC(Negotiation, 0.0f, 10.0f),
    SPEEDWAY_STATISTIC(BoostRange, 0.0f, 10000.0f),
    SPEEDWAY_STATISTIC(TurningResistance, 0.0f, 10.0f),
    SPEEDWAY_STATISTIC(MaxVelocityDampeningAngle, 0.0f, 180.0f),
};
#undef SPEEDWAY_STATISTIC

// A twelfth Statistic without a table row makes the sizes differ and stops the build. A row listed
// twice in place of another would pass.
static_assert(sizeof(PlayerStatistics) == kFields.size() * sizeof(Statistic),
              "every Statistic of PlayerStatistics is listed in kFields");

}  // namespace

std::span<const StatisticField<PlayerStatistics>> PlayerStatistics::Fields() {
    return kFields;
}

// The match is exact and case-sensitive, and the pointer leads into this record, so it is valid
// only as long as the record.
Statistic* PlayerStatistics::Find(std::string_view mappingName) {
    for (const Field& f : kFields)
        if (f.mappingName == mappingName) return &f.Of(*this);
    return nullptr;
}
