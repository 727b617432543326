/*
 * Supplies the file names and value key to the shared statistics manager, and stores each value as
 * a base so applied modifiers survive.
 */
#include "game/stats/PlayerBaseStatisticsManager.h"

void PlayerBaseStatisticsManager::InitPathToFileAndValueKey() {
    pathToFile = "BasePlayerStatistics";
    pathToTutorialFile = "TutorialPlayerStatistics";
    valueKey = "value";
}

void PlayerBaseStatisticsManager::SetFieldValue(PlayerStatistics& record, const Field& field,
                                                float value) {
    field.Of(record).SetBaseValue(value);
}
