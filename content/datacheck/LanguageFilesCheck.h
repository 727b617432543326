// The language files: both hold the same text identifiers, each one text under "text", none
// empty, every identifier the code looks up (TextIdentifiers::All) present, the format texts
// taking exactly the values the code passes, and no line the INI reader would cut.
#pragma once
#include <INIReader.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "content/datacheck/DataCheck.h"

namespace DataCheck {

// One language file as the game reads it, for checks of data that names text identifiers.
struct LanguageFile {
    std::string file;                       // "Languages/Strings_English.ini"
    std::unique_ptr<INIReader> reader;      // what the game's LanguageController would see
    std::vector<std::string> sections;      // section names in file order
    bool HasText(std::string_view section) const;
};

// The file of every language the game supports, in GameLanguage order; a missing file is
// left out (and reported only when `reportMissing`).
std::vector<LanguageFile> LoadLanguageFiles(const Context& context, bool reportMissing);

std::string CheckLanguageFiles(const Context& context);

// The argument indices a composite format text uses ({0}, {1:00} ...), or a message saying
// what is malformed.
struct FormatIndices {
    std::vector<int> indices;  // sorted, unique
    std::string error;         // empty when the text is well formed
};
FormatIndices ReadFormatIndices(std::string_view text);

}  // namespace DataCheck
