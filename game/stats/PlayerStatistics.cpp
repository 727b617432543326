#include "game/stats/PlayerStatistics.h"

#include <array>

namespace {

using Field = StatisticField<PlayerStatistics>;

#define SPEEDWAY_STATISTIC(member)                  \
    Field {                                         \
#member, #member, &PlayerStatistics::member \
    }
constexpr std::array<Field, 11> kFields = {
    SPEEDWAY_STATISTIC(MaximalVelocity),
    SPEEDWAY_STATISTIC(TurningRadius),
    SPEEDWAY_STATISTIC(Acceleration),
    SPEEDWAY_STATISTIC(Controll),
    SPEEDWAY_STATISTIC(EngineRotationLoss),
    SPEEDWAY_STATISTIC(BoostAcceleration),
    SPEEDWAY_STATISTIC(ViewRange),
    SPEEDWAY_STATISTIC(Negotiation),
    SPEEDWAY_STATISTIC(BoostRange),
    SPEEDWAY_STATISTIC(TurningResistance),
    SPEEDWAY_STATISTIC(MaxVelocityDampeningAngle),
};
#undef SPEEDWAY_STATISTIC

static_assert(sizeof(PlayerStatistics) == kFields.size() * sizeof(Statistic),
              "every Statistic of PlayerStatistics is listed in kFields");

}  // namespace

std::span<const StatisticField<PlayerStatistics>> PlayerStatistics::Fields() {
    return kFields;
}

Statistic* PlayerStatistics::Find(std::string_view mappingName) {
    for (const Field& f : kFields)
        if (f.mappingName == mappingName) return &f.Of(*this);
    return nullptr;
}
