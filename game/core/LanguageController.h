// Player-facing texts by text identifier from the language file of the game's language
// (Languages/Strings_English, Languages/Strings_Polish), chosen once at start from the
// device's language; unsupported languages fall back to English.
//
// In a stored text "#" is a line break, "^" a space, and "<br>" a line break in rich texts;
// the lookups below say which of these they resolve.
#pragma once
#include <INIReader.h>

#include <memory>
#include <string>
#include <string_view>

#include "engine/platform/Application.h"
#include "game/core/Singleton.h"
#include "game/core/StringFormater.h"

class LanguageController : public Singleton<LanguageController> {
public:
    static constexpr std::string_view LANGUAGE_FILE_PREFIX = "Strings_";
    static constexpr std::string_view LANGUAGE_KEY = "text";
    static constexpr std::string_view LANGUAGE_DIRECTIORY = "Languages/";

    engine::SystemLanguage gameLanguage = engine::SystemLanguage::English;
    std::string gameLanguageString;          // "English" or "Polish"
    std::unique_ptr<INIReader> languageFile;  // empty while no file is open

    void Awake() override;

    // The stored value; "" (logged) for a missing text or when no language file is open.
    std::string GetString(std::string_view sectionName) const;
    std::string GetStringWithNewLines(std::string_view sectionName) const;
    std::string GetStringWithSpaces(std::string_view sectionName) const;
    std::string GetStringWithNewLinesAndSpaces(std::string_view sectionName) const;
    // For texts shown as rich text: only "<br>" is resolved.
    std::string GetRichString(std::string_view sectionName) const;

    // GetStringWithNewLinesAndSpaces used as a composite format text ("{0}" is the first value).
    template <class... Args>
    std::string GetFormatedString(std::string_view sectionName, const Args&... parameters) const {
        return StringFormater::Format(GetStringWithNewLinesAndSpaces(sectionName), parameters...);
    }

    // Switches to another supported language; an unsupported one is logged and ignored.
    void ForceLanguage(engine::SystemLanguage language);

    // "Languages/Strings_" + the language's name.
    static std::string LanguageFilePath(std::string_view languageName);

    // The marker rules on their own.
    static std::string ResolveNewLines(std::string text);      // "#" -> "\n"
    static std::string ResolveSpaces(std::string text);        // "^" -> " "
    static std::string ResolveRichBreaks(std::string text);    // "<br>" -> "\n"

private:
    void UseLanguage(engine::SystemLanguage language);
    void OpenLanguageFile();
};
