// The chosen race, carried from the screen that starts it into the stadium scene: the world
// and level, the computer riders in order, the mode and the reward tables.
#pragma once
#include <vector>

#include "game/career/LevelData.h"
#include "game/career/RaceRewards.h"
#include "game/career/WorldData.h"
#include "game/core/GameMode.h"
#include "game/opponents/AIGameplayData.h"

struct RaceData {
    WorldData world;
    std::vector<AIGameplayData> botsData;  // the opponents, in order
    LevelData levelData;
    GameMode gameMode = GameMode::StoryMode;
    RaceRewards raceRewards;

    // botsData[index]; an index outside the list throws std::out_of_range.
    const AIGameplayData& GetBot(int index) const;

    // The run's shared record: it outlives the scenes and is filled by the level choice.
    static RaceData& Shared();
};
