// The cipher keys of the player's files are settings, not literals: each owner names its
// setting and its default here (UserPreferences::DESKey, EncryptedFile::KEY,
// RecordsManager::DESKey).
#pragma once
#include <string>
#include <string_view>

struct CipherKeys {
    // The setting `name` when it holds a usable key (8 characters), else `fallback`; a set but
    // unusable value is logged and ignored.
    static std::string Get(std::string_view name, std::string_view fallback);
};
