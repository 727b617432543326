// The rider statistics and the skill tables.
//  - "BasePlayerStatistics.ini" and "TutorialPlayerStatistics.ini": one section per statistic
//    (PlayerStatistics' mapping names), each with a plain decimal "value" in the range the race
//    needs; no other sections (the game would ignore them silently).
//  - "Skills/<Type>.ini" for each of the twelve skill types: price_1, price_2, ... positive
//    whole numbers that never fall, with no price beyond the first gap; every other section a
//    statistic with plain decimal start_value and end_value; at least one statistic touched.
//  - Base statistics plus every skill at level 0 and at its top level stay in range, so no
//    upgrade path breaks the race (a slide angle of 0, a control above 1, a perfect band
//    wider than the needle's scale).
#pragma once
#include <string>

#include "content/datacheck/DataCheck.h"

namespace DataCheck {

std::string CheckPlayerStatistics(const Context& context);
std::string CheckSkillTables(const Context& context);

}  // namespace DataCheck
