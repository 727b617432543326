/*
 * Gathers the career's levels, reads the country table and shares the levels out among the
 * countries by number. Awake fixes the order: levelsData must be filled before LoadCountries walks
 * it. The lookups scan the two vectors from the front and return pointers into them, so a change
 * to either vector can invalidate what callers hold.
 */
#include "game/career/DataManager.h"

#include "engine/core/Assets.h"
#include "engine/core/Debug.h"
#include "game/career/CountryDataParser.h"
#include "game/career/WorldsData.h"

void DataManager::Awake() {
    if (!gameObject().transform().parent()) engine::DontDestroyOnLoad(gameObject());
    // A list set before Awake wins over the world assets. Without the WorldsData asset it stays
    // empty and no country gains a level here.
    if (levelsData.empty())
        if (const WorldsData* worlds = engine::Assets::Get<WorldsData>(WorldsData::ResourcePath))
            for (const WorldData& world : worlds->worlds)
                levelsData.insert(levelsData.end(), world.levelsData.begin(),
                                  world.levelsData.end());
    LoadCountries();
}

void DataManager::LoadCountries(std::string_view countriesPath) {
    CountriesData = CountryDataParser::ParseCountryData(countriesPath);
    for (const LevelData& level : levelsData) {
        const int countryId = CountryOfLevel(level.levelID);
        CountryData* country = nullptr;
        // Level 9 gives (9 - 1) / 4 + 1 = 3, so the first row numbered 3 receives it.
        for (CountryData& c : CountriesData)
            if (c.CountryID == countryId) {
                country = &c;
                break;
            }
        if (!country) {
            engine::Debug::LogWarning("Level " + std::to_string(level.levelID) +
                                      " belongs to country " + std::to_string(countryId) +
                                      ", which " + std::string(countriesPath) +
                                      " does not list; the level is left out of the countries");
            continue;
        }
        country->AddLevel(level);
    }
}

const std::vector<LevelData>& DataManager::GetCountryLevels(int countryId) const {
    // Static, because the returned reference must outlive the call.
    static const std::vector<LevelData> none;
    const CountryData* country = GetCountry(countryId);
    return country ? country->Levels : none;
}

const CountryData* DataManager::GetCountry(int countryId) const {
    for (const CountryData& country : CountriesData)
        if (country.CountryID == countryId) return &country;
    return nullptr;
}

const CountryData* DataManager::GetLastCountry() const {
    const CountryData* last = nullptr;
    // The table need not be sorted: numbers 2, 5, 3 give 5, and of equal numbers the earlier row
    // is returned.
    for (const CountryData& country : CountriesData)
        if (!last || country.CountryID > last->CountryID) last = &country;
    return last;
}

const LevelData* DataManager::GetLevel(int lvlId) const {
    for (const LevelData& level : levelsData)
        if (level.levelID == lvlId) return &level;
    return nullptr;
}
