// The career's levels and countries for the whole run: a singleton that survives scene
// loads. When created it reads the country table and gives every level to its country:
// country number = (levelID - 1) / 4 + 1, truncated toward zero (levels 1-4 to country 1,
// 5-8 to country 2; level 0 also to country 1).
//
// `levelsData` is the authored level list; when the component is created without one it
// takes the levels of every world of WorldsData ("Levels/WorldsData") in world order.
#pragma once
#include <string_view>
#include <vector>

#include "game/career/CountryData.h"
#include "game/career/LevelData.h"
#include "game/core/Singleton.h"

class DataManager : public Singleton<DataManager> {
public:
    static constexpr std::string_view LevelsDataFilePath = "Levels/LevelsData";  // not read
    static constexpr std::string_view CountriesDataFilePath = "Levels/CountriesData";
    static constexpr int LevelsPerCountry = 4;

    std::vector<LevelData> levelsData;
    std::vector<CountryData> CountriesData;

    void Awake() override;

    // The country number a level belongs to.
    static int CountryOfLevel(int levelID) { return (levelID - 1) / LevelsPerCountry + 1; }

    // The levels of that country; an empty list when there is no such country.
    const std::vector<LevelData>& GetCountryLevels(int countryId) const;
    // The first country with that number, or nullptr. Valid until the table is read again.
    const CountryData* GetCountry(int countryId) const;
    const std::vector<CountryData>& GetCountries() const { return CountriesData; }
    // The country with the largest number; nullptr for an empty table.
    const CountryData* GetLastCountry() const;
    // The first level of levelsData with that levelID, or nullptr.
    const LevelData* GetLevel(int lvlId) const;
    int OverallLevels() const { return static_cast<int>(levelsData.size()); }

    // Reads the table at `countriesPath` and assigns levelsData to it, replacing the lists.
    // A level whose country has no row is logged and left out.
    void LoadCountries(std::string_view countriesPath = CountriesDataFilePath);
};
