/*
 * Fills a text label once, in Start, from the saved player name. Awake settles which label to use
 * before that, and without preferences or a label nothing is written.
 */
#include "game/services/GetLocalPlayerName.h"

#include <cstddef>

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/services/UserPreferences.h"

namespace {

constexpr const char* kNoBreakSpace = "\xC2\xA0";  // U+00A0 in UTF-8

// Byte offset of the first `count` code points, or npos when the text has no more.
size_t PrefixBytes(const std::string& s, int count) {
    int seen = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        // UTF-8 continuation bytes have the form 10xxxxxx; skipping them counts code points.
        const bool continuation = (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80;
        if (continuation) continue;
        // This is the first byte past the kept part, so no character is split: "Anna" with count 3
        // gives 3 and shows "Ann...", while count 4 gives npos and the whole name.
        if (seen == count) return i;
        ++seen;
    }
    return std::string::npos;
}

}  // namespace

std::string GetLocalPlayerName::Shown(const std::string& playerName, int maxLength) {
    std::string name;
    name.reserve(playerName.size());
    for (char c : playerName) {
        if (c == ' ')
            name += kNoBreakSpace;
        else
            name += c;
    }
    if (maxLength <= 0) return name;
    const size_t cut = PrefixBytes(name, maxLength);
    if (cut == std::string::npos) return name;
    return name.substr(0, cut) + "...";
}

void GetLocalPlayerName::Awake() {
    if (!text) text = GetComponent<engine::Text>();
}

void GetLocalPlayerName::Start() {
    const UserPreferences* prefs = UserPreferences::instance();
    if (prefs == nullptr || !text) return;
    text->text = Shown(prefs->playerData.playerName, maxLength);
}
