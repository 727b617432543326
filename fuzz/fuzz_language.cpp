// A language file as the game reads it: opened by the language controller, every section's
// text fetched with its markers resolved, used as a composite format text and as a plural
// text. Input: the file's text. Seeds: Languages/.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz/FuzzSupport.h"
#include "game/core/LanguageController.h"
#include "game/core/PluralRule.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Init();
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const fuzz::ReplacedFile replaced("Languages/Strings_English.ini", text);
    LanguageController* languages = LanguageController::instance();
    if (!languages) return 0;
    languages->ForceLanguage(engine::SystemLanguage::Polish);
    languages->ForceLanguage(engine::SystemLanguage::English);  // reopens the replaced file

    std::vector<std::string> sections;
    for (size_t at = text.find('['); at != std::string_view::npos && sections.size() < 64;
         at = text.find('[', at + 1)) {
        const size_t end = text.find(']', at);
        if (end == std::string_view::npos) break;
        sections.emplace_back(text.substr(at + 1, end - at - 1));
    }
    for (const std::string& section : sections) {
        (void)languages->GetStringWithNewLinesAndSpaces(section);
        (void)languages->GetRichString(section);
        (void)languages->GetFormatedString(section, 7, "rider", 2.5f);
    }
    if (sections.size() >= 4)
        for (int value : {-3, 0, 1, 2, 5, 12, 22, 2147483647})
            (void)PluralRule::Format(
                *languages,
                PluralTextSections{sections[0], sections[1], sections[2], sections[3]}, value);
    return 0;
}
