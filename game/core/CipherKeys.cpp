/*
 * Fetches a cipher key from the settings and checks its length before handing it out. The length
 * is counted in bytes, so eight characters with a non-ASCII one among them are too long in UTF-8.
 */
#include "game/core/CipherKeys.h"

#include "engine/core/Debug.h"
#include "game/core/DES.h"
#include "game/core/GameSettings.h"

std::string CipherKeys::Get(std::string_view key) {
    std::string value = GameSettings::Get(key);
    if (value.size() == DES::kKeySize) return value;
    const std::string fallback(GameSettings::Default(key).value_or(""));
    engine::Debug::LogError("Setting '" + std::string(key) + "' is not a key of 8 characters (" +
                            std::to_string(value.size()) + " given); using its default");
    return fallback;
}
