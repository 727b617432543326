/*
 * Turns INI text into country rows by probing numbered sections from 1 upward. The path overload
 * only loads the text and passes it on; the text overload does the parsing. Rows gathered before
 * the loop stops are still returned, so a broken section shortens the table but does not empty it.
 */
#include "game/career/CountryDataParser.h"

#include "engine/core/Debug.h"
#include "engine/core/Resources.h"
#include "game/core/IniNumbers.h"
#include "game/core/IniText.h"


std::vector<CountryData> CountryDataParser::ParseCountryData(std::string_view path) {
    const std::optional<std::string> text = engine::Resources::LoadText(path);
    if (!text) return {};
    return ParseCountryDataText(*text);
}

std::vector<CountryData> CountryDataParser::ParseCountryDataText(std::string_view text) {
    const std::unique_ptr<INIReader> reader = IniText::Open(text);
    const engine::DataRead::Source source("Levels/CountriesData");
    // INIReader takes std::string arguments and a string_view does not convert to one implicitly,
    // so the key names are built once here, outside the loop.
    const std::string colorKey(COLOR_SCHEME_ID_KEY), nameKey(COUNTRY_NAME_KEY),
        multiplierKey(REWARD_MULTIPLIER_KEY);
    std::vector<CountryData> countries;
    // The counter becomes the row's CountryID, so Country_3 lands at index 2 and an ID is always
    // its index plus 1.
    for (int n = 1;; ++n) {
        const std::string section = std::string(DEFAULT_SECION_KEY) + std::to_string(n);
        if (!reader->HasSection(section)) break;
        // Presence is tested apart from the value: a ColorSchemeID of "abc" still makes a row,
        // with -1, while a section without that key ends the table there.
        if (!reader->HasValue(section, colorKey) || !reader->HasValue(section, nameKey) ||
            !reader->HasValue(section, multiplierKey)) {
            engine::Debug::Log("Section: " + section + " has corrupted keys, STOPPING");
            break;
        }
        // Whole numbers: a colour scheme index and a multiplier of the world's rewards small
        // enough that multiplied money stays far from the integer limit. -1 when unusable.
        countries.emplace_back(
            n, IniNumbers::GetInt32(*reader, section, colorKey, -1, {0, 1000}),
            reader->Get(section, nameKey, ""),
            static_cast<float>(IniNumbers::GetInt32(*reader, section, multiplierKey, -1, {1, 1000})));
    }
    return countries;
}
