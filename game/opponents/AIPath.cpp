/*
 * Membership is a linear search of botsIds; an empty list matches no bot.
 */
#include "game/opponents/AIPath.h"

#include <algorithm>

bool AIPath::IsBotPath(int32_t id) const {
    return std::find(botsIds.begin(), botsIds.end(), id) != botsIds.end();
}
