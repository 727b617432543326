/*
 * Picks the decimal separator and upper-cases UTF-8 text by language, by default the system's.
 * Both reduce the language code to its base part first, so regional variants behave alike.
 */
#include "game/core/CultureInfo.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <locale.h>
#include <string>
#include <wctype.h>

#include "engine/core/Utf8.h"
#include "engine/platform/Application.h"

namespace {

// ISO 639-1 codes of languages whose cultures write a decimal comma.
constexpr std::array<std::string_view, 37> kDecimalComma = {
    "af", "be", "bg", "ca", "cs", "da", "de", "el", "es", "et", "eu", "fi",
    "fo", "fr", "hr", "hu", "id", "is", "it", "lt", "lv", "nb", "nl", "nn",
    "no", "pl", "pt", "ro", "ru", "sh", "sk", "sl", "sr", "sv", "tr", "uk", "vi",
};
// NumberDecimalSeparator uses a binary search, which needs this order; a code added out of place
// stops the build.
static_assert(std::is_sorted(kDecimalComma.begin(), kDecimalComma.end()));

std::string BaseLanguage(std::string_view languageCode) {
    // "pt-BR" and "pt_BR" both give "pt"; without a separator the whole code is kept.
    std::string base(languageCode.substr(0, languageCode.find_first_of("-_")));
    for (char& c : base) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return base;
}

// Unicode's case tables as the C library carries them for its built-in UTF-8 locale; made
// once, kept for the process.
locale_t UnicodeCaseLocale() {
    static const locale_t locale = newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(nullptr));
    return locale;
}

char32_t Upper(char32_t c, bool turkic) {
    // Turkic languages pair dotted i with dotted capital İ, so this must come before the ASCII
    // branch, which would give a plain I.
    if (turkic && c == U'i') return U'\u0130';
    if (c < 0x80) return c >= 'a' && c <= 'z' ? c - 32 : c;
    const locale_t locale = UnicodeCaseLocale();
    // If the locale could not be created, characters beyond ASCII stay unchanged.
    if (!locale) return c;
    // Maps one character to one character, so ß does not become SS.
    return static_cast<char32_t>(towupper_l(static_cast<wint_t>(c), locale));
}

}  // namespace

char CultureInfo::NumberDecimalSeparator() {
    return NumberDecimalSeparator(engine::Application::systemLanguageCode());
}

char CultureInfo::NumberDecimalSeparator(std::string_view languageCode) {
    const std::string base = BaseLanguage(languageCode);
    return std::binary_search(kDecimalComma.begin(), kDecimalComma.end(), std::string_view(base))
               ? ','
               : '.';
}

std::string CultureInfo::ToUpper(std::string_view utf8) {
    return ToUpper(utf8, engine::Application::systemLanguageCode());
}

std::string CultureInfo::ToUpper(std::string_view utf8, std::string_view languageCode) {
    const std::string base = BaseLanguage(languageCode);
    const bool turkic = base == "tr" || base == "az";
    std::string out;
    // Only a first estimate: a Turkish i grows from one byte to two.
    out.reserve(utf8.size());
    // NextCodepoint moves `i` past the character it reads, so the loop has no step of its own.
    for (size_t i = 0; i < utf8.size();) engine::AppendUtf8(out, Upper(engine::NextCodepoint(utf8, i), turkic));
    return out;
}
