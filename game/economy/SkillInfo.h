// The table of one skill type: the price of each level and what the skill adds to statistics.
// Read from the INI text "Skills/<Type>": section "info" with price_1, price_2, ... and one
// section per statistic with start_value and end_value.
#pragma once
#include <cstdint>
#include <limits>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/DataRead.h"
#include "game/economy/AttributeTarget.h"
#include "game/core/PlayerSkills.h"

class INIReader;

struct SkillInfo {
    static constexpr int32_t kUnreadablePrice = std::numeric_limits<int32_t>::max();
    // What a table may hold: more price_N keys are not read; a price or an amount outside
    // these is logged and read as unreadable (price) or 0 (amount).
    static constexpr int32_t kMaxLevels = 100;
    static constexpr int32_t kMaxPrice = 100'000'000;
    static constexpr engine::DataRead::Range<float> kAmounts{-1000.0f, 1000.0f};

    std::string pathToFile;  // resource path of the table's text
    SkillTypes skillType = SkillTypes::Engine;
    std::vector<int32_t> prices;                // entry i is the price of level i + 1
    std::vector<AttributeTarget> skillTargets;  // in the statistics' declaration order

    SkillInfo() = default;
    SkillInfo(SkillTypes type, std::string path) : pathToFile(std::move(path)), skillType(type) {}

    // Fills prices and targets from a parsed table. `statisticNames` are the mapping names of
    // the statistics in declaration order; sections naming anything else are ignored.
    void Read(const INIReader& reader, std::span<const std::string_view> statisticNames);

    // The maximum level.
    int32_t GetLevelsCount() const { return static_cast<int32_t>(prices.size()); }
    // 0 below level 1; a level above the maximum costs the last price; a table without prices
    // gives kUnreadablePrice.
    int32_t GetPrice(int32_t level) const;
    // The amount added to statistic `name` at `level`, rounded to 2 decimals (halves away from
    // zero); 0 when the skill does not touch it. A table without levels gives its start value.
    float GetValueForTarget(std::string_view name, int32_t level) const;
    // Every touched statistic's amount at `level`.
    std::map<std::string, float> GetValues(int32_t level) const;
};
