// One computer rider of a race, as the roster deals it: the bot, its outfit and its name.
#pragma once
#include <string>

#include "game/economy/RaceParticipantSkinData.h"
#include "game/opponents/AIData.h"

struct AIGameplayData {
    AIData aiData;
    RaceParticipantSkinData skinData;
    std::string aiName;
};
