// Reads the country table: an INI text asset whose sections Country_1, Country_2, … each
// hold ColorSchemeID, CountryName and RewardMultiplier (a whole number). The numbering must
// run without a gap: the first missing section ends the table, and a section that lacks a
// key ends it with the log line "Section: Country_<n> has corrupted keys, STOPPING". The two
// numbers must be whole decimal numbers; anything else reads as -1.
#pragma once
#include <string_view>
#include <vector>

#include "game/career/CountryData.h"

struct CountryDataParser {
    static constexpr std::string_view DEFAULT_SECION_KEY = "Country_";
    static constexpr std::string_view COLOR_SCHEME_ID_KEY = "ColorSchemeID";
    static constexpr std::string_view COUNTRY_NAME_KEY = "CountryName";
    static constexpr std::string_view REWARD_MULTIPLIER_KEY = "RewardMultiplier";

    // The countries of the table at a resource path, in section order, with no levels yet.
    // A missing asset gives an empty list (Resources logs the warning).
    static std::vector<CountryData> ParseCountryData(std::string_view path);
    // The same from the table's text.
    static std::vector<CountryData> ParseCountryDataText(std::string_view text);
};
