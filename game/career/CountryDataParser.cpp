/*
 * Turns the INI text of the country table into CountryData rows by walking the numbered sections
 * upwards from 1. The path version loads the text and hands it to the text version, which returns
 * the rows gathered before the first gap or incomplete section.
 */
#include "game/career/CountryDataParser.h"

#include <cerrno>
#include <cstdlib>

#include "engine/core/Debug.h"
#include "engine/core/Resources.h"
#include "game/core/IniText.h"

namespace {

// A whole decimal number ("12", "-3"); `fallback` for anything else ("1.5", "0x10", "").
long WholeNumber(const INIReader& reader, const std::string& section, const std::string& key,
                 long fallback) {
    const std::string text = reader.Get(section, key, "");
    if (text.empty()) return fallback;
    char* end = nullptr;
    // strtol sets errno on overflow but never clears it, so an old error would otherwise reject a
    // good number.
    errno = 0;
    const long value = std::strtol(text.c_str(), &end, 10);
    // The whole text must be used up: for "1.5" parsing stops at the point, so the fallback is
    // returned.
    return (errno == 0 && end && *end == '\0') ? value : fallback;
}

}  // namespace

std::vector<CountryData> CountryDataParser::ParseCountryData(std::string_view path) {
    const std::optional<std::string> text = engine::Resources::LoadText(path);
    if (!text) return {};
    return ParseCountryDataText(*text);
}

std::vector<CountryData> CountryDataParser::ParseCountryDataText(std::string_view text) {
    const std::unique_ptr<INIReader> reader = IniText::Open(text);
    const std::string colorKey(COLOR_SCHEME_ID_KEY), nameKey(COUNTRY_NAME_KEY),
        multiplierKey(REWARD_MULTIPLIER_KEY);
    std::vector<CountryData> countries;
    for (int n = 1;; ++n) {
        const std::string section = std::string(DEFAULT_SECION_KEY) + std::to_string(n);
        if (!reader->HasSection(section)) break;
        // Checked before reading, because the defaults used below would hide a missing key.
        if (!reader->HasValue(section, colorKey) || !reader->HasValue(section, nameKey) ||
            !reader->HasValue(section, multiplierKey)) {
            engine::Debug::Log("Section: " + section + " has corrupted keys, STOPPING");
            break;
        }
        countries.emplace_back(
            n, static_cast<int32_t>(WholeNumber(*reader, section, colorKey, -1)),
            reader->Get(section, nameKey, ""),
            static_cast<float>(WholeNumber(*reader, section, multiplierKey, -1)));
    }
    return countries;
}
