// The career's data and the stadiums it is raced on.
//  - "Levels/CountriesData.ini": sections Country_1 … without a gap, each with ColorSchemeID,
//    CountryName (a text of every language file) and a whole RewardMultiplier of at least 1.
//  - "Levels/WorldsData.json" and "Levels/TutorialWorld.json": readable by the game; one world
//    per country, worlds numbered 1, 2, … in order, each with four levels numbered on from the
//    previous world's (so a level's country, (levelID - 1) / 4 + 1, is its world); known level
//    types, stadium scenes, presets, name texts and bot lists; start delays 0 <= min <= max;
//    every reward list exactly four entries and equal to Rewards/CareerRaceRewards with money
//    and experience times the country's RewardMultiplier.
//  - "Stadiums/<scene>.json" for every stadium scene: readable, a drivable oval (infield radius
//    of at least 4 units, a starting line narrower than the road), a name text, readable
//    presets, and at least three racing lines on the road, each listing bots.
//  - "Stadiums/StadiumsData.json" and "Modes/Rivalry.json": known stadiums, readable assets,
//    a mode id above every level id.
#pragma once
#include <string>

#include "content/datacheck/DataCheck.h"

namespace DataCheck {

std::string CheckCountries(const Context& context);
std::string CheckWorlds(const Context& context);
std::string CheckStadiums(const Context& context);
std::string CheckGameModes(const Context& context);

}  // namespace DataCheck
