// CalculateStatistics for PlayerStatistics: reads and writes base values (never modified
// values).
#pragma once
#include "game/bike/CalculateStatistics.h"
#include "game/stats/PlayerStatistics.h"

class CaluclateCurrentPlayerStatistics : public CalculateStatistics<PlayerStatistics> {
protected:
    void SetFieldValue(PlayerStatistics& record, const Field& field, float value) const override {
        field.Of(record).SetBaseValue(value);
    }
    float GetFieldValue(const PlayerStatistics& record, const Field& field) const override {
        return field.Of(record).BaseValue();
    }
};
