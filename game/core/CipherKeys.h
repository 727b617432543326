// The cipher keys of the player's files come from the game's settings (GameSettings: the
// cipher section of data/Settings.ini, the environment, --set), whose defaults are the keys
// the files have always used. Owners: UserPreferences::DESKey, EncryptedFile::KEY,
// RecordsManager::DESKey.
#pragma once
#include <string>
#include <string_view>

struct CipherKeys {
    // The setting `key` (GameSettings::SaveKey, ...) when it is a usable DES key (8 bytes);
    // otherwise its default, with the error logged, so a bad setting never stops the game.
    static std::string Get(std::string_view key);
};
