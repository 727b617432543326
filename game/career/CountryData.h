// One row of the country table "Levels/CountriesData", with the career levels that fall
// into the country (four consecutive level numbers per country, assigned by DataManager).
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "game/career/LevelData.h"

struct CountryData {
    int32_t CountryID = 0;  // 1-based; the table's section number
    int32_t ColorSchemeID = -1;
    std::string CountryName;  // language key, "Country_Poland"
    float RewardMultiplier = -1.0f;
    std::vector<LevelData> Levels;  // in assignment order; empty until assigned

    CountryData() = default;
    CountryData(int32_t countryID, int32_t colorSchemeID, std::string countryName,
                float rewardMultiplier)
        : CountryID(countryID),
          ColorSchemeID(colorSchemeID),
          CountryName(std::move(countryName)),
          RewardMultiplier(rewardMultiplier) {}

    void AddLevel(const LevelData& level) { Levels.push_back(level); }
};
