// The save path: the player's save, the career progress and the local records, each from its
// JSON or from its enciphered form (Base64 of DES-CBC), as the game loads them. A record that
// loads must write a text that loads back to the same text: a value that cannot make that
// trip (infinity written as null) would lose the player's data on the next start.
// Input: the kind on the first line ("player", "progress", "records", or one of those with
// "cipher-" before it), the file's content after. Seeds: tests/fixtures.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "fuzz/FuzzSupport.h"
#include "game/career/LevelProgress.h"
#include "game/career/RecordsManager.h"
#include "game/core/DES.h"
#include "game/core/JsonFields.h"
#include "game/core/EncryptedFile.h"
#include "game/services/PlayerData.h"
#include "game/services/UserPreferences.h"

namespace {

template <class Record>
void RoundTrip(std::string_view json) {
    // What `speedway-save show --pretty` prints: indented, so printed level by level.
    if (auto object = JsonFields::ParseObject(json)) (void)object->dump(2);
    const std::optional<Record> loaded = Record::FromJson(json);
    if (!loaded) return;
    const std::string written = loaded->ToJson();
    const std::optional<Record> again = Record::FromJson(written);
    fuzz::Check(again.has_value(), "a written record does not load");
    fuzz::Check(again->ToJson() == written, "a written record loads to something else");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Init();
    auto [kind, content] = fuzz::SplitFirstLine(data, size);
    std::optional<std::string> deciphered;
    if (kind.starts_with("cipher-")) {
        kind = kind.substr(7);
        const std::string key = kind == "player"     ? UserPreferences::DESKey()
                                : kind == "progress" ? EncryptedFile::KEY()
                                                     : RecordsManager::DESKey();
        deciphered = DES::DecryptFromBase64(content, key);
        if (!deciphered) return 0;
        content = *deciphered;
    }
    if (kind == "player")
        RoundTrip<PlayerData>(content);
    else if (kind == "progress")
        RoundTrip<LevelProgressListSerializable>(content);
    else if (kind == "records")
        RoundTrip<RecordsManager::LocalRecordsSerialize>(content);
    else
        return -1;
    return 0;
}
