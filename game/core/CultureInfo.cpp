/*
 * Chooses a decimal comma or point by looking up the base language in a sorted table. Languages
 * not listed, and an empty code, get the point.
 */
#include "game/core/CultureInfo.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string>

#include "engine/platform/Application.h"

namespace {

// ISO 639-1 codes of languages whose cultures write a decimal comma.
constexpr std::array<std::string_view, 37> kDecimalComma = {
    "af", "be", "bg", "ca", "cs", "da", "de", "el", "es", "et", "eu", "fi",
    "fo", "fr", "hr", "hu", "id", "is", "it", "lt", "lv", "nb", "nl", "nn",
    "no", "pl", "pt", "ro", "ru", "sh", "sk", "sl", "sr", "sv", "tr", "uk", "vi",
};
// The binary search below relies on this order, so a code added out of place stops the build.
static_assert(std::is_sorted(kDecimalComma.begin(), kDecimalComma.end()));

}  // namespace

char CultureInfo::NumberDecimalSeparator() {
    return NumberDecimalSeparator(engine::Application::systemLanguageCode());
}

char CultureInfo::NumberDecimalSeparator(std::string_view languageCode) {
    // Cuts at the first hyphen or underscore: "pt_BR" becomes "pt" and gives a comma, "en-GB"
    // becomes "en" and gives a point. Without a separator the whole code is kept.
    std::string base(languageCode.substr(0, languageCode.find_first_of("-_")));
    // The cast to unsigned char is required, as tolower is undefined for negative char values.
    for (char& c : base) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return std::binary_search(kDecimalComma.begin(), kDecimalComma.end(), std::string_view(base))
               ? ','
               : '.';
}
