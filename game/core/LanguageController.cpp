/*
 * Keeps one language file open and answers text lookups from it. Both the start-up choice and a
 * forced switch go through UseLanguage, which records the language and its name, then loads the
 * matching file. Each lookup reads the raw value with GetString and afterwards replaces the
 * markers its variant covers. A switch notifies nobody, so labels already filled keep their old
 * text until they look it up again.
 */
#include "game/core/LanguageController.h"

#include "engine/core/Debug.h"
#include "engine/core/Resources.h"
#include "game/core/GameLanguage.h"
#include "game/core/IniText.h"

namespace {

std::string ReplaceAll(std::string text, std::string_view from, std::string_view to) {
    // The search resumes behind the inserted text, so a replacement is never scanned again: in
    // "a#b" the match is at 1 and the next search starts at 2. An empty `from` would match
    // forever, so callers must pass a real marker.
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

}  // namespace

void LanguageController::Awake() { UseLanguage(GameLanguage::GetSystemLanguageForDevice()); }

void LanguageController::ForceLanguage(engine::SystemLanguage language) {
    // Checked before any member changes, so a refused language leaves the current one and its open
    // file in use.
    if (!GameLanguage::IsAvailable(language)) {
        engine::Debug::LogWarning("GRA NIE WSPIERA TEGO JEZYKA");
        return;
    }
    UseLanguage(language);
}

void LanguageController::UseLanguage(engine::SystemLanguage language) {
    gameLanguage = language;
    // Must be set before OpenLanguageFile, which builds the path from this name.
    gameLanguageString = engine::SystemLanguageName(language);
    engine::Debug::Log("Język w którym wyświetlamy teksty: " + gameLanguageString);
    // Dropped first so that a failed load leaves no file open, rather than texts of the previous
    // language under the new language's name.
    languageFile.reset();
    OpenLanguageFile();
}

void LanguageController::OpenLanguageFile() {
    const std::string path = LanguageFilePath(gameLanguageString);
    const std::optional<std::string> text = engine::Resources::LoadText(path);
    if (!text) return;  // Resources has logged the missing file; lookups log their failure
    languageFile = IniText::Open(*text);
    // A bad line is only reported; the reader stays in use, and the entries it could read are
    // still found.
    if (languageFile->ParseError() != 0)
        engine::Debug::LogWarning("Language file '" + path + "' has an unreadable line " +
                                  std::to_string(languageFile->ParseError()));
}

std::string LanguageController::LanguageFilePath(std::string_view languageName) {
    return std::string(LANGUAGE_DIRECTIORY) + std::string(LANGUAGE_FILE_PREFIX) +
           std::string(languageName);
}

std::string LanguageController::GetString(std::string_view sectionName) const {
    if (!languageFile) {
        engine::Debug::LogError("Error occurred while geting localized string");
        return "";
    }
    // The identifier is the INI section and the text sits under its "text" key; a missing section
    // or key gives the empty default.
    std::string value =
        languageFile->Get(std::string(sectionName), std::string(LANGUAGE_KEY), "");
    // A single space counts as missing for the log, yet is still returned as it is.
    if (value.empty() || value == " ")
        engine::Debug::LogWarning("MISSING LANG: sectionName=" + std::string(sectionName) +
                                  " -> " + value);
    return value;
}

std::string LanguageController::GetStringWithNewLines(std::string_view sectionName) const {
    return ResolveNewLines(GetString(sectionName));
}

std::string LanguageController::GetStringWithSpaces(std::string_view sectionName) const {
    return ResolveSpaces(GetString(sectionName));
}

std::string LanguageController::GetStringWithNewLinesAndSpaces(std::string_view sectionName) const {
    // Neither step produces the other's marker, so their order does not affect the result.
    return ResolveSpaces(ResolveNewLines(GetString(sectionName)));
}

std::string LanguageController::GetRichString(std::string_view sectionName) const {
    return ResolveRichBreaks(GetString(sectionName));
}

std::string LanguageController::ResolveNewLines(std::string text) {
    return ReplaceAll(std::move(text), "#", "\n");
}

std::string LanguageController::ResolveSpaces(std::string text) {
    return ReplaceAll(std::move(text), "^", " ");
}

std::string LanguageController::ResolveRichBreaks(std::string text) {
    return ReplaceAll(std::move(text), "<br>", "\n");
}
