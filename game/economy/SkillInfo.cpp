/*
 * Turns a parsed INI table into level prices and statistic amounts, then answers questions about
 * them. Read fills both lists, and the number of prices becomes the number of levels that the
 * later calculations divide by and clamp to. Read appends without clearing, so it expects a
 * SkillInfo whose lists are still empty.
 */
#include "game/economy/SkillInfo.h"

#include <INIReader.h>

#include <algorithm>

#include "engine/math/Mathf.h"
#include "game/economy/SkillsInfoManager.h"
#include "game/core/IniNumbers.h"

namespace {

// Moves in equal steps from startValue at level 0 to endValue at the last level. With 10 to 20
// over 5 levels, level 2 gives 10 + 10 / 5 * 2 = 14.
float AmountAt(const AttributeTarget& target, int32_t levels, int32_t level) {
    float a = target.startValue;
    // A saved level beyond the table (a damaged save) gives the last level's amount.
    level = std::clamp(level, 0, std::max(levels, 0));
    if (levels > 0)
        a = target.startValue + (target.endValue - target.startValue) / static_cast<float>(levels) *
                                    static_cast<float>(level);
    return static_cast<float>(engine::Mathf::RoundHalfAwayFromZero(a, 2));
}

}  // namespace

void SkillInfo::Read(const INIReader& reader, std::span<const std::string_view> statisticNames) {
    const engine::DataRead::Source source(pathToFile);
    const std::string info(SkillsInfoManager::sectionInfo);
    for (int n = 1; n <= kMaxLevels; ++n) {
        const std::string key = std::string(SkillsInfoManager::keyPricePrefix) + std::to_string(n);
        // Stops at the first gap: with price_1, price_2 and price_4 the table has two levels. An
        // unreadable price still takes its place, so the prices after it stay with their levels.
        if (!reader.HasValue(info, key)) break;
        prices.push_back(IniNumbers::GetInt32(reader, info, key, kUnreadablePrice,
                                              {0, kMaxPrice}));
    }
    const std::string start(SkillsInfoManager::keyStartValue);
    const std::string end(SkillsInfoManager::keyEndValue);
    for (std::string_view name : statisticNames) {
        const std::string section(name);
        if (!reader.HasValue(section, start) || !reader.HasValue(section, end)) continue;
        skillTargets.emplace_back(section,
                                  IniNumbers::GetFloat(reader, section, start, 0.0f, kAmounts),
                                  IniNumbers::GetFloat(reader, section, end, 0.0f, kAmounts));
    }
}

int32_t SkillInfo::GetPrice(int32_t level) const {
    if (level < 1) return 0;
    if (prices.empty()) return kUnreadablePrice;
    // With prices 100, 200, 300, level 2 reads entry 1 (200) and level 9 is cut to 3, giving 300.
    return prices[static_cast<size_t>(std::min(level, GetLevelsCount()) - 1)];
}

float SkillInfo::GetValueForTarget(std::string_view name, int32_t level) const {
    float sum = 0.0f;
    for (const AttributeTarget& target : skillTargets)
        if (target.attributeName == name) sum += AmountAt(target, GetLevelsCount(), level);
    return sum;
}

std::map<std::string, float> SkillInfo::GetValues(int32_t level) const {
    std::map<std::string, float> values;
    // A repeated name just writes the same total to its key again.
    for (const AttributeTarget& target : skillTargets)
        values[target.attributeName] = GetValueForTarget(target.attributeName, level);
    return values;
}
