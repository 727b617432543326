// speedway-sim --career: the career's levels in map order, each raced a number of times through
// the career's own controller by one player model, who spends the prize money on skills
// between races as a player would: the cheapest upgrade that helps in a race first, through
// the game's skill upgrade, while the money lasts. Reports each level's win rate, mean place,
// the money and the skills held after it, then a summary of the curve.
#pragma once
#include <iosfwd>
#include <map>
#include <string>
#include <vector>

#include "content/sim/RaceSimulator.h"

namespace content {

struct CareerLevel {
    int level = 0;
    int races = 0;
    int wins = 0;
    double meanPlace = 0.0;
    int money = 0;                      // held after the level's races and the spending
    std::map<std::string, int> skills;  // skill name -> level, after the level
    double WinRate() const { return races ? static_cast<double>(wins) / races : 0.0; }
};

class CareerSimulator {
public:
    // options.races: races a level; options.playerModel: "simple" or "computer".
    explicit CareerSimulator(SimOptions options);

    // Every career level, countries in order, each country's levels in map order.
    static std::vector<int> CareerLevels();
    // The levels of the first country.
    static std::vector<int> FirstCountryLevels();
    // Spends the save's money on skills, cheapest useful upgrade first, until the cheapest
    // costs more than is left. Needs a running engine. Returns the upgrades bought.
    static int SpendOnSkills();

    // Plays the whole career, writing a line per level (JSON or a table row) and a summary.
    // The wall-clock speed goes into the summary.
    std::vector<CareerLevel> Run(std::ostream& out);

    static std::string LevelJson(const CareerLevel& level);

private:
    SimOptions options_;
};

}  // namespace content
