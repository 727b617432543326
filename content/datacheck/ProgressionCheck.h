// Player levels and race rewards.
//  - "PlayerLevels.json": readable by the game, at least two entries, thresholds positive and
//    never falling from entry 1 on, money and diamonds not negative, lootbox chances 0 to 100
//    adding up to 100.
//  - "Rewards/CareerRaceRewards.json": four places for each level type and a disqualified
//    reward; "Rewards/RivalryRaceRewards.json": four places and a disqualified reward. No
//    negative amount, chances adding up to 100 where lootboxes are given, and no place paying
//    more money or experience than the place above it.
#pragma once
#include <string>

#include "content/datacheck/DataCheck.h"

namespace DataCheck {

std::string CheckPlayerLevels(const Context& context);
std::string CheckRaceRewards(const Context& context);

}  // namespace DataCheck
