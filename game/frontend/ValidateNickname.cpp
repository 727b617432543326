#include "game/frontend/ValidateNickname.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Utf8.h"
#include "game/core/LanguageController.h"
#include "game/core/TextIdentifiers.h"
#include "game/frontend/PickAvatarAndNicknameSceneController.h"

namespace {

// The input as UTF-16 code units, each with the code point it belongs to (a character
// outside the Basic Multilingual Plane gives two units of one code point).
struct CodeUnit {
    char16_t unit;
    char32_t codePoint;
    bool first;  // the first unit of its code point
};

std::vector<CodeUnit> ToUtf16(const std::string& utf8) {
    std::vector<CodeUnit> out;
    for (size_t i = 0; i < utf8.size();) {
        const char32_t c = engine::NextCodepoint(utf8, i);
        if (c >= 0x10000) {
            const char32_t v = c - 0x10000;
            out.push_back({static_cast<char16_t>(0xD800 + (v >> 10)), c, true});
            out.push_back({static_cast<char16_t>(0xDC00 + (v & 0x3FF)), c, false});
        } else {
            out.push_back({static_cast<char16_t>(c), c, true});
        }
    }
    return out;
}

}  // namespace

std::vector<UnicodeCharactersRange> ValidateNickname::DefaultRanges() {
    return {
        {48, 57},        // digits
        {65, 90},        // A-Z
        {97, 122},       // a-z
        {256, 383},      // Latin Extended-A
        {211, 211},      // Ó
        {243, 243},      // ó
        {1024, 1119},    // Cyrillic
        {12288, 12351},  // CJK symbols and punctuation
        {12352, 12447},  // Hiragana
        {12448, 12543},  // Katakana
        {65280, 65519},  // half-width and full-width forms
        {19968, 40879},  // CJK unified ideographs
        {128, 255},      // Latin-1 supplement
    };
}

void ValidateNickname::Start() {
    if (!languageController) languageController = LanguageController::instance();
    if (!sceneController) sceneController = GetComponent<PickAvatarAndNicknameSceneController>();
    charactersRanges = DefaultRanges();
}

bool ValidateNickname::IsAllowed(char16_t unit) const {
    if (std::find(validCharacters.begin(), validCharacters.end(), unit) != validCharacters.end()) return true;
    const auto& ranges = charactersRanges.empty() ? DefaultRanges() : charactersRanges;
    return std::any_of(ranges.begin(), ranges.end(),
                       [unit](const UnicodeCharactersRange& r) { return r.Contains(static_cast<int>(unit)); });
}

std::string ValidateNickname::Text(const char* identifier) const {
    const LanguageController* language = languageController ? languageController.get() : LanguageController::instance();
    return language ? language->GetStringWithNewLinesAndSpaces(identifier) : std::string(identifier);
}

std::string ValidateNickname::Validate(const std::string& inputText) {
    const std::vector<CodeUnit> units = ToUtf16(inputText);
    if (units.empty()) return Text(TextIdentifiers::Id("NicknameValidation_Empty").data());

    // Counted in code units; a character outside the Basic Multilingual Plane is listed once,
    // whole, where its two halves would show as nothing readable.
    int invalidUnits = 0;
    std::vector<char32_t> listed;
    for (const CodeUnit& u : units) {
        if (IsAllowed(u.unit)) continue;
        ++invalidUnits;
        if (u.first) listed.push_back(u.codePoint);
    }
    if (invalidUnits > 3) return Text(TextIdentifiers::Id("NicknameValidation_InvalidCharacters").data());
    if (invalidUnits > 0) {
        std::string message = Text(TextIdentifiers::Id("NicknameValidation_InvalidCharactersListing").data());
        for (size_t i = 0; i < listed.size(); ++i) {
            message += " ";
            engine::AppendUtf8(message, listed[i]);
            if (i + 1 < listed.size()) message += ",";
        }
        return message;
    }

    if (units.front().unit == u' ') return Text(TextIdentifiers::Id("NicknameValidation_SpaceOnBeginning").data());
    for (size_t i = 1; i < units.size(); ++i)
        if (units[i].unit == u' ' && units[i - 1].unit == u' ')
            return Text(TextIdentifiers::Id("NicknameValidation_DoubleSpace").data());

    if (static_cast<int>(units.size()) > maximumLength)
        return Text(TextIdentifiers::Id("NicknameValidation_MaxLength_Part_1").data()) + " " +
               std::to_string(maximumLength) + " " +
               Text(TextIdentifiers::Id("NicknameValidation_MaxLength_Part_2").data());

    const auto nonSpace = std::count_if(units.begin(), units.end(), [](const CodeUnit& u) { return u.unit != u' '; });
    if (nonSpace <= 3) return Text(TextIdentifiers::Id("NicknameValidation_MinLength").data());
    return "";
}
