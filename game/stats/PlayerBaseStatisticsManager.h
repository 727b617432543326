// The base statistics of every rider: "BasePlayerStatistics", or "TutorialPlayerStatistics"
// until the first drive tutorial is finished.
#pragma once
#include "game/stats/PlayerStatistics.h"
#include "game/stats/StatisticsManager.h"

class PlayerBaseStatisticsManager
    : public StatisticsManager<PlayerBaseStatisticsManager, PlayerStatistics> {
protected:
    void InitPathToFileAndValueKey() override;
    // Sets the statistic's base value; modifiers are left alone.
    void SetFieldValue(PlayerStatistics& record, const Field& field, float value) override;
};
